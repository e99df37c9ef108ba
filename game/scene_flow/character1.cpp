#include "game/scene_flow/character1.h"

#include <string>

#include "engine/engine.h"
#include "engine/media.h"
#include "engine/ui.h"
#include "game/scene_flow/static_variable.h"
#include "game/shared/mechanics.h"

namespace game {

namespace {

using engine::Ref;
using engine::RefList;
using engine::SceneObject;
using engine::Constraints::FreezeAll;
using engine::Constraints::FreezeRotation;
using Slot = Ref<SceneObject> Character1::*;

constexpr WorldBox kWorldBox{-9, 9, -3.4f, 3.5f};
// Also the number of entries `chair` must have at least, since the loops index it from 0 to 15.
constexpr std::size_t kChairs = 16;  // "chair1" to "chair16", entries of `chair`
constexpr float kCarryScale = 0.8f;

// Holds a pointer to a member rather than an object, so the table can be constexpr and is applied
// to the current figure with this->*.
struct HoverBoard {
    const char* name;
    Slot holder;
};
constexpr HoverBoard kHoverBoards[] = {
    {"hover board1", &Character1::hover1},
    {"hover board2", &Character1::hover2},
    {"hover board3", &Character1::hover3},
};

// A piece that is a chair or a bed depending on which look the scene shows.
struct ChairOrBed {
    const char* name;
    // Zero-based, so "Chair2" has entry 1, the same holder that "chair2" reaches in the numbered
    // chair loop.
    std::size_t entry;  // in `chair`
    Slot chairLook;
    Slot bedLook;
};
constexpr ChairOrBed kChairOrBeds[] = {
    {"Chair2", 1, &Character1::CHAIR, &Character1::BED},
    {"Chair3", 2, &Character1::CHAIR1, &Character1::BED1},
    {"Chair4", 3, &Character1::CHAIR2, &Character1::BED2},
};

constexpr const char* kPassThroughTags[] = {"Finish", "bubble", "bubble1", "eat", "item", "Player", "col"};
// Without the two bubble tags of the list above. A figure named "baby" that is tagged "Player" is
// tested against both lists, so it still matches bubbles through the first.
constexpr const char* kBabyPassThroughTags[] = {"Finish", "col", "eat", "item", "Player"};

// The order must match the faces list built in OnbtnClick, because the index found here picks the
// object to show.
constexpr const char* kFaces[] = {"normal", "smile", "shock", "angry", "sad"};

// Ties one category button to its grid, press counter, panel and icon button. A new row also needs
// a grid at the same index in the grids list of OnbtnClick.
struct Category {
    const char* button;
    Slot grid;
    int Character1::*counter;
    Slot panel;
    Slot iconButton;
};
constexpr Category kCategories[] = {
    {"boys", &Character1::boygrid, &Character1::count1, &Character1::item1, &Character1::icon1},
    {"girls", &Character1::girlgrid, &Character1::count2, &Character1::item2, &Character1::icon2},
    {"baby boy", &Character1::baby1grid, &Character1::count3, &Character1::item3, &Character1::icon3},
    {"baby girl", &Character1::baby2grid, &Character1::count4, &Character1::item4, &Character1::icon4},
};

}  // namespace

// The three timed load targets are passed to invoke by these strings, so the names must agree with
// the ones used in onContactBegin.
void Character1::describe(engine::ClassInfo<Character1>& c) {
    c.slot("rb", &Character1::rb)
        .slot("Parent", &Character1::Parent)
        .slot("Parent1", &Character1::Parent1)
        .slot("sitting", &Character1::sitting)
        .slot("stand", &Character1::stand)
        .slot("icon", &Character1::icon)
        .slot("normal", &Character1::normal)
        .slot("smile", &Character1::smile)
        .slot("shock", &Character1::shock)
        .slot("angry", &Character1::angry)
        .slot("sad", &Character1::sad)
        .slot("boygrid", &Character1::boygrid)
        .slot("girlgrid", &Character1::girlgrid)
        .slot("baby1grid", &Character1::baby1grid)
        .slot("baby2grid", &Character1::baby2grid)
        .slot("main", &Character1::main)
        .slot("back", &Character1::back)
        .slot("stair", &Character1::stair)
        .slot("liftani", &Character1::liftani)
        .slot("bg", &Character1::bg)
        .slot("item1", &Character1::item1)
        .slot("item2", &Character1::item2)
        .slot("item3", &Character1::item3)
        .slot("item4", &Character1::item4)
        .slot("icon1", &Character1::icon1)
        .slot("icon2", &Character1::icon2)
        .slot("icon3", &Character1::icon3)
        .slot("icon4", &Character1::icon4)
        .slot("scaner", &Character1::scaner)
        .slot("lines", &Character1::lines)
        .slot("flyingscene", &Character1::flyingscene)
        .slot("flyingch", &Character1::flyingch)
        .slot("studio", &Character1::studio)
        .slot("photo", &Character1::photo)
        .slot("hover1", &Character1::hover1)
        .slot("hover2", &Character1::hover2)
        .slot("hover3", &Character1::hover3)
        .slot("BED", &Character1::BED)
        .slot("CHAIR", &Character1::CHAIR)
        .slot("BED1", &Character1::BED1)
        .slot("CHAIR1", &Character1::CHAIR1)
        .slot("BED2", &Character1::BED2)
        .slot("CHAIR2", &Character1::CHAIR2)
        .slot("chair", &Character1::chair)
        .slot("count", &Character1::count)
        .slot("count1", &Character1::count1)
        .slot("count2", &Character1::count2)
        .slot("count3", &Character1::count3)
        .slot("count4", &Character1::count4)
        .slot("count5", &Character1::count5)
        .method("OnbtnClick", &Character1::OnbtnClick)
        .method("OutDoorSceneGetTrue", &Character1::OutDoorSceneGetTrue)
        .method("SceneGetTRue", &Character1::SceneGetTRue)
        .method("SceneGetTRue1", &Character1::SceneGetTRue1);
}

void Character1::onDrag() {
    // Carries the figure under Parent1, a different parent from the one onDragEnd restores. The
    // scale is set after the parent because it is relative to it.
    SceneObject& self = object();
    followPointer(self);
    setBoxCollider(self, false);
    setGravityScale(self, 0);
    self.setParent(Parent1);
    self.setLocalScale(kCarryScale);
    clampToBox(self, kWorldBox);
    self.setLocalRotation(0);
    setBodyType(self, engine::BodyType::Dynamic);
    self.moveToLastChild();
    // Lifts the FreezeAll left by a chair, board, studio or scanner, while still keeping the
    // figure from turning.
    rb->setConstraints(FreezeRotation);

    // A chair may have left the sitting look on, so every drag goes back to standing.
    sitting->hide();
    stand->show();

    // count5 is not cleared, so the "main" toggle keeps its place across a drag.
    count = count1 = count2 = count3 = count4 = 0;

    // Holders are opened by looking at what they contain now, so one that still holds another
    // figure stays as it is.
    for (std::size_t i = 0; i < kChairs; ++i)
        if (holdsNone(chair[i])) setBoxCollider(chair[i], true);
    if (holdsNone(studio)) {
        setBoxCollider(studio, true);
        photo->hide();
    }
    for (const auto& board : kHoverBoards)
        if (holdsNone(this->*board.holder)) setBoxCollider(this->*board.holder, true);
    if (holdsNone(scaner)) setBoxCollider(scaner, true);

    // One visible panel is enough to close all four, which saves tracking which category was open.
    // The icon buttons come back on because opening a category switches off the other three.
    if (item1->activeInHierarchy() || item2->activeInHierarchy() || item3->activeInHierarchy() ||
        item4->activeInHierarchy()) {
        playState(boygrid, "grid2");
        playState(girlgrid, "grid2");
        playState(baby1grid, "grid2");
        playState(baby2grid, "grid2");
        playState(bg, "bg2");
        back->hide();
        for (const auto& category : kCategories) setButton(this->*category.iconButton, true);
        count1 = count2 = count3 = count4 = 0;
        item2->hide();
        item1->hide();
        item3->hide();
        item4->hide();
    }
}

void Character1::onDragEnd() {
    // Collider and gravity return before the figure goes back under Parent; contact rules may then
    // give it another parent.
    SceneObject& self = object();
    setBoxCollider(self, true);
    setGravityScale(self, 1);
    self.setParent(Parent);
}

void Character1::onContactBegin(const engine::Contact& contact) {
    SceneObject& self = object();
    SceneObject& other = contact.other();
    auto player = [&] { return self.tag() == "Player"; };
    auto baby = [&] { return self.name() == "baby"; };
    auto touched = [&](const std::string& name) { return other.name() == name; };
    auto touchedTag = [&](const std::string& tag) { return other.tag() == tag; };

    auto handOver = [&] {
        StaticVariable::characterName.set(self.name(), engine());
        engine().log().info(self.name());
    };
    auto escalator = [&](const char* loadTarget) {
        handOver();
        setAnimator(liftani, true);
        self.setParent(liftani);
        setAnimator(stair, true);
        self.setLocalPosition({0, 0, 0});
        self.setLocalScale(kCarryScale);
        rb->setConstraints(FreezeRotation);
        invoke(loadTarget, 3);
    };
    auto scan = [&](float y) {
        self.setParent(scaner);
        self.setLocalPosition({0, y, 0});
        rb->setConstraints(FreezeAll);
        playState(lines, "scan");
        holderGuard(scaner);
    };
    auto seat = [&](const Ref<SceneObject>& holder) {
        self.setParent(holder);
        self.setLocalPosition({0, 0, 0});
        self.setLocalScale(kCarryScale);
        sitting->show();
        stand->hide();
        rb->setConstraints(FreezeAll);
        setBoxCollider(self, false);
        holderGuard(holder);
    };
    auto pose = [&](const Ref<SceneObject>& holder, engine::Vec3 at) {
        self.setParent(holder);
        self.setLocalPosition(at);
        self.setLocalScale(kCarryScale);
        rb->setConstraints(FreezeAll);
        setBoxCollider(self, false);
    };
    auto photograph = [&](engine::Vec3 at) {
        pose(studio, at);
        if (holderGuard(studio)) photo->show();
    };
    auto ride = [&](const Ref<SceneObject>& board, float y) {
        pose(board, {0, y, 0});
        holderGuard(board);
    };
    auto chairOrBed = [&](const ChairOrBed& piece) {
        const Ref<SceneObject>& holder = chair[piece.entry];
        self.setParent(holder);
        rb->setConstraints(FreezeAll);
        setBoxCollider(self, false);
        if ((this->*piece.chairLook)->activeInHierarchy()) {
            sitting->show();
            stand->hide();
            self.setLocalPosition({0, 0, 0});
            self.setLocalScale(kCarryScale);
        }
        if ((this->*piece.bedLook)->activeInHierarchy()) {
            sitting->hide();
            stand->show();
            lieOnBed(self, {80, -37, 0});
        }
        holderGuard(holder);
    };
    auto fly = [&] {
        flyingscene->show();
        flyingch->show();
        handOver();
        invoke("OutDoorSceneGetTrue", 30);
    };

    // Every rule is tested on every contact, in this order; a "baby" rule follows its
    // "Player" twin so that its offsets win for a "baby" tagged "Player".
    // clang-format off
    if (player() && touched("character up")) escalator("SceneGetTRue");
    if (player() && touched("character up1")) escalator("SceneGetTRue1");
    if (player() && touched("stand")) scan(-60);
    if (baby() && touched("stand")) scan(-107);
    for (std::size_t n = 1; n <= kChairs; ++n)
        if (player() && touched("chair" + std::to_string(n))) seat(chair[n - 1]);
    if (player() && touched("studio")) photograph({-18, -36, 0});
    if (baby() && touched("studio")) photograph({-33, -98, 0});
    for (const auto& board : kHoverBoards)
        if (player() && touched(board.name)) ride(this->*board.holder, 116);
    for (const auto& board : kHoverBoards)
        if (baby() && touched(board.name)) ride(this->*board.holder, 49);
    if (player() && touched("jump")) fly();
    for (const auto& piece : kChairOrBeds)
        if (player() && touched(piece.name)) chairOrBed(piece);
    for (const char* tag : kPassThroughTags)
        if (player() && touchedTag(tag)) passThrough(self, other);
    for (const char* tag : kBabyPassThroughTags)
        if (baby() && touchedTag(tag)) passThrough(self, other);
    if (baby() && touched("jump")) passThrough(self, other);
    // clang-format on
}

// Tests each group of buttons in turn against the current selection. The counters act as two-step
// toggles: 1 opens, 2 closes and returns to 0.
void Character1::OnbtnClick() {
    if (selectedIs(*this, "Button")) {
        count = raiseCounter(count);
        if (count == 1) {
            playState(icon, "icon");
            icon->show();
        }
        if (count == 2) {
            playState(icon, "icon1");
            count = 0;
        }
    }

    // Built in the same order as kFaces, so index k means the same face in both.
    const RefList<SceneObject> faces({normal, smile, shock, angry, sad});
    for (std::size_t k = 0; k < std::size(kFaces); ++k)
        if (selectedIs(*this, kFaces[k])) showOne(faces, k);

    // Same order as kCategories; swapping entries in one list alone would show another category's
    // grid.
    const RefList<SceneObject> grids({boygrid, girlgrid, baby1grid, baby2grid});
    for (std::size_t k = 0; k < std::size(kCategories); ++k) {
        const Category& category = kCategories[k];
        if (!selectedIs(*this, category.button)) continue;
        showOne(grids, k);
        int& counter = this->*category.counter;
        // A reference to the member, so raising it or setting it to 0 changes the figure's own
        // counter. Pressing "boys" twice takes count1 from 0 to 1, opening the panel, then to 2,
        // closing it and ending at 0.
        counter = raiseCounter(counter);
        // Clears the other three counters, so whichever of them is pressed next counts as a first
        // press.
        for (const auto& c : kCategories)
            if (c.counter != category.counter) this->*c.counter = 0;
        if (counter == 1) {
            playState(this->*category.grid, "grid1");
            playState(bg, "bg1");
            // The pressed category keeps its own icon button on, since its second press is what
            // closes the panel.
            for (const auto& c : kCategories)
                if (c.iconButton != category.iconButton) setButton(this->*c.iconButton, false);
            back->show();
            (this->*category.panel)->show();
        }
        if (counter == 2) {
            playState(this->*category.grid, "grid2");
            playState(bg, "bg2");
            for (const auto& c : kCategories) setButton(this->*c.iconButton, true);
            counter = 0;
            (this->*category.panel)->hide();
        }
    }

    // Plays "main1" on odd presses and "main2" on even ones, independent of the category counters.
    if (selectedIs(*this, "main")) {
        count5 = raiseCounter(count5);
        if (count5 == 1) playState(main, "main1");
        if (count5 == 2) {
            playState(main, "main2");
            count5 = 0;
        }
    }

    if (selectedIs(*this, "back")) {
        back->hide();
        playState(baby2grid, "grid2");
        playState(baby1grid, "grid2");
        playState(girlgrid, "grid2");
        playState(boygrid, "grid2");
        playState(bg, "bg2");
        setButton(icon2, true);
        setButton(icon3, true);
        setButton(icon4, true);
        setButton(icon1, true);
        // With the counters at 0, the next press of any category opens it instead of counting as a
        // closing press.
        count1 = count2 = count3 = count4 = 0;
    }
}

// These three run only through invoke, after the delay given by escalator or fly.
void Character1::OutDoorSceneGetTrue() { engine().loadScene("Outdoor"); }
void Character1::SceneGetTRue() { engine().loadScene("First Floor"); }
void Character1::SceneGetTRue1() { engine().loadScene("Enterance"); }

}  // namespace game
