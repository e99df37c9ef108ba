/*
 * Runs the airport commands inside the test process and checks what they return, print and leave
 * on disk. The arguments go through airport(), which catches both streams as strings, so a test
 * reads one Result and then looks at the picture file. Calls that cannot be carried out must end
 * with status 2, a failed script expectation with 1. The letterbox test runs no command: it feeds
 * window sizes and points straight to view::Letterbox.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/runner.h"
#include "tests/view/view_fixture.h"
#include "view/letterbox.h"
#include "view/view.h"

namespace {

namespace fs = std::filesystem;
using testutil::TempDir;

struct Result {
    int code;
    std::string out, err;
};

Result airport(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    int code = app::runAirport(args, out, err, view::runView);
    return {code, out.str(), err.str()};
}

// Counts newlines, so a last line without one is left out and a result of 1 means exactly one
// newline was written.
int lines(const std::string& text) {
    int n = 0;
    for (char c : text) n += c == '\n';
    return n;
}

TEST(ShotCommand, WritesThePictureAfterTheScript) {
    TempDir dir{"airport-view"};
    const std::string script = dir.file("hide.touch"), png = dir.file("board.png");
    // The unnamed stream closes at the end of the statement, so the script is on disk before the
    // command reads it.
    std::ofstream(script) << "wait 0.1\n";
    Result r = airport({"shot", "--pack", viewtest::kPack, "--scene", "Board", "--script", script, "--data-dir",
                        dir.path(), "--out", png});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("scene \"Board\""), std::string::npos) << r.out;  // the same lines as `airport run`

    SDL_Surface* loaded = IMG_Load(png.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // RGB24 holds red, green and blue as three bytes in that order, however the PNG was stored.
    // The lookup below relies on this, and goes down the rows by pitch because a row may be
    // padded.
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(rgb, nullptr);
    EXPECT_EQ(rgb->w, 1280);
    EXPECT_EQ(rgb->h, 768);
    // "red" stands at world (-4, 2): picture pixel (373, 251).
    const auto* px = static_cast<const Uint8*>(rgb->pixels) + 251 * rgb->pitch + 373 * 3;
    EXPECT_TRUE(px[0] == 255 && px[1] == 0 && px[2] == 0) << int(px[0]) << "," << int(px[1]) << "," << int(px[2]);
    SDL_FreeSurface(rgb);
}

TEST(ShotCommand, ProblemsGiveOneLineAndExitStatus2) {
    TempDir dir{"airport-view"};
    const std::string data = dir.file("data");
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    // In order: a missing option, an output folder and a pack that do not exist, then options the
    // command does not take. The second string must turn up in the error line.
    const Case cases[] = {
        {{"shot", "--pack", viewtest::kPack}, "--out"},
        {{"shot", "--pack", viewtest::kPack, "--out", dir.file("no such folder/x.png")}, "no such folder"},
        {{"shot", "--pack", dir.file("nothing"), "--out", dir.file("x.png")}, "nothing"},
        {{"play", "--pack", viewtest::kPack, "--seconds", "2"}, "--seconds"},
        {{"play", "--script", "a.touch"}, "--script"},
        {{"run", "--out", "x.png"}, "--out"},
    };
    for (const auto& c : cases) {
        Result r = airport(c.args);
        EXPECT_EQ(r.code, 2) << c.args[0] << " " << r.err;
        EXPECT_EQ(lines(r.err), 1) << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }
    // The case with the missing pack names this file as its output, so a failed start must not
    // leave a picture behind.
    EXPECT_FALSE(fs::exists(dir.file("x.png")));
}

TEST(ShotCommand, AnExpectationThatFailsLeavesNoPicture) {
    TempDir dir{"airport-view"};
    const std::string script = dir.file("s.touch"), png = dir.file("x.png");
    std::ofstream(script) << "expect scene Yard\n";
    Result r = airport({"shot", "--pack", viewtest::kPack, "--script", script, "--data-dir", dir.path(), "--out", png});
    // Status 1 tells a script whose expectation failed from a call that could not be carried out,
    // which gives 2.
    EXPECT_EQ(r.code, 1) << r.err;
    EXPECT_FALSE(fs::exists(png));
}

TEST(PlayCommand, WithoutADisplaySaysSoInOneLine) {
    // Any of these could let SDL find a display and open a window. They stay unset for whatever
    // runs later in the same process.
    for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) unsetenv(v);
    Result r = airport({"play", "--pack", viewtest::kPack});
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(lines(r.err), 1) << r.err;
    for (const char* hint : {"no display", "airport run", "airport shot"})
        EXPECT_NE(r.err.find(hint), std::string::npos) << r.err;
}

TEST(Letterbox, MapsWindowPixelsOntoTheScene) {
    struct Case {
        int w, h;      // window size
        float x, y;    // window pixel, origin top-left
        float sx, sy;  // engine screen point, origin bottom-left
        bool onScene;
    };
    // clang-format off
    const Case cases[] = {
        {1280, 768,    0,   0,     0, 768, true},   // same size: only y turns over
        {1280, 768,  640, 384,   640, 384, true},
        { 640, 384,  320,  96,   640, 576, true},   // half size
        {1280, 968,  640, 100,   640, 768, true},   // 100-pixel bars above and below
        {1280, 968,  640,  50,   640, 768, false},  // in the top bar: clamped to the edge
        {1280, 968,  640, 900,   640,   0, false},  // in the bottom bar
        {1680, 768,  200, 384,     0, 384, true},   // 200-pixel bars left and right
        {1680, 768, 1600, 384,  1280, 384, false},
        {2560, 1536, 1280, 768,  640, 384, true},   // double size
        {   0,   0,    0,   0,     0, 768, false},  // a window shrunk to nothing divides by no 0
    };
    // clang-format on
    for (const auto& c : cases) {
        // For 1280 x 968 the scale is min(1, 1.26) = 1 and the top bar (968 - 768) / 2 = 100, so
        // window y 50 becomes -50, is clamped to 0 and turns over to 768.
        view::Letterbox box = view::Letterbox::fit(c.w, c.h);
        engine::Vec2 s = box.toScreen(c.x, c.y);
        EXPECT_NEAR(s.x, c.sx, 0.01) << c.w << "x" << c.h << " at " << c.x << "," << c.y;
        EXPECT_NEAR(s.y, c.sy, 0.01) << c.w << "x" << c.h << " at " << c.x << "," << c.y;
        // The clamped point alone cannot tell a bar from the edge: window y 100 and y 50 both give
        // 768 above, and differ only here.
        EXPECT_EQ(box.onScene(c.x, c.y), c.onScene) << c.w << "x" << c.h << " at " << c.x << "," << c.y;
    }
}

}  // namespace
