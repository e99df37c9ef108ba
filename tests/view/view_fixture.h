/*
 * Lets a test start a scene, play script text into it, paint it in memory and ask for the colour
 * at an object. Shot holds the runner and the canvas together; paint() copies the engine's current
 * state into the picture and at() reads that picture. After a change to the scene, paint() has to
 * run again before at() shows it.
 */
#pragma once
// A scene started by the runner and drawn offscreen, with its pixels looked up where its objects are.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>

#include "app/runner.h"
#include "app/script.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/scene_object.h"
#include "tests/temp_dir.h"
#include "view/painter.h"
#include "view/picture.h"

namespace viewtest {

inline const std::string kPack = std::string(AIRPORT_TEST_DIR) + "/view/pack";
inline const std::string kShippedPack = std::string(AIRPORT_SOURCE_DIR) + "/scenes";

// Compares on the 0 to 255 scale and leaves alpha out. A wanted 0.5 becomes 128, so 125 to 131
// pass with the default tolerance.
inline bool near(view::Pixel p, engine::Color c, int tolerance = 3) {
    auto close = [&](int got, float want) {
        return std::abs(got - static_cast<int>(std::lround(want * 255))) <= tolerance;
    };
    return close(p.r, c.r) && close(p.g, c.g) && close(p.b, c.b);
}

inline std::string show(view::Pixel p) {
    return "(" + std::to_string(p.r) + ", " + std::to_string(p.g) + ", " + std::to_string(p.b) + ")";
}

using testutil::TempDir;

// Member order matters: the folder and the streams are built before the runner that uses them, and
// destroyed after it.
struct Shot {
    TempDir data{"airport-view"};  // the store's folder
    std::ostringstream out, err;
    app::Runner runner{out, err};
    view::Canvas canvas;

    explicit Shot(const std::string& scene, const std::string& pack = kPack) {
        app::RunOptions options;
        options.pack = pack;
        options.scene = scene;
        options.dataDir = data.path();
        // ASSERT macros cannot be used in a constructor, so a failed start is recorded and the
        // test goes on.
        if (runner.start(options) != app::kExitOk) ADD_FAILURE() << err.str();
        EXPECT_EQ(canvas.problem(), "");
    }

    void play(const std::string& text) {
        app::Script script;
        std::string error;
        // A failed ASSERT leaves only this method; the calling test carries on.
        ASSERT_TRUE(app::parseScript(text, "test.touch", script, error)) << error;
        ASSERT_EQ(runner.play(script), app::kExitOk) << err.str();
    }

    void paint() {
        canvas.paint(view::drawScene(runner.engine()));
        EXPECT_EQ(canvas.fontProblem(), "");
    }

    // The picture pixel of a world point `dx`, `dy` units from the object's origin.
    view::Pixel at(const std::string& name, float dx = 0, float dy = 0) {
        // The scene needs an object of this name and a main camera. Passing false lets the tests
        // look up hidden objects too.
        auto o = runner.engine().find(name, false);
        engine::Vec3 w = o->worldPosition();
        engine::Vec2 s = runner.engine().mainCamera()->worldToScreen({w.x + dx, w.y + dy, w.z});
        // Screen y counts from the bottom and picture rows from the top, hence the subtraction.
        return canvas.at(static_cast<int>(std::lround(s.x)),
                         static_cast<int>(std::lround(engine::kScreenHeight - s.y)));
    }
};

}  // namespace viewtest
