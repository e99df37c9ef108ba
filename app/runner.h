#pragma once
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/script.h"
#include "engine/engine.h"

namespace platform {
struct Platform;
}

namespace app {

// Registers the engine's, the game's and the debugging classes in the global registry, once.
void registerAllClasses();

// Runs a scene pack headless: prints one line per event ("[  1.200] info ping") on `out`,
// and problems with the run itself (usage, pack, script, failed expectations) on `err`.
class Runner {
public:
    Runner(std::ostream& out, std::ostream& err);
    ~Runner();
    Runner(const Runner&) = delete;
    Runner& operator=(const Runner&) = delete;

    // Opens the pack, checks every scene file in it, opens the store and loads the start scene.
    // Returns kExitOk or kExitBadInput.
    int start(const RunOptions& options);
    // Plays the script's commands in order; stops at the first failure.
    // Returns kExitOk, kExitExpectFailed or kExitBadInput.
    int play(const Script& script);
    void runSeconds(double seconds);

    engine::Engine& engine() { return *engine_; }
    platform::Platform& platform() { return *platform_; }
    std::ostream& err() { return err_; }
    // Every event line printed so far, without its time stamp: what `expect log` searches, so a
    // script can also check an `inspect` line.
    const std::vector<std::string>& events() const { return events_; }
    const std::string& dataDir() const { return dataDir_; }

    static constexpr double kFrame = 1.0 / 60.0;
    // Where `drag NAME onto OTHER` lets go: this far above OTHER, so the object falls onto it.
    static constexpr float kDropHeight = 0.5f;

private:
    struct Failure {
        int code;
        std::string message;
    };

    void frame();
    void frames(double seconds);
    void event(const std::string& line);
    // Prints a touch of the script as it is played, so that a run reads in order; it is not an
    // event, so `expect log` does not see it.
    void touch(const Command& c, const std::string& note = {});
    void run(const Command& c);
    void press(const Command& c);
    void drag(const Command& c);
    void expect(const Command& c);
    void player(const Command& c);
    std::string describe(const engine::SceneObject& o) const;

    engine::SceneObject* findShown(const std::string& name) const;
    engine::SceneObject* findAny(const std::string& name) const;     // shown ones first
    engine::SceneObject* findButton(const std::string& name) const;  // with a button, shown ones first
    engine::SceneObject& need(const std::string& name, bool shownOnly) const;

    std::ostream& out_;
    std::ostream& err_;
    std::unique_ptr<platform::Platform> platform_;
    std::unique_ptr<engine::Engine> engine_;
    std::vector<std::string> events_;
    std::string dataDir_;
};

// Plays the options headless on a fresh runner: loads the script, starts the pack, then plays the
// script and the seconds. Returns the exit code of `airport run`.
int runHeadless(Runner& runner, const RunOptions& options);

// Runs the commands that draw ("play", "shot"); they live in the display layer.
using ViewCommand = std::function<int(const RunOptions& options, std::ostream& out, std::ostream& err)>;

// The whole `airport` command: `args` are the words after the program name. Without `view`, "play"
// and "shot" are refused with one line.
int runAirport(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
               const ViewCommand& view = {});

}  // namespace app
