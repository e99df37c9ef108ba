#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "engine/media.h"
#include "engine/scene_file.h"
#include "engine/ui.h"
#include "tests/view/view_fixture.h"

namespace {

using viewtest::near;
using viewtest::Shot;
using viewtest::show;

const engine::Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1};

TEST(Picture, ImagesShowTheirColourTransparencyAndFill) {
    Shot shot("Board");
    shot.paint();
    const engine::Color bg = view::kBackground;
    const engine::Color halfBlue{bg.r / 2, bg.g / 2, (bg.b + 1) / 2, 1};
    struct Case {
        const char* object;
        float dx;
        engine::Color want;
    };
    const Case cases[] = {
        {"red", 0, kRed},
        {"glass", 0, halfBlue},       // blue at half strength over the background
        {"half bar", -0.5f, kGreen},  // a filled image half full: its left half...
        {"half bar", 0.5f, bg},       // ...and not its right one
        {"plain bar", 0.5f, kGreen},  // a fill amount means nothing to a simple image
    };
    for (const auto& c : cases) {
        view::Pixel p = shot.at(c.object, c.dx);
        EXPECT_TRUE(near(p, c.want)) << c.object << " at " << c.dx << ": " << show(p);
    }
}

TEST(Picture, AThingWhoseButtonIsSwitchedOffIsGrey) {
    Shot shot("Board");
    shot.paint();
    const engine::Color grey{0.3f, 0.3f, 0.3f, 1};  // the lightness of red
    EXPECT_TRUE(near(shot.at("cart"), kRed)) << show(shot.at("cart"));
    EXPECT_TRUE(near(shot.at("locked cart"), grey)) << show(shot.at("locked cart"));
    shot.runner.engine().find("locked cart")->getComponent<engine::Button>()->setEnabled(true);
    shot.paint();
    EXPECT_TRUE(near(shot.at("locked cart"), kRed)) << show(shot.at("locked cart"));
}

// The game writes a tint white with an alpha: the picture keeps its own colour and fades.
TEST(Picture, APictureIsDrawnUnderItsTint) {
    Shot shot("Board");
    shot.paint();
    const engine::Color bg = view::kBackground;
    struct Case {
        const char* object;
        engine::Color want;
    };
    const Case cases[] = {
        {"painted", {(1 + bg.r) / 2, bg.g / 2, bg.b / 2, 1}},  // red at half strength
        {"tinted", {0.5f, 0.5f, 0, 1}},                        // orange under a tint without red
        {"locked paint", {0.11f, 0.11f, 0.11f, 1}},            // a switched-off button greys the blue
    };
    for (const auto& c : cases) {
        view::Pixel p = shot.at(c.object);
        EXPECT_TRUE(near(p, c.want)) << c.object << ": " << show(p);
    }
    view::Pixel panel = shot.canvas.at(950, 768 - 320);  // a UI picture: blue at half strength
    EXPECT_TRUE(near(panel, {bg.r / 2, bg.g / 2, (bg.b + 1) / 2, 1})) << show(panel);

    // Only the tint changes as game code writes it, and the picture's colour shows through.
    auto image = shot.runner.engine().find("painted")->getComponent<engine::Image>();
    image->color = {1, 1, 1, 1};
    shot.paint();
    EXPECT_TRUE(near(shot.at("painted"), kRed)) << show(shot.at("painted"));
}

TEST(Picture, WhatTheEngineHidesIsNotDrawn) {
    Shot shot("Board");
    shot.paint();
    // A hidden object, the child of a hidden one, and a switched-off image (its collider does not
    // stand in for it).
    for (const char* name : {"hidden", "under hidden", "image off"})
        EXPECT_TRUE(near(shot.at(name), view::kBackground)) << name << ": " << show(shot.at(name));
    shot.runner.engine().find("hidden", false)->show();
    shot.paint();
    EXPECT_TRUE(near(shot.at("hidden"), {0, 0, 1, 1})) << show(shot.at("hidden"));
}

// Dark pixels in the rows and columns [x0, x1) x [y0, y1) of the picture.
int inkIn(const view::Canvas& c, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            view::Pixel p = c.at(x, y);
            if (p.r + p.g + p.b < 250) ++n;
        }
    return n;
}

TEST(Picture, UiTextIsDrawnInsideItsRectangle) {
    Shot shot("Board");
    shot.paint();
    // The rectangles of "sign" and "note", in picture rows (origin top-left).
    struct Case {
        const char* object;
        int x, y, w, h;
    };
    for (const Case& c : {Case{"sign", 900, 768 - 40 - 80, 320, 80}, Case{"note", 900, 768 - 200 - 30, 120, 30}}) {
        EXPECT_GT(inkIn(shot.canvas, c.x + 3, c.y + 3, c.x + c.w - 3, c.y + c.h - 3), 40) << c.object;
        // Nothing of it around the rectangle, even for a text far too long for its box.
        const int margin = 12,
                  around = inkIn(shot.canvas, c.x - margin, c.y - margin, c.x + c.w + margin, c.y) +
                           inkIn(shot.canvas, c.x - margin, c.y + c.h, c.x + c.w + margin, c.y + c.h + margin) +
                           inkIn(shot.canvas, c.x - margin, c.y, c.x, c.y + c.h) +
                           inkIn(shot.canvas, c.x + c.w, c.y, c.x + c.w + margin, c.y + c.h);
        EXPECT_EQ(around, 0) << c.object;
    }
}

// Every label of the picture, each followed by "|".
std::string labels(const engine::Engine& engine) {
    std::string all;
    for (const auto& s : view::drawScene(engine))
        if (auto* l = std::get_if<view::Label>(&s)) all += l->text + "|";
    return all;
}

TEST(Picture, ALiveAnimatorShowsItsStateAsALabel) {
    Shot shot("Board");
    engine::Engine& eng = shot.runner.engine();
    EXPECT_NE(labels(eng).find("glow|"), std::string::npos) << labels(eng);
    EXPECT_EQ(labels(eng).find("dim"), std::string::npos) << labels(eng);  // switched off
    eng.find("lamp")->getComponent<engine::Animator>()->play("flicker");
    EXPECT_NE(labels(eng).find("flicker|"), std::string::npos) << labels(eng);
    EXPECT_EQ(labels(eng).find("glow"), std::string::npos) << labels(eng);
}

// A button laid on a UI prop (a curtain and its button) leaves the state the prop plays seen.
TEST(Picture, TheStateOfAUiObjectShowsOverAButtonOnIt) {
    Shot shot("Board");
    shot.paint();
    int ink = 0;  // the state's purple among the button's cream, in the bottom strip of the curtain
    for (int y = 768 - 600 - 16; y < 768 - 602; ++y)
        for (int x = 702; x < 798; ++x) {
            view::Pixel p = shot.canvas.at(x, y);
            ink += p.b > p.g + 30;
        }
    EXPECT_GT(ink, 20);
}

TEST(Picture, AnObjectWithNothingToShowStillComesAndGoes) {
    Shot shot("Board");
    engine::Engine& eng = shot.runner.engine();
    EXPECT_NE(labels(eng).find("|door open|"), std::string::npos) << labels(eng);
    EXPECT_EQ(labels(eng).find("door shut"), std::string::npos) << labels(eng);
    eng.find("door open")->hide();
    eng.find("door shut", false)->show();
    EXPECT_EQ(labels(eng).find("door open"), std::string::npos) << labels(eng);
    EXPECT_NE(labels(eng).find("|door shut|"), std::string::npos) << labels(eng);
}

// A figure of the shipped hall, dragged onto a seat: its colour moves with it.
TEST(Picture, AFigureDraggedIntoAHolderIsDrawnThereAndNoLongerWhereItWas) {
    Shot shot("Ground Floor", viewtest::kShippedPack);
    shot.paint();
    const engine::Color figure = view::thingColor("c1");
    const engine::Vec3 start = shot.runner.engine().find("c1")->worldPosition();
    EXPECT_TRUE(near(shot.at("c1"), figure)) << show(shot.at("c1"));
    EXPECT_FALSE(near(shot.at("chair7"), figure)) << show(shot.at("chair7"));

    shot.play("drag c1 onto chair7\nwait 0.5\nexpect parent c1 chair7\n");
    shot.paint();
    EXPECT_TRUE(near(shot.at("chair7"), figure)) << show(shot.at("chair7"));
    const engine::Vec3 now = shot.runner.engine().find("c1")->worldPosition();
    EXPECT_FALSE(near(shot.at("c1", start.x - now.x, start.y - now.y), figure));
}

TEST(Picture, EveryShippedSceneDrawsSomething) {
    std::string error;
    auto pack = engine::ScenePack::open(viewtest::kShippedPack, error);
    ASSERT_TRUE(pack) << error;
    for (const auto& name : pack->sceneNames()) {
        Shot shot(name, viewtest::kShippedPack);
        shot.paint();
        int drawn = 0;
        for (int y = 0; y < engine::kScreenHeight; y += 4)
            for (int x = 0; x < engine::kScreenWidth; x += 4)
                drawn += !near(shot.canvas.at(x, y), view::kBackground, 0);
        EXPECT_GT(drawn, 0) << name;
    }
}

}  // namespace
