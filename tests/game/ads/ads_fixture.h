#pragma once
// A fresh engine, as at launch, with the ad network stand-in of its own platform. Log lines and
// the network's call lines go into one list, in the order they happened.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "engine/scene_file.h"
#include "platform/ad_network.h"
#include "platform/platform.h"
#include "tests/game/game_engine.h"
#include "tests/temp_dir.h"

namespace adstest {

class AdsTest : public ::testing::Test, protected gametest::GameEngine {
protected:
    std::vector<std::string> events;  // "info TEXT", "error TEXT" and the network's call lines

    void SetUp() override { launch(); }

    // A new launch: a new engine, every class-wide field empty again.
    void launch() {
        restart();
        events.clear();
        eng->log().sink = [this](const engine::LogEntry& e) {
            events.push_back(std::string(e.level == engine::LogLevel::Error ? "error " : "info ") + e.text);
        };
        ads().setCallSink([this](const std::string& line) { events.push_back(line); });
    }

    platform::AdNetwork& ads() { return eng->platform().ads; }
    platform::IntStore& store() { return eng->platform().store; }

    template <class T>
    T& addWith(const std::string& objectName) {
        return eng->createObject(objectName).addComponent<T>();
    }

    void run(double seconds) { eng->run(seconds); }
    void frame() { eng->tick(1.0 / 60); }

    std::size_t count(const std::string& event) const { return std::count(events.begin(), events.end(), event); }
    // The events that begin with `prefix`, in order.
    std::vector<std::string> starting(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& e : events)
            if (e.rfind(prefix, 0) == 0) out.push_back(e);
        return out;
    }
    // The events from the first one that begins with `prefix` on.
    std::vector<std::string> from(const std::string& prefix) const {
        auto it = std::find_if(events.begin(), events.end(), [&](const auto& e) { return e.rfind(prefix, 0) == 0; });
        return {it, events.end()};
    }
    bool has(const std::string& event) const { return count(event) > 0; }
};

// A scene pack in a temporary folder: scene name to the JSON of its objects.
class TempPack {
public:
    explicit TempPack(const std::vector<std::pair<std::string, std::string>>& scenes) {
        std::string manifest = R"({"first": ")" + scenes.front().first + R"(", "scenes": {)";
        for (std::size_t i = 0; i < scenes.size(); ++i) {
            const std::string file = "scene" + std::to_string(i) + ".json";
            dir_.write(file, R"({"objects": [)" + scenes[i].second + "]}");
            manifest += (i ? ", " : "") + ("\"" + scenes[i].first + "\": \"" + file + "\"");
        }
        dir_.write("pack.json", manifest + "}}");
    }
    const std::string& dir() const { return dir_.path(); }

private:
    testutil::TempDir dir_{"airport-ads"};
};

}  // namespace adstest
