// The order of a placement rule's steps, family by family, as the objects that the steps change
// see it while the rule runs.
#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

#include "drag_fixture.h"

namespace drag_test {
namespace {

// A component that reports every switch of its own on/off flag: the collider off and drag off
// steps, which the rule's later steps would otherwise hide.
template <class Base>
class Reporting : public Base {
public:
    std::function<void(bool on)> switched;
    static void describe(engine::ClassInfo<Reporting>&) {}  // a drag gets drag's own, see below

    void onEnabledChanged() override {
        Base::onEnabledChanged();
        if (switched) switched(this->enabled());
    }
};
using ReportingBox = Reporting<BoxCollider>;
using ReportingDrag = Reporting<drag>;

// Reports that its object was shown: the overlay steps.
class ShowReport : public engine::Component {
public:
    std::function<void()> shown;
    void onEnable() override {
        if (shown) shown();
    }
};

// A reporting `drag` answers to drag's slots and timed calls, by name, like drag itself.
void registerReportingDrag(engine::Registry& r) {
    r.add<ReportingDrag>("ReportingDrag");
    // The registry owns its entries and hands them out read-only; this one is filled once, here.
    engine::ClassInfo<drag> asDrag(const_cast<engine::ClassEntry&>(*r.find("ReportingDrag")));
    drag::describe(asDrag);
}

// A rule of each family and its steps as they show. The collider, the `drag` component and the
// overlays report their own switches; every other step shows in the object's state at the next
// report (or after the rule), and steps that first show together are listed in the order of
// `watchQuietSteps`. Where two of those must keep their order (the pose after the new parent),
// the pose that the rule leaves shows it (placement_rules_test.cpp).
struct FamilyRule {
    const char* family;
    const char* own;
    const char* target;
    std::vector<std::string> steps;
};
// clang-format off
const FamilyRule kRules[] = {
    {"flowers into hands", "f1", "i5",
     {"body kinematic", "collider off", "drag off", "new parent", "local position", "local rotation", "freeze all", "zero gravity", "timed call"}},
    {"seating at the table", "c5", "table",
     {"show layer", "new parent"}},
    {"seating in the photo studio", "c5", "photo studio",
     {"new parent", "show leftlayer", "show rightlayer"}},
    {"tickets into hands", "btic", "i5a",
     {"body kinematic", "drag off", "collider off", "new parent", "local position", "local rotation", "freeze all", "zero gravity", "timed call"}},
    {"bags into hands", "bag2", "i5",
     {"new parent", "local position", "local rotation", "drag off", "body kinematic", "freeze all", "zero gravity", "timed call"}},
    {"bag check", "bag1", "machine",
     {"new parent", "check state", "local position", "collider off", "drag off", "freeze all", "zero gravity", "timed call"}},
    {"cups into hands", "cup3", "i5a",
     {"new parent", "local position", "local rotation", "collider off", "body kinematic", "drag off", "timed call"}},
    {"sweets into hands", "d1", "i5",
     {"collider off", "new parent", "local position", "local rotation", "local scale", "body kinematic", "drag off", "timed call"}},
};
// clang-format on

class PlacementSteps : public DragFixture {
protected:
    std::vector<std::string> steps;  // in the order they showed
    std::vector<std::pair<std::string, std::function<bool()>>> quiet;

    // Steps that show only in the object's state, in the order they are listed when they first
    // show together.
    void watchQuietSteps(SceneObject& o) {
        const SceneObject* parent = o.parent();
        const Vec3 position = o.worldPosition(), scale = o.worldScale();
        const float rotation = o.worldRotation();
        const std::size_t calls = eng->pendingTimedCalls(), states = animator("b1").history().size();
        auto moved = [](Vec3 a, Vec3 b) { return std::abs(a.x - b.x) + std::abs(a.y - b.y) > 1e-3f; };
        quiet = {
            {"new parent", [&o, parent] { return o.parent() != parent; }},
            {"check state", [this, states] { return animator("b1").history().size() > states; }},
            {"local position", [&o, position, moved] { return moved(o.worldPosition(), position); }},
            {"local rotation", [&o, rotation] { return std::abs(o.worldRotation() - rotation) > 1e-3f; }},
            {"local scale", [&o, scale, moved] { return moved(o.worldScale(), scale); }},
            {"body kinematic", [&o] { return body(o).bodyType() == engine::BodyType::Kinematic; }},
            {"freeze all", [&o] { return body(o).constraints() == engine::Constraints::FreezeAll; }},
            {"zero gravity", [&o] { return body(o).gravityScale() == 0; }},
            {"timed call", [this, calls] { return eng->pendingTimedCalls() > calls; }},
        };
    }
    void catchUp() {
        for (const auto& [name, done] : quiet)
            if (std::find(steps.begin(), steps.end(), name) == steps.end() && done()) steps.push_back(name);
    }
    void note(const std::string& step) {
        catchUp();
        steps.push_back(step);
    }
};

TEST_F(PlacementSteps, EachFamilyRunsItsStepsInItsOwnOrder) {
    for (const FamilyRule& rule : kRules) {
        SCOPED_TRACE(std::string(rule.family) + ": \"" + rule.own + "\" touching \"" + rule.target + "\"");
        build();
        registerReportingDrag(*registry);
        SceneObject& o = item<ReportingBox, ReportingDrag>(rule.own);
        o.setLocalRotation(12);
        o.setLocalScale(1.3f);  // so that the sweet's scale step shows
        steps.clear();
        watchQuietSteps(o);
        o.getComponent<ReportingBox>()->switched = [this](bool on) { note(on ? "collider on" : "collider off"); };
        o.getComponent<ReportingDrag>()->switched = [this](bool on) { note(on ? "drag on" : "drag off"); };
        for (const char* overlay : {"layer", "leftlayer", "rightlayer"})
            at(overlay).addComponent<ShowReport>().shown = [this, overlay] { note(std::string("show ") + overlay); };

        touch(o, rule.target);
        catchUp();

        EXPECT_EQ(steps, rule.steps);
        EXPECT_EQ(errors(), 0u) << lastLine();
    }
}

}  // namespace
}  // namespace drag_test
