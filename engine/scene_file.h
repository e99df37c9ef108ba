#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Engine;
class SceneObject;
class Registry;

// A scene pack: a folder of scene files and a manifest (pack.json) naming its scenes and the first one.
class ScenePack {
public:
    // Reads DIR/pack.json. On failure returns null and sets `error` to one line naming the file.
    [[nodiscard]] static std::shared_ptr<ScenePack> open(const std::string& dir, std::string& error);

    const std::string& dir() const { return dir_; }
    const std::string& firstScene() const { return first_; }
    bool has(const std::string& scene) const { return files_.count(scene) != 0; }
    std::string pathOf(const std::string& scene) const;  // empty when the pack lacks it
    std::vector<std::string> sceneNames() const;

private:
    std::string dir_;
    std::string first_;
    std::map<std::string, std::string> files_;  // scene name -> file path
};

// What building a scene gives: its root objects, ready for Engine::adopt, or nothing and one error
// line naming the file and the place in it (JSON pointer, and line and column where the parser gives
// them). An empty scene is a success.
struct SceneBuild {
    std::vector<std::shared_ptr<SceneObject>> roots;
    std::string error;  // one line; empty on success
    bool ok() const { return error.empty(); }
};

// Builds the objects of one scene file's text, off-line.
[[nodiscard]] SceneBuild buildScene(Engine& engine, const std::string& text, const std::string& fileLabel);
// Reads a file and builds it as above.
[[nodiscard]] SceneBuild buildSceneFile(Engine& engine, const std::string& path);

// Empties the reference slots of every component under these roots. A built scene that is
// dropped without being adopted would otherwise keep itself alive through slots that point
// back up its own tree.
void discardScene(const std::vector<std::shared_ptr<SceneObject>>& roots, const Registry& registry);

}  // namespace engine
