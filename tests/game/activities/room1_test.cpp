/*
 * Drives Room1 components with touches, drags and releases on a board built in code, and checks
 * what is hidden, lit, moved, counted and played. LetterBoard builds the tray and the speaker that
 * pieces share; Brush adds tips, layers and a board, and wires them into the component's fields. A
 * dip chooses which tip is shown, and a stroke on the board then reads the shown tips to step a
 * layer and its counter. SetUp builds one board per test, and tests whose cases must not affect
 * each other rebuild it between cases.
 */
#include "game/activities/room1.h"

#include <climits>

#include "tests/game/activities/board_fixture.h"

namespace activities_test {
namespace {

using engine::AudioSource;

// Alphas of a layer's first three strokes, as levels out of 255: 100 / 255 = 0.39215687, 150 / 255
// = 0.5882353, 200 / 255 = 0.78431374. The fourth stroke reaches 1.
constexpr float kAlpha100 = 0.39215687f;
constexpr float kAlpha150 = 0.5882353f;
constexpr float kAlpha200 = 0.78431374f;

// The letter board: tiles and targets, or the brush with its tips, the board layers and the pots.
class LetterBoard : public BoardFixture {
protected:
    SceneObject* tray = nullptr;  // the parent under which home positions apply
    SceneObject* speaker = nullptr;

    void SetUp() override {
        BoardFixture::SetUp();
        build();
    }
    // The tray's shift and scale keep local and world positions apart, so a home applied in the
    // wrong space shows up: tile a's home (-184, 50, 0), scaled by 0.02 and lowered by 2, is
    // (-3.68, -1, 0).
    void build() {
        tray = &root("tray");
        tray->setLocalPosition({0, -2, 0});
        tray->setLocalScale(0.02f);
        speaker = &root("speaker");
        speaker->addComponent<AudioSource>();
    }
    // Sets tray and speaker anew after fresh(), so that pieces made next hang under the new tray.
    // Callers fetch their piece and target again afterwards.
    void rebuild() {
        fresh();
        build();
    }
    AudioSource& sound() { return *speaker->getComponent<AudioSource>(); }

    // The object's name decides how the piece behaves, so tests choose behaviour through it. The
    // collider starts off: when a test finds it on during a drag, the drag switched it on.
    game::Room1& piece(const std::string& name) {
        SceneObject& o = root(name, tray);
        o.addComponent<BoxCollider>().setEnabled(false);
        auto& r = o.addComponent<game::Room1>();
        r.sound = refOf(sound());
        return r;
    }
    // Starts with its image off and its collider on, the reverse of what a match leaves behind.
    SceneObject& target(const std::string& name) {
        SceneObject& t = picture(name, false);
        t.addComponent<BoxCollider>();
        return t;
    }
};

// A match needs a single lower-case letter touching its own capital. The failing rows each break
// one part of that: another letter, the same case, a colour or board name, the brush, a capital as
// the tile, or two letters.
TEST_F(LetterBoard, ATileOnItsCapitalIsHiddenLightsTheTargetClosesItAndPlaysTheSound) {
    struct Case {
        const char* tile;
        const char* touched;
        bool match;
    };
    const Case cases[] = {
        {"a", "A", true},    {"m", "M", true},      {"z", "Z", true},      {"a", "B", false}, {"a", "a", false},
        {"a", "red", false}, {"a", "board", false}, {"brush", "A", false}, {"A", "A", false}, {"aa", "AA", false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.tile) + " on " + k.touched);
        rebuild();
        auto& r = piece(k.tile);
        SceneObject& t = target(k.touched);

        touch(r, t);

        // The four effects go together: a row without a match must show none of them, not just a
        // tile that stays visible.
        EXPECT_EQ(r.object().activeSelf(), !k.match);
        EXPECT_EQ(image(t).enabled(), k.match);
        EXPECT_EQ(boxOn(t), !k.match);
        EXPECT_EQ(sound().playCount(), k.match ? 1 : 0);
        EXPECT_EQ(errors(), 0u);
    }
}

TEST_F(LetterBoard, CarriedPiecesTouchAndLetGoPiecesGoHomeWithTheirColliderOff) {
    struct Case {
        const char* name;
        Vec3 home;
    };
    const Case cases[] = {
        {"a", {-184, 50, 0}},  {"i", {176, 50, 0}},  {"j", {-186, -5, 0}},   {"r", {180, -5, 0}},
        {"s", {-185, -55, 0}}, {"z", {162, -55, 0}}, {"brush", {40, 94, 0}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        rebuild();
        auto& r = piece(k.name);
        // Begins at z 5 while the homes have z 0, so the release must set the whole position and
        // not only x and y.
        r.object().setLocalPosition({0, 0, 5});

        // The piece is still held after this, which is when its collider has to be on for it to
        // touch targets.
        dragTo(r.object(), 3, 1.5f);
        EXPECT_TRUE(boxOn(r.object()));
        EXPECT_NEAR(r.object().worldPosition().x, 3, 1e-3);
        EXPECT_NEAR(r.object().worldPosition().y, 1.5f, 1e-3);

        release();
        EXPECT_FALSE(boxOn(r.object()));
        EXPECT_EQ(r.object().localPosition(), k.home);
        // Homes are local positions, so they hold only while the piece stays under the tray.
        EXPECT_EQ(r.object().parent(), tray);
    }
}

// Home lookup is by exact name: "A" and "Brush" differ from listed names only in case. The release
// still turns the collider off, but leaves the position as dropped.
TEST_F(LetterBoard, AnUnlistedPieceStaysWhereItIsLetGo) {
    for (const char* name : {"A", "Brush", "tile"}) {
        SCOPED_TRACE(name);
        rebuild();
        auto& r = piece(name);
        dragTo(r.object(), -1, 1);
        release();
        EXPECT_FALSE(boxOn(r.object()));
        EXPECT_NEAR(r.object().worldPosition().x, -1, 1e-3);
        EXPECT_NEAR(r.object().worldPosition().y, 1, 1e-3);
    }
}

// The brush with its six tips, the board's colour layers and the pots and board it touches.
class Brush : public LetterBoard {
protected:
    // One index serves tips, layers and counters alike: red is 1 in each, so its stroke count is
    // count1. The order must match the wiring in make().
    static constexpr const char* kColours[] = {"white", "red", "green", "black", "yellow", "blue"};
    game::Room1* r = nullptr;
    SceneObject* tips[6] = {};
    SceneObject* layers[6] = {};  // white's is never used
    SceneObject* board = nullptr;

    void SetUp() override {
        LetterBoard::SetUp();
        make();
    }
    void make() {
        r = &piece("brush");
        for (int k = 0; k < 6; ++k) {
            tips[k] = &root(std::string(kColours[k]) + " tip", &r->object());
            // With no tip shown, a stroke has no colour until a dip or a test shows one.
            tips[k]->hide();
            layers[k] = &picture(std::string(kColours[k]) + " layer");
            image(*layers[k]).color = {0.2f, 0.4f, 0.6f, 0.5f};  // a tint that a stroke replaces
            layers[k]->hide();
        }
        // Fields ending in 1 take the tips on the brush, those ending in 2 the layers on the
        // board.
        game::Room1& b = *r;
        b.white1 = refOf(*tips[0]);
        b.red1 = refOf(*tips[1]);
        b.green1 = refOf(*tips[2]);
        b.black1 = refOf(*tips[3]);
        b.yellow1 = refOf(*tips[4]);
        b.blue1 = refOf(*tips[5]);
        b.white2 = refOf(*layers[0]);
        b.red2 = refOf(*layers[1]);
        b.green2 = refOf(*layers[2]);
        b.black2 = refOf(*layers[3]);
        b.yellow2 = refOf(*layers[4]);
        b.blue2 = refOf(*layers[5]);
        board = &root("board");
    }
    // The rebuild has to come first, because make() hangs the brush under the current tray.
    void remake() {
        rebuild();
        make();
    }
    void dip(const char* pot) { touch(*r, pot); }
    void stroke() { touch(*r, *board); }
    // Takes 1 to 5 only: white has no counter and its entry is null.
    int counter(int colour) const {
        const int* counters[] = {nullptr, &r->count1, &r->count2, &r->count3, &r->count4, &r->count5};
        return *counters[colour];
    }
    // The one layer shown (-1 for none, -2 for several) and its alpha.
    int shownLayer() const {
        // With red and green shown, found goes from -1 to 1 and then to -2, where any further
        // layer keeps it.
        int found = -1;
        for (int k = 0; k < 6; ++k)
            if (layers[k]->activeSelf()) found = found == -1 ? k : -2;
        return found;
    }
    Color colourOf(int k) { return image(*layers[k]).color; }
};

// The dips follow one another on the same brush, so each must also hide the tip before it. "Red"
// matches no pot, and blue's tip from the last dip stays.
TEST_F(Brush, EachPotShowsItsTipAlone) {
    for (int k = 0; k < 6; ++k) {
        SCOPED_TRACE(kColours[k]);
        dip(kColours[k]);
        for (int j = 0; j < 6; ++j) EXPECT_EQ(tips[j]->activeSelf(), j == k);
    }
    dip("Red");
    EXPECT_TRUE(tips[5]->activeSelf());
}

// Green's first stroke resets count1, which is why red's next stroke counts as 1 again and falls
// back to alpha 100 / 255 instead of going on to 200 / 255.
TEST_F(Brush, StrokesOfAColourStepItsLayerAndAnotherColourStartsOver) {
    // red, red, green, red, then red up to its sixth stroke.
    struct Step {
        const char* pot;  // dipped before the stroke, or null
        int layer;        // the one layer shown after the stroke
        float alpha;
        int counts[6];  // count1 .. count5 at index 1 .. 5
    };
    const Step steps[] = {
        {"red", 1, kAlpha100, {0, 1, 0, 0, 0, 0}},
        {nullptr, 1, kAlpha150, {0, 2, 0, 0, 0, 0}},
        {"green", 2, kAlpha100, {0, 0, 1, 0, 0, 0}},
        {"red", 1, kAlpha100, {0, 1, 0, 0, 0, 0}},
        {nullptr, 1, kAlpha150, {0, 2, 0, 0, 0, 0}},
        {nullptr, 1, kAlpha200, {0, 3, 0, 0, 0, 0}},
        {nullptr, 1, 1.0f, {0, 4, 0, 0, 0, 0}},
        {nullptr, 1, 1.0f, {0, 5, 0, 0, 0, 0}},  // the fifth stroke changes nothing
        {nullptr, 1, 1.0f, {0, 6, 0, 0, 0, 0}},
    };
    int n = 0;
    for (const auto& s : steps) {
        SCOPED_TRACE("stroke " + std::to_string(++n));
        if (s.pot) dip(s.pot);
        stroke();
        EXPECT_EQ(shownLayer(), s.layer);
        EXPECT_EQ(colourOf(s.layer), (Color{1, 1, 1, s.alpha}));
        for (int c = 1; c <= 5; ++c) EXPECT_EQ(counter(c), s.counts[c]) << "count" << c;
    }
    // The green layer was hidden by the red restart and keeps the look of its one stroke.
    EXPECT_EQ(colourOf(2), (Color{1, 1, 1, kAlpha100}));
}

// Showing the layer, hiding the others and resetting their counters belong to the stroke that
// finds the counter at 0. Starting at 1, black takes its second step: count 2 and alpha 150 / 255.
TEST_F(Brush, APresetCounterSkipsTheFirstStep) {
    r->count3 = 1;
    r->count1 = 4;
    layers[1]->show();
    dip("black");
    stroke();
    EXPECT_EQ(r->count3, 2);
    EXPECT_EQ(r->count1, 4);     // not reset
    EXPECT_EQ(shownLayer(), 1);  // black's layer is not shown: red's stays the one shown
    EXPECT_EQ(colourOf(3), (Color{1, 1, 1, kAlpha150}));
}

// Tips are shown directly, since a dip would leave just one. Red steps to 1, yellow's first step
// hides red's layer and zeroes count1, then blue does the same to yellow. Hiding a layer keeps its
// colour, so all three still have the alpha of one stroke.
TEST_F(Brush, SeveralTipsShownStepEveryColourInOrderAndTheLastLayerStays) {
    tips[1]->show();  // red
    tips[4]->show();  // yellow
    tips[5]->show();  // blue
    stroke();
    EXPECT_EQ(shownLayer(), 5);
    EXPECT_EQ(r->count1, 0);  // reset by yellow's first step
    EXPECT_EQ(r->count4, 0);  // reset by blue's
    EXPECT_EQ(r->count5, 1);
    for (int k : {1, 4, 5}) EXPECT_EQ(colourOf(k), (Color{1, 1, 1, kAlpha100})) << kColours[k];
}

TEST_F(Brush, NoTipOrTheWhiteTipLeavesTheBoardAlone) {
    for (const char* pot : {static_cast<const char*>(nullptr), "white"}) {
        SCOPED_TRACE(pot ? pot : "no tip");
        remake();
        // A shown layer and a nonzero counter give a stray reset or hide something to change.
        layers[2]->show();
        r->count2 = 2;
        if (pot) dip(pot);
        stroke();
        EXPECT_EQ(shownLayer(), 2);
        EXPECT_EQ(r->count2, 2);
        for (int k = 0; k < 6; ++k) EXPECT_EQ(colourOf(k), (Color{0.2f, 0.4f, 0.6f, 0.5f}));
    }
}

// The tip's own flag is on but its parent is hidden, so the stroke must judge by the whole parent
// chain.
TEST_F(Brush, ATipShownOnlyInItselfWhileTheBrushIsHiddenDoesNotCount) {
    tips[1]->show();
    r->object().hide();
    stroke();
    EXPECT_EQ(r->count1, 0);
}

// INT_MAX + 1 becomes INT_MIN. The count was not 0, so the first step does not run and no layer
// appears.
TEST_F(Brush, ACounterAtTheLargestIntWrapsInsteadOfOverflowing) {
    r->count4 = INT_MAX;
    dip("yellow");
    stroke();
    EXPECT_EQ(r->count4, INT_MIN);
    EXPECT_EQ(shownLayer(), -1);
    EXPECT_EQ(errors(), 0u);
}

}  // namespace
}  // namespace activities_test
