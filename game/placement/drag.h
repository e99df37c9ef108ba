#pragma once
#include "engine/component.h"
#include "engine/math.h"
#include "engine/physics.h"
#include "engine/ref.h"
#include "engine/registry.h"
#include "engine/scene_object.h"

namespace game {

class PlacementTable;
struct PlacementRule;

// The draggable figure or item of the hand-holding scenes. What it does is chosen by its object's
// exact name: figures "c1".."c12", bags, flowers, tickets, cups, sweets, the cans and "sugar";
// any other name is only moved by pointer following. Its contacts run the placement rules.
class drag : public engine::Component, public engine::DragHandler {
public:
    engine::Ref<engine::SceneObject> parent;       // drag layer of a figure
    engine::Ref<engine::SceneObject> c1parent;     // holders of the figures' hand placements
    engine::Ref<engine::SceneObject> flowertable;  // home layer of released flowers
    engine::Ref<engine::SceneObject> c2parent;
    engine::Ref<engine::SceneObject> c3parent;
    engine::Ref<engine::SceneObject> c4parent;
    engine::Ref<engine::SceneObject> c5parent;
    engine::Ref<engine::SceneObject> c6parent;
    engine::Ref<engine::SceneObject> c7parent;
    engine::Ref<engine::SceneObject> c8parent;
    engine::Ref<engine::SceneObject> c9parent;
    engine::Ref<engine::SceneObject> c10parent;
    engine::Ref<engine::SceneObject> c11parent;
    engine::Ref<engine::SceneObject> c12parent;
    engine::Ref<engine::SceneObject> tableparent;  // where a figure sits at the "table"
    engine::Ref<engine::SceneObject> layer;        // table overlay
    // The figures' hands, each with a box collider; "c1" has i1 and i1a, and so on.
    engine::Ref<engine::SceneObject> i1;
    engine::Ref<engine::SceneObject> i1a;
    engine::Ref<engine::SceneObject> i2;
    engine::Ref<engine::SceneObject> i2a;
    engine::Ref<engine::SceneObject> i3;
    engine::Ref<engine::SceneObject> i3a;
    engine::Ref<engine::SceneObject> i4;
    engine::Ref<engine::SceneObject> i4a;
    engine::Ref<engine::SceneObject> i5;
    engine::Ref<engine::SceneObject> i5a;
    engine::Ref<engine::SceneObject> i6;
    engine::Ref<engine::SceneObject> i6a;
    engine::Ref<engine::SceneObject> i7;
    engine::Ref<engine::SceneObject> i7a;
    engine::Ref<engine::SceneObject> i8;
    engine::Ref<engine::SceneObject> i8a;
    engine::Ref<engine::SceneObject> i9;
    engine::Ref<engine::SceneObject> i9a;
    engine::Ref<engine::SceneObject> i10;
    engine::Ref<engine::SceneObject> i10a;
    engine::Ref<engine::SceneObject> i11;
    engine::Ref<engine::SceneObject> i11a;
    engine::Ref<engine::SceneObject> i12;
    engine::Ref<engine::SceneObject> i12a;
    engine::Ref<engine::SceneObject> studioparent;  // where a figure sits in the "photo studio"
    engine::Ref<engine::SceneObject> blu;           // ticket animators of "btic", "rtic", "gtic"
    engine::Ref<engine::SceneObject> red;
    engine::Ref<engine::SceneObject> gren;
    engine::Ref<engine::SceneObject> bagsparent;  // drag layer of bags
    engine::Ref<engine::SceneObject> b1;          // check animator and check holder of "bag1"
    engine::Ref<engine::SceneObject> b1parent;
    engine::Ref<engine::SceneObject> b2;
    engine::Ref<engine::SceneObject> b2parent;
    engine::Ref<engine::SceneObject> b3;
    engine::Ref<engine::SceneObject> b3parent;
    engine::Ref<engine::SceneObject> b4;
    engine::Ref<engine::SceneObject> b4parent;
    engine::Ref<engine::SceneObject> chckmachine;  // the bag-check machine, with a box collider
    engine::Ref<engine::SceneObject> oksign;
    engine::Ref<engine::SceneObject> cupsparent;    // drag layer of cups
    engine::Ref<engine::SceneObject> sweetsparent;  // drag layer of sweets
    engine::Ref<engine::SceneObject> leftlayer;     // photo-studio overlays
    engine::Ref<engine::SceneObject> rightlayer;

private:
    engine::Vec3 startPosition;  // world position on the first frame: where a home return goes

public:
    engine::Ref<engine::RigidBody> RB;  // the object's own body: constraints go through it

    static void describe(engine::ClassInfo<drag>& c);

    void onStart() override;
    void onDrag() override;
    void onDragEnd() override;
    void onContactBegin(const engine::Contact& contact) override;

    // The contact handler's work against a given rule table (the benchmark compares table sizes).
    void place(const PlacementTable& rules, const engine::SceneObject& other);

private:
    void carryFigure(int n);
    void carryBag();
    void carryFlower();
    void carryTicket(int n);
    void carryCup();
    void carrySweet(int n);
    void goHome();
    void runRule(const PlacementRule& rule);

    void scrptru();
    void signtru();
    void drgtru();
};

}  // namespace game
