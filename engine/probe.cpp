#include "engine/probe.h"

#include <cstdio>

#include "engine/engine.h"
#include "engine/camera.h"
#include "engine/physics.h"
#include "engine/registry.h"

namespace engine {

namespace {

// A pointer-following drag lands on float round trips (2.9999998); two decimals read cleanly.
std::string position(Vec3 p) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%.2f, %.2f)", static_cast<double>(p.x), static_cast<double>(p.y));
    return buf;
}

}  // namespace

std::string Probe::name() const { return label.empty() ? object().name() : label; }

void Probe::say(const std::string& text) const { engine().log().info(text); }

void Probe::Ping() { say("ping " + name()); }

void Probe::ReadTarget() {
    // Two steps, so a run shows that the step before a missing reference stays done.
    say("read " + name());
    say("target of " + name() + " is " + target->name());
}

void Probe::Load() {
    engine().loadScene(scene);
    // The scene named here is still the old one: the load waits until this handler has returned.
    say("load " + scene + " from " + engine().sceneName());
}

void Probe::Hide() { object().hide(); }

void Probe::onStart() {
    if (!timedMethod.empty()) invoke(timedMethod, delay);
}

void Probe::onContactBegin(const Contact& contact) {
    say("contact " + object().name() + " " + contact.other().name());
    if (!loadOnContact.empty()) {
        engine().loadScene(loadOnContact);
        loadOnContact.clear();
    }
}

void Probe::onDragBegin() { say("drag begin " + name()); }

void Probe::onDrag() {
    if (!follow) return;
    Vec3 p = engine().mainCamera()->screenToWorld(engine().pointerPosition(), 0);
    object().setWorldPosition({p.x, p.y, object().worldPosition().z});
    // Gravity keeps pulling a held body; without this it would leave the hand already falling fast.
    if (auto body = getComponent<RigidBody>(); !body.empty()) body->setVelocity({0, 0});
}

void Probe::onDragEnd() { say("drag end " + name() + " at " + position(object().worldPosition())); }

void Probe::describe(ClassInfo<Probe>& c) {
    c.slot("label", &Probe::label)
        .slot("target", &Probe::target)
        .slot("timedMethod", &Probe::timedMethod)
        .slot("delay", &Probe::delay)
        .slot("scene", &Probe::scene)
        .slot("loadOnContact", &Probe::loadOnContact)
        .slot("follow", &Probe::follow)
        .method("Ping", &Probe::Ping)
        .method("ReadTarget", &Probe::ReadTarget)
        .method("Load", &Probe::Load)
        .method("Hide", &Probe::Hide);
}

void registerProbe(Registry& r) {
    if (!r.find("Probe")) r.add<Probe>("Probe");
}

}  // namespace engine
