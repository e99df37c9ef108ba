/*
 * Fills a glass with one of three fruit juices and empties it at the face. Touching a fruit
 * parents the glass to it, plays a particle effect and shows that fruit's filling. The visible
 * filling is the only record of what the glass holds.
 */
#include "game/activities/eating.h"

#include "game/shared/mechanics.h"

namespace game {

namespace {
using engine::RefList;
using engine::SceneObject;
}  // namespace

void Eating::onContactBegin(const engine::Contact& contact) {
    SceneObject& self = object();
    SceneObject& other = contact.other();
    auto glass = [&] { return self.name() == "glass"; };
    auto touched = [&](const char* name) { return other.name() == name; };
    // The order fixes the indexes passed to showOne: 0 is mango, 1 grapes, 2 apple. The emitters
    // are numbered the other way round, particle3 for mango.
    const RefList<SceneObject> fillings({mango, grapes, apple});

    // Every rule is tested on every contact, in this order.
    // clang-format off
    if (glass() && touched("face"))   { mango->hide(); grapes->hide(); apple->hide(); eat->play(); }
    if (glass() && touched("mango"))  { self.setParent(&other); particle3->play(); showOne(fillings, 0); }
    if (glass() && touched("grapes")) { self.setParent(&other); particle2->play(); showOne(fillings, 1); }
    if (glass() && touched("apple"))  { self.setParent(&other); particle1->play(); showOne(fillings, 2); }
    // A glass tagged "Player" matches both face rules: it is emptied and then hidden.
    if (self.tag() == "Player" && touched("face")) { self.hide(); eat->play(); }
    // clang-format on
}

void Eating::describe(engine::ClassInfo<Eating>& c) {
    c.slot("eat", &Eating::eat)
        .slot("fried", &Eating::fried)
        .slot("apple", &Eating::apple)
        .slot("grapes", &Eating::grapes)
        .slot("mango", &Eating::mango)
        .slot("particle1", &Eating::particle1)
        .slot("particle2", &Eating::particle2)
        .slot("particle3", &Eating::particle3);
}

}  // namespace game
