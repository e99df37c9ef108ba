#pragma once
#include <optional>
#include <string>
#include <vector>

namespace app {

// Exit codes of `airport`.
constexpr int kExitOk = 0;
constexpr int kExitExpectFailed = 1;
constexpr int kExitBadInput = 2;  // bad usage, a bad pack or a bad script line

constexpr double kDefaultSeconds = 5;

struct RunOptions {
    std::string command;  // "run", "play" (a window) or "shot" (a picture file)
    std::string pack;     // empty: the shipped pack
    std::string scene;    // empty: the manifest's first scene
    std::string script;   // empty: just run for `seconds`
    std::string dataDir;  // empty: a fresh temporary folder
    std::optional<double> seconds;
    std::string out;  // shot: the PNG file to write
};

const char* usageText();

// Parses the words after the program name ("run", "--pack", DIR, ...): the command "run", "play"
// or "shot" and its options. Returns false and sets `error` on bad usage.
bool parseRunOptions(const std::vector<std::string>& args, RunOptions& out, std::string& error);

}  // namespace app
