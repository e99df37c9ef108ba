/*
 * Matches letter tiles with their capitals and lets a brush pick up a colour and paint a board.
 * Drag events turn the piece's collider on, and the end of the drag turns it off and sends the
 * piece home by name. The brush's colour is not kept in a field of its own: it is the tip that is
 * visible, shown by the pot rule and read back by the board rule. Repeated strokes in one colour
 * raise its counter, which sets how opaque its layer is.
 */
#include "game/activities/room1.h"

#include <string>

#include "game/shared/mechanics.h"

namespace game {

namespace {

using engine::Ref;
using engine::RefList;
using engine::SceneObject;
using Slot = Ref<SceneObject> Room1::*;

// Rows are found by the piece's full name; a piece without a row stays where it was let go.
struct Home {
    const char* name;
    float x, y;
};
// Local positions under each piece's parent; the x values are not evenly spaced.
// clang-format off
constexpr Home kHomes[] = {
    {"a", -184, 50}, {"b", -137, 50}, {"c", -87, 50}, {"d", -40, 50}, {"e", 7, 50}, {"f", 50, 50},
    {"g", 93, 50}, {"h", 138, 50}, {"i", 176, 50},
    {"j", -186, -5}, {"k", -140, -5}, {"l", -92, -5}, {"m", -43, -5}, {"n", 6, -5}, {"o", 47, -5},
    {"p", 91, -5}, {"q", 138, -5}, {"r", 180, -5},
    {"s", -185, -55}, {"t", -140, -55}, {"u", -90, -55}, {"v", -46, -55}, {"w", 8, -55}, {"x", 64, -55},
    {"y", 117, -55}, {"z", 162, -55},
    {"brush", 40, 94},
};
// clang-format on

// The pots in rule order, and the tip each one shows.
constexpr const char* kPots[] = {"white", "red", "green", "black", "yellow", "blue"};
// Runs in the order of kPots because one index serves both: pot 2, "green", shows tip 2, green1.
constexpr Slot kTips[] = {&Room1::white1, &Room1::red1, &Room1::green1, &Room1::black1, &Room1::yellow1, &Room1::blue1};

// The colours a board stroke steps through, in order; white has no step.
struct Colour {
    // These are pointers to members, so one constant table serves every instance;
    // this->*colour.tip reads the field of the current piece.
    Slot tip;
    int Room1::*counter;
    Slot layer;
};
// clang-format off
constexpr Colour kColours[] = {
    {&Room1::red1,    &Room1::count1, &Room1::red2},
    {&Room1::green1,  &Room1::count2, &Room1::green2},
    {&Room1::black1,  &Room1::count3, &Room1::black2},
    {&Room1::yellow1, &Room1::count4, &Room1::yellow2},
    {&Room1::blue1,   &Room1::count5, &Room1::blue2},
};
// clang-format on

// The layer's transparency for the counter values 1 to 4, in 255ths.
constexpr int kStrokeAlphas[] = {100, 150, 200, 255};

}  // namespace

void Room1::describe(engine::ClassInfo<Room1>& c) {
    c.slot("white1", &Room1::white1)
        .slot("red1", &Room1::red1)
        .slot("green1", &Room1::green1)
        .slot("black1", &Room1::black1)
        .slot("yellow1", &Room1::yellow1)
        .slot("blue1", &Room1::blue1)
        .slot("white2", &Room1::white2)
        .slot("red2", &Room1::red2)
        .slot("green2", &Room1::green2)
        .slot("black2", &Room1::black2)
        .slot("yellow2", &Room1::yellow2)
        .slot("blue2", &Room1::blue2)
        .slot("count1", &Room1::count1)
        .slot("count2", &Room1::count2)
        .slot("count3", &Room1::count3)
        .slot("count4", &Room1::count4)
        .slot("count5", &Room1::count5)
        .slot("sound", &Room1::sound);
}

// A piece touches things only while it is carried.
void Room1::onDrag() {
    SceneObject& self = object();
    followPointer(self);
    setBoxCollider(self, true);
}

void Room1::onDragEnd() {
    SceneObject& self = object();
    setBoxCollider(self, false);
    for (const auto& home : kHomes)
        if (self.name() == home.name) self.setLocalPosition({home.x, home.y, 0});
}

void Room1::onContactBegin(const engine::Contact& contact) {
    SceneObject& self = object();
    SceneObject& other = contact.other();
    auto brush = [&] { return self.name() == "brush"; };
    auto touched = [&](const std::string& name) { return other.name() == name; };

    for (char letter = 'a'; letter <= 'z'; ++letter) {
        // For 'd' the distance from 'a' is 3, which gives 'D'. This relies on both alphabets being
        // contiguous, as in ASCII.
        const char capital = static_cast<char>(letter - 'a' + 'A');
        if (self.name() == std::string(1, letter) && touched(std::string(1, capital))) {
            self.hide();
            setImage(other, true);
            // A capital that has its letter makes no further contacts through this collider.
            setBoxCollider(other, false);
            sound->play();
        }
    }

    for (std::size_t k = 0; k < std::size(kPots); ++k) {
        if (!brush() || !touched(kPots[k])) continue;
        // Filled in the order of kTips, so the pot's index k is also the index of the tip to show.
        RefList<SceneObject> tips;
        for (Slot tip : kTips) tips.push_back(this->*tip);
        showOne(tips, k);
    }

    if (brush() && touched("board")) {
        // White has no row here, so a stroke with only the white tip visible changes nothing.
        for (std::size_t k = 0; k < std::size(kColours); ++k) {
            const Colour& colour = kColours[k];
            if (!(this->*colour.tip)->activeInHierarchy()) continue;
            int& counter = this->*colour.counter;
            counter = raiseCounter(counter);
            const Ref<SceneObject>& layer = this->*colour.layer;
            // The first stroke of a colour brings up its layer and clears the other counters.
            // After two red strokes count1 is 2; a blue stroke makes count5 1, shows blue2 and
            // sets count1 to 0, so the next red stroke is a first stroke again.
            if (counter == 1) {
                RefList<SceneObject> layers;
                for (const auto& c : kColours) layers.push_back(this->*c.layer);
                showOne(layers, k);
                // The current colour's counter is spared: set to 0 here, it would make each stroke
                // a first one and the layer would never pass its first step.
                for (const auto& c : kColours)
                    if (c.counter != colour.counter) this->*c.counter = 0;
            }
            // Stroke 1 sets 100 and stroke 4 the full 255; without a value from the lookup the
            // layer keeps its level.
            if (auto alpha = strokeAlpha(counter, kStrokeAlphas)) setTransparency(layer, *alpha);
        }
    }
}

}  // namespace game
