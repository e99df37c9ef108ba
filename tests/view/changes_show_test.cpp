// What a press or a stroke changes, a child sees change: the pictures before and after it differ
// visibly. State changes that draw alike (two looks of one prop that are the same rectangle, a layer
// faded in white on a white board) pass every script check and show nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/scene_object.h"
#include "engine/ui.h"
#include "tests/view/view_fixture.h"

namespace {

using viewtest::Shot;

constexpr int kVisibleStep = 16;     // of 255, in one channel at least: a difference an eye sees
constexpr int kVisiblePixels = 300;  // about a 17 x 17 square: less is lost in a busy picture

using Prepare = std::function<void(engine::Engine&)>;

// The picture of a scene after a script, pixel by pixel, row by row.
std::vector<view::Pixel> pictureAfter(const std::string& pack, const std::string& scene, const std::string& script,
                                      const Prepare& prepare = {}) {
    Shot shot(scene, pack);
    if (prepare) prepare(shot.runner.engine());
    if (!script.empty()) shot.play(script);
    shot.paint();
    std::vector<view::Pixel> out;
    out.reserve(engine::kScreenWidth * engine::kScreenHeight);
    for (int y = 0; y < engine::kScreenHeight; ++y)
        for (int x = 0; x < engine::kScreenWidth; ++x) out.push_back(shot.canvas.at(x, y));
    return out;
}

// How many pixels the second picture shows visibly otherwise than the first.
int visiblyChanged(const std::vector<view::Pixel>& a, const std::vector<view::Pixel>& b) {
    int n = 0;
    for (std::size_t k = 0; k < std::min(a.size(), b.size()); ++k) {
        const int step = std::max({std::abs(a[k].r - b[k].r), std::abs(a[k].g - b[k].g), std::abs(a[k].b - b[k].b)});
        n += step >= kVisibleStep;
    }
    return n;
}

int changedBy(const std::string& pack, const std::string& scene, const std::string& before, const std::string& after,
              const Prepare& prepare = {}) {
    return visiblyChanged(pictureAfter(pack, scene, before, prepare), pictureAfter(pack, scene, after, prepare));
}

std::string times(int n, const std::string& line) {
    std::string out;
    for (int k = 0; k < n; ++k) out += line;
    return out;
}

struct Change {
    std::string scene, what, before, after;
};

// A step of a journey: the script so far, then the same with the step.
Change step(const std::string& scene, const std::string& what, const std::string& before, const std::string& line) {
    return {scene, what, before, before + line};
}

std::vector<Change> shippedChanges() {
    const std::string hub = "Selection", loaded = "wait 4.5\n";
    const std::string dip = "drag brush onto red\n", stroke = "drag brush onto board\n";
    const std::string sponge = "drag spunch to 6.6 3.9\ndrag spunch onto plane\n";
    const std::string shower = "drag shower to 7.5 3.9\ndrag shower onto plane\n";
    const std::string drill = "drag drill to 0.3 4.1\ndrag drill onto hole\n";
    std::vector<Change> out = {
        step(hub, "Button1 swaps the doors", loaded, "press Button1\n"),
        step(hub, "Button2 swaps them back", loaded + "press Button1\n", "press Button2\n"),
        step(hub, "close takes the first door's picture", loaded, "press close\n"),
        step(hub, "open brings it back", loaded + "press close\n", "press open\n"),
        {hub, "close and Button1 leave the doors differently", loaded + "press Button1\n", loaded + "press close\n"},
        step(hub, "close1 opens the window", loaded, "press close1\n"),
        step(hub, "open1 closes it", loaded + "press close1\n", "press open1\n"),
        step(hub, "close2 opens the shutter", loaded, "press close2\n"),
        step(hub, "open2 closes it", loaded + "press close2\n", "press open2\n"),
        step("First Floor", "the laptop's first screen swaps for the second", "", "press \"laptop screen1\"\n"),
        step("First Floor", "and back", "press \"laptop screen1\"\n", "press \"laptop screen2\"\n"),
        step("Room1", "the brush takes red", "", dip),
        step("Room1", "a letter goes onto its capital", "", "drag a onto A\n"),
        step("Room1", "a puzzle piece goes onto its place", "", "drag puzzle1 onto puzzle1\n"),
        step("Toy Room", "a picture piece lights its picture", "", "drag puzzle5 onto puzzle5\n"),
        step("Toy Room", "a lock piece shows its lock", "", "drag lock1 onto layer\n"),
        step("Toy Room", "the third lock opens the layer", "drag lock1 onto layer\ndrag lock3 onto layer\n",
             "drag lock2 onto layer\n"),
        step("Toy Room", "round in its place shows two locks", "", "drag round to -3.4 1.2\nwait 1\n"),
    };
    // The figure picker's faces, one after another round to the first, and the panel that each
    // category leaves shown, once the figures stand still.
    const std::string settled = "wait 0.5\n";
    const std::vector<std::string> faces = {"normal", "smile", "shock", "angry", "sad"};
    for (const std::string place : {"Enterance", "Outdoor"}) {
        std::string pressed = settled;
        for (std::size_t k = 1; k <= faces.size(); ++k) {
            const std::string line = "press " + faces[k % faces.size()] + "\n";
            out.push_back(step(place, line, pressed, line));
            pressed += line;
        }
    }
    const std::vector<std::string> categories = {"boys", "girls", "\"baby boy\"", "\"baby girl\""};
    for (std::size_t k = 1; k < categories.size(); ++k)
        out.push_back({"Enterance", categories[k] + " leaves a panel of its own",
                       settled + "press " + categories[k - 1] + "\npress back\n",
                       settled + "press " + categories[k] + "\npress back\n"});
    // The ticket machine's pages, forth and back, and the ticket of each page; the curtain, the
    // character grid and the coffee machine, whose buttons come and go.
    const std::string next = "press \"ticket next\"\n", previous = "press \"ticket previous\"\n";
    const std::string ok = "press \"ticket ok\"\n", later = "wait 1.1\n";
    const std::string colours[] = {"blue", "red", "green"};
    for (int k = 1; k <= 3; ++k) {
        const std::string page = "the " + colours[k - 1] + " page", there = settled + times(k, next);
        out.push_back(step("Enterance", "next shows " + page, settled + times(k - 1, next), next));
        out.push_back(step("Enterance", "ok on " + page + " issues its ticket", there, ok));
        out.push_back(step("Enterance", "previous leaves " + page, there, previous));
    }
    const std::string closed = settled + "press \"close curtain\"\n" + later;
    const std::string opened = settled + "press \"open grid\"\n", coffee = settled + "press \"coffee on\"\n";
    out.push_back(step("Enterance", "the closed curtain's open button", settled, "press \"close curtain\"\n" + later));
    out.push_back(step("Enterance", "open curtain goes", closed, "press \"open curtain\"\n"));
    out.push_back(step("Enterance", "open grid shows its close button", settled, "press \"open grid\"\n"));
    out.push_back(step("Enterance", "close grid goes a second later", opened, "press \"close grid\"\n" + later));
    out.push_back(step("Enterance", "coffee on", settled, "press \"coffee on\"\n"));
    out.push_back(step("Enterance", "coffee off", coffee, "press \"coffee off\"\n"));
    // Every stroke that the game answers: four of red, the first of each other colour, five of the
    // sponge, the shower and the drill.
    for (int k = 1; k <= 4; ++k)
        out.push_back(step("Room1", "red stroke " + std::to_string(k), dip + times(k - 1, stroke), stroke));
    for (const std::string colour : {"green", "black", "yellow", "blue"})
        out.push_back(step("Room1", colour + " stroke 1", dip + stroke + "drag brush onto " + colour + "\n", stroke));
    for (int k = 1; k <= 5; ++k) {
        const std::string n = std::to_string(k);
        out.push_back(step("Outdoor", "sponge stroke " + n, times(k - 1, sponge), sponge));
        out.push_back(step("Outdoor", "shower stroke " + n, times(5, sponge) + times(k - 1, shower), shower));
        out.push_back(step("Outdoor", "drill stroke " + n, times(k - 1, drill), drill));
    }
    return out;
}

TEST(ChangesShow, ThePressesAndStrokesOfTheShippedPlacesChangeThePicture) {
    for (const Change& c : shippedChanges()) {
        SCOPED_TRACE(c.scene + ": " + c.what);
        EXPECT_GE(changedBy(viewtest::kShippedPack, c.scene, c.before, c.after), kVisiblePixels);
    }
}

// What a press shows does not hang on the way there: a panel that "back" leaves shown does not
// lie over the one that a later category opens. Each lies in its category's grid, which the next
// category hides; out of it, on the top level, the panel is found lying over.
TEST(ChangesShow, APanelLooksTheSameWhicheverWayItIsReached) {
    const std::string boys = "wait 0.5\npress boys\n", throughGirls = "wait 0.5\npress girls\npress back\npress boys\n";
    EXPECT_LT(changedBy(viewtest::kShippedPack, "Enterance", boys, throughGirls), kVisiblePixels);
    EXPECT_GE(changedBy(viewtest::kShippedPack, "Enterance", boys, throughGirls,
                        [](engine::Engine& e) { e.find("girls panel", false)->setParent(nullptr); }),
              kVisiblePixels);
}

// The faults the check is there for, on small scenes: then the same scenes mended.
TEST(ChangesShow, ChangesThatDrawAlikeAreFound) {
    const std::string easel = "drag brush onto red\ndrag brush onto board\n";
    EXPECT_LT(changedBy(viewtest::kPack, "Twins", "", "press Button1\n"), kVisiblePixels);
    EXPECT_LT(changedBy(viewtest::kPack, "Easel", easel, easel + "drag brush onto board\n"), kVisiblePixels);

    EXPECT_GE(changedBy(viewtest::kPack, "Twins", "", "press Button1\n",
                        [](engine::Engine& e) {
                            e.find("door2", false)->getComponent<engine::Image>()->picture = {0.3f, 0.5f, 0.8f, 1};
                        }),
              kVisiblePixels);
    EXPECT_GE(changedBy(viewtest::kPack, "Easel", easel, easel + "drag brush onto board\n",
                        [](engine::Engine& e) {
                            e.find("red layer", false)->getComponent<engine::Image>()->picture = {0.9f, 0.2f, 0.1f, 1};
                        }),
              kVisiblePixels);
}

}  // namespace
