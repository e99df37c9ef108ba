#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/runner.h"
#include "engine/log.h"
#include "engine/media.h"
#include "platform/platform.h"
#include "tests/temp_dir.h"

namespace {

namespace fs = std::filesystem;

using testutil::TempDir;

// Two scenes: "Kitchen" has a pot with a hidden lid, buttons that ping and load "Garden", a poster
// with a switched-off picture and a camera; "Garden" has a gate.
const char* kKitchen = R"({
  "objects": [
    {"name": "Main Camera", "transform": {"pos": [0, 0, -10]}, "components": [{"type": "Camera"}]},
    {"name": "pot", "tag": "Pan", "transform": {"pos": [1, 2], "scale": 2},
     "components": [{"type": "BoxCollider"}, {"type": "Probe", "slots": {"follow": true}}],
     "children": [{"name": "lid", "active": false, "transform": {"pos": [0, 0.5]}}]},
    {"name": "lid", "transform": {"pos": [5, 5]}},
    {"name": "sign", "components": [{"type": "Text", "slots": {"text": " Hot soup"}}]},
    {"name": "go", "rect": [0, 0, 100, 100],
     "components": [{"type": "Button", "slots": {"onClick": [{"target": "go", "component": "Probe", "method": "Load"}]}},
                    {"type": "Probe", "slots": {"scene": "Garden"}}]},
    {"name": "ping", "rect": [200, 0, 100, 100],
     "components": [{"type": "Button", "slots": {"onClick": [{"target": "ping", "component": "Probe", "method": "Ping"}]}},
                    {"type": "Probe", "slots": {"label": "kitchen"}}]},
    {"name": "late", "components": [{"type": "Probe", "slots": {"timedMethod": "Ping", "delay": 2}}]},
    {"name": "poster", "components": [{"type": "Image", "enabled": false, "slots": {"color": [1, 1, 1, 0.39215687]}}]}
  ]
})";
// Holds neither a button nor a camera: the tests need it only as a second scene that can be
// loaded, started or damaged.
const char* kGarden = R"({"objects": [{"name": "gate"}]})";

// A scene pack on disk. The file names are fixed, so a test can expect "garden.json" in a message
// or overwrite that file after the pack was built.
struct Pack {
    TempDir dir;
    // The manifest names both scenes whatever the arguments are, so a test that replaces one scene
    // keeps a working other one.
    Pack(const std::string& kitchen = kKitchen, const std::string& garden = kGarden) {
        dir.write("pack.json",
                  R"({"first": "Kitchen", "scenes": {"Kitchen": "kitchen.json", "Garden": "garden.json"}})");
        dir.write("kitchen.json", kitchen);
        dir.write("garden.json", garden);
    }
};

struct Result {
    int code;
    std::string out, err;
};

// The arguments begin with the subcommand "run", not with a program name; an empty list therefore
// means that no subcommand was given.
Result airport(std::vector<std::string> args) {
    std::ostringstream out, err;
    int code = app::runAirport(args, out, err);
    return {code, out.str(), err.str()};
}

// The script gets the same name on each call, which is why messages can be matched against
// "script.touch:LINE:". Cases that share a pack write to the same script path, one after the
// other.
Result runScript(const Pack& pack, const std::string& script, std::vector<std::string> more = {}) {
    std::string path = pack.dir.write("script.touch", script);
    std::vector<std::string> args = {"run", "--pack", pack.dir.path(), "--script", path};
    args.insert(args.end(), more.begin(), more.end());
    return airport(args);
}

// Counts lines, not occurrences: a line holding the fragment twice adds one. An empty fragment is
// found in every line, so countLines("a\nb\n", "") gives 2, the number of lines; the final line
// break adds none.
std::size_t countLines(const std::string& text, const std::string& fragment) {
    std::istringstream in(text);
    std::size_t n = 0;
    for (std::string line; std::getline(in, line);)
        if (line.find(fragment) != std::string::npos) ++n;
    return n;
}

TEST(AppRun, ExitCodesAndTheirMessages) {
    Pack pack;
    const std::string big(5'000'000, 'a');
    const std::string shown = std::string(engine::kShownCharacters, 'a') + "\u2026";
    struct Case {
        std::string script;
        int code;
        std::vector<std::string> errFragments;
    };
    const Case cases[] = {
        {"expect scene Kitchen\nexpect shown pot\n", 0, {}},
        {"wait 0.1\nexpect scene Garden\n", 1, {"script.touch:2:", "scene \"Garden\"", "found scene \"Kitchen\""}},
        {"expect log nothing like this\n", 1, {"script.touch:1:", "\"nothing like this\""}},
        {"expect shown ghost\n", 1, {"script.touch:1:", "no object of that name"}},
        {"expect parent lid oven\n", 1, {"\"lid\" under \"oven\"", "found it at the root"}},
        {"drag ghost to 1 1\n", 2, {"script.touch:1:", "no object named \"ghost\""}},
        {"drag pot onto ghost\n", 2, {"script.touch:1:", "\"ghost\""}},
        {"press ghost\n", 2, {"script.touch:1:", "\"ghost\""}},
        {"press pot\n", 2, {"script.touch:1:", "\"pot\" has no button"}},
        {"inspect ghost\n", 2, {"script.touch:1:", "\"ghost\""}},
        {"wait 1\nwiggle pot\n", 2, {"script.touch:2:", "unknown command \"wiggle\""}},
        // The line and the name as written, with the terminal's control sequence shown, not sent.
        {"drag \x1b[2Jghost to 1 1\n", 2, {"script.touch:1: drag \\x1b[2Jghost", "no object named \"\\x1b[2Jghost\""}},
        // Long names and lines are cut, with their length.
        {"press " + big + "\n",
         2,
         {"script.touch:1: press " + std::string(engine::kShownCharacters - 6, 'a') + "\u2026 (5000006 characters): ",
          "no object named \"" + shown + "\" (5000000 characters) in the scene"}},
        {"wait 1\n" + big + " now\n", 2, {"script.touch:2: unknown command \"" + shown + "\" (5000000 characters)"}},
        {"expect shown " + big + "\n", 1, {"expected \"" + shown + "\" (5000000 characters) shown"}},
    };
    for (const auto& c : cases) {
        const std::string script = c.script.substr(0, 80);
        Result r = runScript(pack, c.script);
        EXPECT_EQ(r.code, c.code) << script << r.err.substr(0, 500);
        for (const auto& f : c.errFragments)
            EXPECT_NE(r.err.find(f), std::string::npos) << script << r.err.substr(0, 500);
        EXPECT_EQ(r.err.find('\x1b'), std::string::npos) << r.err.substr(0, 500);
        EXPECT_LT(r.err.size(), pack.dir.path().size() + 300) << script;
    }
}

// The first line is valid and would ring "ping" if lines were played as they are read. The output
// has to be empty, without even the opening scene line, so the whole script is parsed before the
// scene starts.
TEST(AppRun, ABadScriptLineStopsTheRunBeforeAnythingPlays) {
    Pack pack;
    Result r = runScript(pack, "press ping\nwait soon\n");
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("script.touch:2:"), std::string::npos) << r.err;
}

// Pressing "ping" would print "ping kitchen"; its absence shows that the line after the failed
// expectation was not played.
TEST(AppRun, AFailedExpectationStopsTheScript) {
    Pack pack;
    Result r = runScript(pack, "expect shown ghost\npress ping\n");
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out.find("ping kitchen"), std::string::npos) << r.out;
}

TEST(AppRun, ABadPackIsRejectedAtStartWithOneLine) {
    struct Case {
        const char* what;
        std::string kitchen, garden;
        std::string fragment;
    };
    const Case cases[] = {
        // The broken file is not the start scene: every file is checked before anything runs.
        {"malformed JSON", kKitchen, R"({"objects": [{"name": "gate",]})", "garden.json"},
        {"unknown component type", kKitchen, R"({"objects": [{"name": "gate", "components": [{"type": "Gate"}]}]})",
         "Gate"},
        {"unknown binding method", kKitchen,
         R"({"objects": [{"name": "b", "components": [{"type": "Button", "slots": {"onClick":
             [{"target": "b", "component": "Probe", "method": "Pnig"}]}}, {"type": "Probe"}]}]})",
         "Pnig"},
        {"a reference to an id of 5,000,000 characters", kKitchen,
         R"({"objects": [{"name": "gate", "components": [{"type": "Probe", "slots": {"target": {"ref": ")" +
             std::string(5'000'000, 'g') + R"("}}}]}]})",
         "garden.json: /objects/0/components/0/slots/target/ref: reference to nothing: no object has id '" +
             std::string(engine::kShownCharacters, 'g') + "\u2026' (5000000 characters)\n"},
    };
    for (const auto& c : cases) {
        Pack pack(c.kitchen, c.garden);
        Result r = airport({"run", "--pack", pack.dir.path(), "--seconds", "1"});
        EXPECT_EQ(r.code, 2) << c.what;
        EXPECT_EQ(r.out, "") << c.what;
        EXPECT_EQ(countLines(r.err, ""), 1u) << c.what << ": " << r.err.substr(0, 500);
        EXPECT_NE(r.err.find(c.fragment), std::string::npos) << c.what << ": " << r.err.substr(0, 500);
        EXPECT_LT(r.err.size(), pack.dir.path().size() + 300) << c.what;
    }
}

TEST(AppRun, BadUsageAndMissingThingsAreExitTwo) {
    Pack pack;
    // Covers, in order, no subcommand, an unknown option, a pack folder that does not exist, a
    // scene the pack does not name, a missing script and a script path that is a folder.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"run", "--speed", "2"},
        {"run", "--pack", pack.dir.path() + "/nowhere"},
        {"run", "--pack", pack.dir.path(), "--scene", "Attic"},
        {"run", "--pack", pack.dir.path(), "--script", pack.dir.path() + "/none.touch"},
        {"run", "--pack", pack.dir.path(), "--script", pack.dir.path()},  // a folder
    };
    for (const auto& args : cases) {
        Result r = airport(args);
        // back() on an empty vector is undefined, so the case without arguments needs its own
        // label.
        EXPECT_EQ(r.code, 2) << (args.empty() ? "(no arguments)" : args.back());
        EXPECT_FALSE(r.err.empty());
    }
}

// The object "late" pings after 2 seconds, which makes it a clock for the run length: its line
// must appear in the default run and must be missing after 1 second.
TEST(AppRun, WithoutAScriptItRunsFiveSecondsOrAsAsked) {
    Pack pack;
    Result fiveSeconds = airport({"run", "--pack", pack.dir.path()});
    EXPECT_EQ(fiveSeconds.code, 0);
    EXPECT_NE(fiveSeconds.out.find("ping late"), std::string::npos) << fiveSeconds.out;

    Result oneSecond = airport({"run", "--pack", pack.dir.path(), "--seconds", "1"});
    EXPECT_EQ(oneSecond.code, 0);
    // Compares the whole output, so any extra line fails the test, the ping of "late" included.
    EXPECT_EQ(oneSecond.out, "[  0.000] scene \"Kitchen\"\n");

    // With zero seconds the scene is still loaded and announced, but no time is played.
    Result garden = airport({"run", "--pack", pack.dir.path(), "--scene", "Garden", "--seconds", "0"});
    EXPECT_EQ(garden.out, "[  0.000] scene \"Garden\"\n");
}

TEST(AppRun, ExpectationsReadTheSceneAsItIsNow) {
    Pack pack;
    // "lid" names two objects: the hidden child of the pot and a shown one at the root.
    struct Case {
        const char* line;
        int code;
    };
    // Each line runs as a script of its own on the freshly loaded kitchen. A missing object or
    // component fails the check either way: "ghost" is not hidden, and "pot" without a picture has
    // no alpha, not alpha 0. The poster's alpha is 0.39215687 of 255, which is 100, and it can be
    // read although the picture is switched off.
    const Case cases[] = {
        {"expect shown lid", 0},
        {"expect hidden lid", 1},  // one of them is shown
        {"expect shown pot", 0},
        {"expect hidden pot", 1},
        {"expect hidden ghost", 1},
        {"expect parent lid pot", 1},  // the shown one comes first, and it sits at the root
        {"expect parent \"Main Camera\" pot", 1},
        {"expect parent pot pot", 1},
        {"expect scene kitchen", 1},  // names compare case-sensitively
        {"expect log \"scene \\\"Kitchen\\\"\"", 0},
        {"expect log Scene", 1},
        {"expect text sign \" Hot soup\"", 0},
        {"expect text sign \"Hot soup\"", 1},  // the whole text, blanks included
        {"expect text pot soup", 1},           // no text on it
        {"expect text ghost soup", 1},
        {"expect off poster Image", 0},
        {"expect on poster Image", 1},
        {"expect on pot BoxCollider", 0},
        {"expect on pot Image", 1},  // it has none
        {"expect off ghost Image", 1},
        {"expect alpha poster 100", 0},
        {"expect alpha poster 101", 1},
        {"expect alpha pot 0", 1},
    };
    for (const auto& c : cases) {
        Result r = runScript(pack, std::string(c.line) + "\n");
        EXPECT_EQ(r.code, c.code) << c.line << ": " << r.err;
    }
}

// The pack gives "pot" two coordinates and a single scale; the line shows z as 0 and the scale
// spread to (2, 2, 2). Components come in pack order with their on or off state.
TEST(AppRun, InspectPrintsTheObjectOnOneLine) {
    Pack pack;
    Result r = runScript(pack, "inspect pot\npress ping\n");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("[  0.000] object \"pot\" tag \"Pan\" shown parent (none) world (1, 2, 0) local (1, 2, 0) "
                         "rotation 0 scale (2, 2, 2) components BoxCollider on, Probe on\n"),
              std::string::npos)
        << r.out;
    // The button still works after the inspection, so inspecting does not end the script.
    EXPECT_NE(r.out.find("] info ping kitchen\n"), std::string::npos) << r.out;
}

TEST(AppRun, TouchesArePrintedAsTheyArePlayedButAreNoEvents) {
    Pack pack;
    Result r = runScript(pack, "wait 0.5\n# ring it\npress ping   \ndrag pot to 2 2\nexpect no log touch\n");
    ASSERT_EQ(r.code, 0) << r.err << r.out;
    const auto touch = r.out.find("[  0.500] touch press ping\n");
    EXPECT_NE(touch, std::string::npos) << r.out;
    EXPECT_LT(touch, r.out.find("] info ping kitchen\n")) << r.out;
    EXPECT_NE(r.out.find("] touch drag pot to 2 2\n"), std::string::npos) << r.out;
    EXPECT_EQ(countLines(r.out, "touch "), 2u) << r.out;  // waits and checks are not touches
}

TEST(AppRun, DragOntoLetsGoJustAboveTheOther) {
    Pack pack;
    Result r = runScript(pack, "drag pot onto ping\n");
    // "ping" is a UI object at the world origin: the pot is let go half a unit above it.
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("drag end pot at (0.00, 0.50)"), std::string::npos) << r.out;
}

// Both objects are called "box", but only the second has a Probe that follows the pointer. The
// drag must pick that one up and take the other as its goal, whatever their order in the scene.
TEST(AppRun, DragTakesTheDraggableOneOfTwoNamesakesOntoTheOther) {
    Pack pack(R"({"objects": [
        {"name": "Main Camera", "transform": {"pos": [0, 0, -10]}, "components": [{"type": "Camera"}]},
        {"name": "box", "transform": {"pos": [3, 1]}, "components": [{"type": "BoxCollider"}]},
        {"name": "box", "transform": {"pos": [-2, -2]},
         "components": [{"type": "BoxCollider"}, {"type": "Probe", "slots": {"follow": true}}]}
    ]})");
    Result r = runScript(pack, "drag box onto box\n");
    ASSERT_EQ(r.code, 0) << r.err;
    // The goal stands at (3, 1), and half a unit above it is (3.00, 1.50). Had the dragged box
    // been taken as its own goal, the end would be (-2.00, -1.50).
    EXPECT_NE(r.out.find("drag end box at (3.00, 1.50)"), std::string::npos) << r.out;
}

// A scene where UI covers things: "Park" lies fully over "Cafe", a sheet over half of "half", a
// switched-off button "shut", and a panel over the draggable "toy" while "crate" lies on "box".
// Two more switched-off buttons: "asleep" under a blanket, "dozing" with the live "alarm" over
// its left part and centre.
const char* kCovered = R"({"objects": [
    {"name": "Main Camera", "transform": {"pos": [0, 0, -10]}, "components": [{"type": "Camera"}]},
    {"name": "Cafe", "rect": [0, 0, 100, 100], "components": [
      {"type": "Button", "slots": {"onClick": [{"target": "Cafe", "component": "Probe", "method": "Ping"}]}},
      {"type": "Probe", "slots": {"label": "cafe"}}]},
    {"name": "Park", "rect": [0, 0, 100, 100], "components": [
      {"type": "Button", "slots": {"onClick": [{"target": "Park", "component": "Probe", "method": "Ping"}]}},
      {"type": "Probe", "slots": {"label": "park"}}]},
    {"name": "half", "rect": [200, 0, 100, 100], "components": [
      {"type": "Button", "slots": {"onClick": [{"target": "half", "component": "Probe", "method": "Ping"}]}},
      {"type": "Probe", "slots": {"label": "half"}}]},
    {"name": "sheet", "rect": [200, 0, 100, 60], "components": [{"type": "Image"}]},
    {"name": "shut", "rect": [400, 0, 100, 100], "components": [{"type": "Button", "enabled": false}]},
    {"name": "gone", "rect": [400, 200, 100, 100], "active": false, "components": [{"type": "Button"}]},
    {"name": "toy", "transform": {"pos": [-3, 3]},
     "components": [{"type": "BoxCollider"}, {"type": "Probe", "slots": {"follow": true}}]},
    {"name": "box", "transform": {"pos": [3, 3]},
     "components": [{"type": "BoxCollider"}, {"type": "Probe", "slots": {"follow": true}}]},
    {"name": "crate", "transform": {"pos": [3, 3]},
     "components": [{"type": "BoxCollider"}, {"type": "Probe", "slots": {"follow": true}}]},
    {"name": "panel", "rect": [300, 500, 200, 200], "components": [{"type": "Image"}]},
    {"name": "asleep", "rect": [600, 0, 100, 100], "components": [{"type": "Button", "enabled": false}]},
    {"name": "blanket", "rect": [600, 0, 100, 100], "components": [{"type": "Image"}]},
    {"name": "dozing", "rect": [800, 0, 100, 100], "components": [{"type": "Button", "enabled": false}]},
    {"name": "alarm", "rect": [800, 0, 60, 100], "components": [
      {"type": "Button", "slots": {"onClick": [{"target": "alarm", "component": "Probe", "method": "Ping"}]}},
      {"type": "Probe"}]}
]})";

TEST(AppRun, PressAndDragTouchWhereAFingerWould) {
    Pack pack(kCovered);
    struct Case {
        const char* line;
        int code;
        const char* printed;  // in the output (0) or the error (otherwise)
    };
    const Case cases[] = {
        {"press Park", 0, "info ping park"},
        {"press Cafe", 1, "a tap at (50, 50) on \"Cafe\" reaches the button \"Park\""},
        {"press half", 0, "info ping half"},  // at a point above the sheet
        {"press shut", 0, "touch press shut (switched off: the tap does nothing)"},
        // A switched-off button is tapped where the tap reaches it, not where something else takes it.
        {"press asleep", 1, "a tap at (650, 50) on \"asleep\" reaches \"blanket\", which presses nothing"},
        {"press dozing", 0, "touch press dozing (switched off: the tap does nothing)"},
        {"press gone", 0, "touch press gone (hidden: no tap)"},
        {"drag toy to 0 0", 1, "a finger at (440, 584) on \"toy\" reaches \"panel\", which presses nothing"},
        {"drag box to 0 0", 1, "a finger at (840, 584) on \"box\" reaches \"crate\""},
        {"drag crate to 0 0", 0, "drag end crate at (0.00, 0.00)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        Result r = runScript(pack, std::string(c.line) + "\n");
        EXPECT_EQ(r.code, c.code) << r.err;
        EXPECT_NE((c.code ? r.err : r.out).find(c.printed), std::string::npos) << r.out << r.err;
    }
    // A press that no tap reaches plays nothing: "Cafe" rang neither itself nor "Park"; and the
    // tap on "dozing" left the "alarm" over its centre alone.
    for (const char* line : {"press Cafe\n", "press dozing\n"}) {
        Result r = runScript(pack, line);
        EXPECT_EQ(r.out.find("info ping"), std::string::npos) << r.out;
    }
}

// A finger's press and release come in frames of their own: a button's press bindings run a
// frame before its click, as for a prop that reacts while it is held.
TEST(AppRun, APressHoldsTheButtonForAFrameBeforeItsRelease) {
    Pack pack(R"({"objects": [
        {"name": "hold", "rect": [0, 0, 100, 100], "components": [{"type": "Button", "slots": {
          "onPress": [{"target": "down", "component": "Probe", "method": "Ping"}],
          "onClick": [{"target": "up", "component": "Probe", "method": "Ping"}]}}]},
        {"name": "down", "components": [{"type": "Probe"}]},
        {"name": "up", "components": [{"type": "Probe"}]}
    ]})");
    Result r = runScript(pack, "press hold\n");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("[  0.000] touch press hold\n[  0.017] info ping down\n[  0.033] info ping up\n"),
              std::string::npos)
        << r.out;
}

TEST(AppRun, PressTakesTheFirstShownNamesakeWithAButton) {
    // A "bell" without a button comes first (as the hub's sound player's "music" does in every
    // place), a hidden "bell" button and then a shown one; "gong" is a button only while hidden.
    Pack pack(R"({"objects": [
        {"name": "bell"},
        {"id": "hidden bell", "name": "bell", "rect": [0, 0, 100, 100], "active": false, "components": [
          {"type": "Button", "slots": {"onClick": [{"target": "hidden bell", "component": "Probe", "method": "Ping"}]}},
          {"type": "Probe", "slots": {"label": "hidden bell"}}]},
        {"id": "shown bell", "name": "bell", "rect": [200, 0, 100, 100], "components": [
          {"type": "Button", "slots": {"onClick": [{"target": "shown bell", "component": "Probe", "method": "Ping"}]}},
          {"type": "Probe", "slots": {"label": "shown bell"}}]},
        {"name": "gong"},
        {"name": "gong", "rect": [400, 0, 100, 100], "active": false, "components": [{"type": "Button"}]}
    ]})");
    Result bell = runScript(pack, "press bell\n");
    EXPECT_EQ(bell.code, 0) << bell.err;
    EXPECT_NE(bell.out.find("] info ping shown bell\n"), std::string::npos) << bell.out;
    Result gong = runScript(pack, "press gong\n");
    EXPECT_EQ(gong.code, 0) << gong.err;
    EXPECT_NE(gong.out.find("] touch press gong (hidden: no tap)\n"), std::string::npos) << gong.out;
}

TEST(AppRunner, PrintsDeviceAndMediaEventsWithTheSceneTime) {
    Pack pack;
    std::ostringstream out, err;
    app::Runner runner(out, err);
    app::RunOptions options;
    options.pack = pack.dir.path();
    ASSERT_EQ(runner.start(options), app::kExitOk) << err.str();
    runner.runSeconds(0.5);
    runner.platform().device.requestScreenMode(1280, 768, true);
    runner.platform().device.requestScreenMode(800, 600, false);
    runner.platform().device.openUrl("https://example.org/a?b=1");
    auto& radio = runner.engine().createObject("radio");
    auto& source = radio.addComponent<engine::AudioSource>();
    auto& splash = radio.addComponent<engine::ParticleEmitter>();
    source.play();  // no clip of its own
    source.clip = std::make_shared<engine::AudioClip>("tune");
    source.play();
    source.playOneShot(std::make_shared<engine::AudioClip>("bell"));
    source.stop();
    splash.play();
    splash.stop();
    EXPECT_EQ(out.str(),
              "[  0.000] scene \"Kitchen\"\n"
              "[  0.500] screen 1280x768 fullscreen\n"
              "[  0.500] screen 800x600 windowed\n"
              "[  0.500] url https://example.org/a?b=1\n"
              "[  0.500] sound play (no clip) on \"radio\"\n"
              "[  0.500] sound play \"tune\" on \"radio\"\n"
              "[  0.500] sound once \"bell\" on \"radio\"\n"
              "[  0.500] sound stop on \"radio\"\n"
              "[  0.500] particles play on \"radio\"\n"
              "[  0.500] particles stop on \"radio\"\n");
}

// Pressing "go" asks for the garden, which can no longer be read. The kitchen has to stay loaded
// and playable, and the failure is logged once instead of ending the run.
TEST(AppRunner, ABrokenSceneRequestedAtRunTimeIsOneErrorAndTheRunGoesOn) {
    Pack pack;
    std::ostringstream out, err;
    app::Runner runner(out, err);
    app::RunOptions options;
    options.pack = pack.dir.path();
    ASSERT_EQ(runner.start(options), app::kExitOk) << err.str();
    // Must come after start(), which checks every scene file of the pack and would refuse to begin
    // with this one.
    pack.dir.write("garden.json", "{\"objects\": [");  // damaged after the start-up check

    app::Script script;
    std::string error;
    ASSERT_TRUE(
        app::parseScript("press go\nexpect scene Kitchen\nexpect shown pot\npress ping\n"
                         "expect log ping kitchen\n",
                         "s.touch", script, error));
    // The expectations inside the script do the main work: code 0 means the kitchen was still
    // current, the pot still shown and the button still answering.
    EXPECT_EQ(runner.play(script), app::kExitOk) << err.str() << out.str();
    EXPECT_EQ(runner.engine().log().count(engine::LogLevel::Error), 1u) << out.str();
    // The file name may not stand directly after "error", yet the next check wants it on one
    // output line: the message names the file further on.
    EXPECT_EQ(countLines(out.str(), "] error garden.json"), 0u);
    EXPECT_EQ(countLines(out.str(), "garden.json"), 1u) << out.str();
}

// Sets an environment variable (or unsets it, for null) until the end of the scope.
class ScopedEnv {
public:
    // The old value is read before the change and copied into a string, because the pointer from
    // getenv may become invalid once setenv or unsetenv runs. An empty value is set as empty,
    // which differs from unsetting the variable.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    // An empty optional means the variable did not exist before, so it is removed again rather
    // than left behind as an empty string.
    ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

private:
    // Only the pointer is kept, so the name must outlive the object; the callers pass string
    // literals.
    const char* name_;
    std::optional<std::string> old_;
};

// An absolute XDG_DATA_HOME comes first; when it is unset, empty or relative, the folder under
// HOME is used. A folder given in the options is taken as it is, without "airport" added, and
// works with neither variable set.
TEST(AppRunner, StoreLivesInTheGivenFolderOrTheUsersDataFolder) {
    Pack pack;
    const std::string home = pack.dir.path() + "/home";
    const std::string xdg = pack.dir.path() + "/xdg";
    struct Case {
        const char* xdgValue;
        const char* homeValue;
        std::string given;
        std::string folder;  // empty: the run cannot start
    };
    const Case cases[] = {
        {xdg.c_str(), home.c_str(), "", xdg + "/airport"},
        {nullptr, home.c_str(), "", home + "/.local/share/airport"},
        {"relative/xdg", home.c_str(), "", home + "/.local/share/airport"},
        {"", home.c_str(), "", home + "/.local/share/airport"},
        {nullptr, nullptr, "", ""},
        {nullptr, nullptr, pack.dir.path() + "/data/nested", pack.dir.path() + "/data/nested"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder.empty() ? "no folder" : c.folder);
        // Both guards live for one case, so the environment is restored before the next case sets
        // its own.
        ScopedEnv setXdg("XDG_DATA_HOME", c.xdgValue);
        ScopedEnv setHome("HOME", c.homeValue);
        for (int run = 0; run < 2; ++run) {  // the second run finds what the first stored
            std::ostringstream out, err;
            app::Runner runner(out, err);
            app::RunOptions options;
            options.pack = pack.dir.path();
            options.dataDir = c.given;
            if (c.folder.empty()) {
                EXPECT_EQ(runner.start(options), app::kExitBadInput);
                EXPECT_NE(err.str().find("--data-dir"), std::string::npos) << err.str();
                // Without a folder there is no store to look at, so a second run has nothing to
                // find.
                break;
            }
            ASSERT_EQ(runner.start(options), app::kExitOk) << err.str();
            EXPECT_EQ(runner.dataDir(), c.folder);
            // Each run has its own Runner and so its own IntStore. get falls back to 0 for an
            // unknown key, so the 3 seen in the second run has to come from the file.
            auto& store = runner.platform().store;
            if (run == 0)
                EXPECT_TRUE(store.set("unlocked", 3));
            else
                EXPECT_EQ(store.get("unlocked"), 3);
        }
        if (!c.folder.empty()) { EXPECT_TRUE(fs::is_regular_file(c.folder + "/store.json")); }
    }
}

// A kitchen with an ad service and a lock whose button marks it and shows the rewarded ad.
const char* kAdKitchen = R"({
  "objects": [
    {"name": "AdManager", "components": [{"type": "AdManager"}]},
    {"name": "lock", "rect": [0, 0, 100, 100], "components": [
      {"type": "RewardedVideoAdCaller"},
      {"type": "Button", "slots": {"onClick": [
        {"target": "lock", "component": "RewardedVideoAdCaller", "method": "WatchRewardedVideo"},
        {"target": "AdManager", "component": "AdManager", "method": "ShowRewardAd"}]}}]}
  ]
})";

// The button on "lock" marks the lock first and then shows the ad, so the reward knows what to
// open. In the first case reward and close lead to a hidden lock and a stored 1; offline, the same
// touches leave the lock shown and nothing stored.
TEST(AppRun, TheAdNetworkIsScriptedAndPrintsEveryCallOfTheGame) {
    Pack pack(kAdKitchen);
    const std::string data = pack.dir.path() + "/data";
    struct Case {
        std::string script;
        std::vector<std::string> options;
        int code;
        std::vector<std::string> out, err;
    };
    const Case cases[] = {
        {"wait 1\npress lock\nad reward\nad close\nexpect hidden lock\nexpect stored lock 1\n",
         {},
         0,
         {"] ads configuration child-directed=1", "] ads start",
          "] ads request rewarded #1 unit=\"ca-app-pub-3940256099942544/5224354917\" child-directed=1",
          "] ads show rewarded #1", "] info Video watched", "] ads destroy rewarded #1"},
         {}},
        {"wait 1\n", {"--ads", "no-status"}, 0, {"] error Google Mobile Ads initialization failed."}, {}},
        {"ads no-fill\nwait 1\n", {}, 0, {"] error Rewarded ad failed to load an ad with error : code 3"}, {}},
        {"network offline\nwait 1\npress lock\nad reward\nad close\nexpect shown lock\nexpect stored lock 0\n",
         {},
         0,
         {"] ads show rewarded #1"},
         {}},
        {"ad reward\n", {}, 2, {}, {"script.touch:1:", "no rewarded ad has been shown"}},
        {"ad close\n", {}, 2, {}, {"script.touch:1:", "no full-screen ad is on screen"}},
        {"consent dismiss\n", {}, 2, {}, {"no consent form is on screen"}},
        {"ad event interstitial clicked\n", {}, 2, {}, {"no interstitial ad"}},
        {"store lock 1\nexpect stored lock 2\n", {}, 1, {}, {"expected stored \"lock\" 2, found 1"}},
        {"expect stored ghost 1\n", {}, 1, {}, {"found 0 (nothing stored)"}},
        {"wait 1\nexpect no log child-directed=-1\nexpect no log ads start\n",
         {},
         1,
         {},
         {"script.touch:3:", "expected no log line containing \"ads start\", found \"ads start\""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        // The store outlives a run. Without this, the "lock" value 1 from the first case would
        // still be there when the offline case expects 0.
        fs::remove_all(data);
        std::vector<std::string> more = {"--data-dir", data};
        more.insert(more.end(), c.options.begin(), c.options.end());
        Result r = runScript(pack, c.script, more);
        EXPECT_EQ(r.code, c.code) << r.err << r.out;
        // Each fragment must be on exactly one line, so a call made twice fails as surely as one
        // left out. The order of the lines is not compared.
        for (const auto& f : c.out) EXPECT_EQ(countLines(r.out, f), 1u) << f << "\n" << r.out;
        for (const auto& f : c.err) EXPECT_NE(r.err.find(f), std::string::npos) << f << "\n" << r.err;
    }
}

// In the next scene the lock is pressed before the ad service's start-up completes: the rewarded
// ad it held from the scene before is shown, and the completed start-up destroys it on screen.
TEST(AppRun, ARewardAfterTheGameDestroyedTheRewardedAdIsPlayedAndPaysNothing) {
    std::string kitchen = kAdKitchen;
    kitchen.insert(kitchen.rfind(']'), R"(, {"name": "go", "rect": [200, 0, 100, 100], "components": [
        {"type": "Button", "slots": {"onClick": [{"target": "go", "component": "Probe", "method": "Load"}]}},
        {"type": "Probe", "slots": {"scene": "Garden"}}]})");
    Pack pack(kitchen, kAdKitchen);
    Result r = runScript(pack,
                         "wait 1\npress go\nexpect scene Garden\npress lock\nexpect log ads show rewarded #1\n"
                         "wait 0.5\nexpect log ads destroy rewarded #1\nad reward\nwait 0.5\n"
                         "expect no log Video watched\nexpect shown lock\nexpect stored lock 0\n",
                         {"--data-dir", pack.dir.path() + "/data"});
    EXPECT_EQ(r.code, 0) << r.err << r.out;
    EXPECT_EQ(countLines(r.out, "] touch ad reward (the game destroyed the ad: no reward)"), 1u) << r.out;
}

TEST(AppRun, ASceneLineComesBeforeWhatItsObjectsDoWhenTheyAreEnabled) {
    Pack pack(kAdKitchen);
    const std::string data = pack.dir.path() + "/data";
    ASSERT_EQ(runScript(pack, "store lock 1\n", {"--data-dir", data}).code, 0);
    // The unlocked lock says so as it is enabled, in the scene's first moment.
    Result r = airport({"run", "--pack", pack.dir.path(), "--data-dir", data, "--seconds", "0"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out.rfind("[  0.000] scene \"Kitchen\"\n[  0.000] info Video watched\n", 0), 0u) << r.out;
}

// The engine's own test pack, played as ctest plays it, with what a script cannot say: how many.
TEST(AppEnginePack, EachJourneyGivesItsEventsExactlyOnce) {
    // AIRPORT_TEST_DIR is a macro that has to be defined when the tests are built; without it the
    // file does not compile.
    const std::string dir = std::string(AIRPORT_TEST_DIR) + "/e2e/engine";
    struct Case {
        const char* script;
        std::vector<std::string> scene;
        std::vector<std::pair<std::string, std::size_t>> counts;
    };
    // A count of 0 demands that the text is absent. "timed_call" pins one ping to its exact time
    // and, with the shorter fragment "ping", rules out a second one at any other time.
    const Case cases[] = {
        {"fall", {}, {{"contact crate floor", 1}, {"contact crate shelf", 1}, {"] error", 0}}},
        {"timed_call", {}, {{"[  1.517] info ping timer", 1}, {"ping", 1}}},
        {"scene_load", {}, {{"scene \"Hall\"", 1}, {"] error", 0}}},
        {"empty_slot", {"--scene", "Faults"}, {{"] error", 1}, {"target of reader", 0}, {"ping pinger", 1}}},
        {"missing_scene", {"--scene", "Faults"}, {{"] error", 1}, {"ping pinger", 1}}},
        {"unknown_timed_method", {"--scene", "Late Call"}, {{"] error", 1}, {"ping timer", 1}}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"run", "--pack", dir, "--script", dir + "/" + c.script + ".touch"};
        args.insert(args.end(), c.scene.begin(), c.scene.end());
        Result r = airport(args);
        // Even the journeys that expect an error line end with 0: an error logged by the game does
        // not fail a run, only the script's own checks do.
        EXPECT_EQ(r.code, 0) << c.script << ": " << r.err;
        for (const auto& [fragment, n] : c.counts)
            EXPECT_EQ(countLines(r.out, fragment), n) << c.script << ": " << fragment << "\n" << r.out;
    }
}

}  // namespace
