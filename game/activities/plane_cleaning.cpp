/*
 * Turns repeated contacts of a cleaning tool into steps of transparency. Each contact raises the
 * tool's counter, and the new value picks a step from a five-entry table; when the lookup yields
 * nothing, the picture is left alone. The counters are fields, so strokes add up over several
 * drags.
 */
#include "game/activities/plane_cleaning.h"

#include <string>

#include "game/shared/mechanics.h"

namespace game {

namespace {

using engine::SceneObject;

// Transparency in 255ths for the counter values 1 to 5.
constexpr int kSoapUp[] = {50, 100, 150, 200, 255};
// Begins at 200 so that the first stroke already fades a fully visible picture; stroke 3 gives 100
// and stroke 5 gives 0.
constexpr int kWashDown[] = {200, 150, 100, 50, 0};
// Must equal the length of kWashDown, so that the stroke that makes a hole invisible also closes
// it.
constexpr int kLastStroke = 5;

}  // namespace

void PlaneCleaning::describe(engine::ClassInfo<PlaneCleaning>& c) {
    c.slot("bubble", &PlaneCleaning::bubble)
        .slot("dust", &PlaneCleaning::dust)
        .slot("icon", &PlaneCleaning::icon)
        .slot("btn", &PlaneCleaning::btn)
        .slot("cnt1", &PlaneCleaning::cnt1)
        .slot("cnt2", &PlaneCleaning::cnt2)
        .slot("cnt3", &PlaneCleaning::cnt3)
        .method("onbtnclick1", &PlaneCleaning::onbtnclick1)
        .method("onbtnclick2", &PlaneCleaning::onbtnclick2);
}

void PlaneCleaning::onDrag() {
    SceneObject& self = object();
    followPointer(self);
    setTransparency(self, 1);
}

// The tool stays where it was let go; its collider and body are left alone.
void PlaneCleaning::onDragEnd() { setTransparency(object(), 0); }

// A stroke counts whether or not the tool is held.
void PlaneCleaning::onContactBegin(const engine::Contact& contact) {
    SceneObject& self = object();
    SceneObject& other = contact.other();
    auto is = [&](const std::string& name) { return self.name() == name; };
    auto touched = [&](const std::string& name) { return other.name() == name; };

    if (is("spunch") && touched("plane")) {
        cnt1 = raiseCounter(cnt1);
        if (auto alpha = strokeAlpha(cnt1, kSoapUp)) setTransparency(bubble, *alpha);
    }
    if (is("shower") && touched("plane")) {
        cnt2 = raiseCounter(cnt2);
        if (auto alpha = strokeAlpha(cnt2, kWashDown)) {
            // Both pictures take their level from cnt2, whatever cnt1 has reached.
            setTransparency(bubble, *alpha);
            setTransparency(dust, *alpha);
        }
    }
    if (is("drill") && touched("hole")) {
        cnt3 = raiseCounter(cnt3);
        if (auto alpha = strokeAlpha(cnt3, kWashDown)) setTransparency(other, *alpha);
        // The reset follows the lookup, which needs the value 5 for its last step. Turning the
        // collider off keeps the finished hole from taking strokes that would count toward the
        // next one.
        if (cnt3 == kLastStroke) {
            cnt3 = 0;
            setBoxCollider(other, false);
        }
    }
}

void PlaneCleaning::onbtnclick1() {
    playState(icon, "icon");
    btn->show();
}

void PlaneCleaning::onbtnclick2() {
    playState(icon, "icon1");
    btn->hide();
}

}  // namespace game
