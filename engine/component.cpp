/*
 * Gives a component checked access to its object and passes its timed calls, routines and enable
 * changes on to the engine.
 */
#include "engine/component.h"

#include "engine/engine.h"
#include "engine/registry.h"

namespace engine {

Component::~Component() = default;

SceneObject& Component::object() const {
    if (!object_) throw MissingReference("component " + typeName() + " is on no object");
    // object_ stays readable after destruction because keepObject_ holds it, so the message can
    // name it.
    if (destroyed_) throw MissingReference(typeName() + " on '" + object_->name() + "' was destroyed");
    return *object_;
}

Ref<SceneObject> Component::objectRef() const { return Ref<SceneObject>(object().shared_from_this()); }

Engine& Component::engine() const {
    // A destroyed component passes this check, so late handlers can still reach the engine.
    if (!object_) throw MissingReference("component " + typeName() + " is on no object");
    return object_->engine();
}

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    // Taken before the flag flips: on a hidden object it is false both times, so no enable or
    // disable step is sent.
    bool wasLive = live();
    enabled_ = on;
    onEnabledChanged();
    if (inWorld()) object_->engine().enabledChanged(*this, wasLive);
}

const std::string& Component::typeName() const {
    static const std::string unknown = "Component";
    return class_ ? class_->name : unknown;
}

void Component::invoke(const std::string& method, double seconds) { engine().invoke(*this, method, seconds); }

void Component::startRoutine(Routine routine) { engine().startRoutine(*this, std::move(routine)); }

bool hasLiveDragHandler(const SceneObject& o) {
    for (auto& c : o.components())
        if (dynamic_cast<DragHandler*>(c.get()) && c->live()) return true;
    return false;
}

}  // namespace engine
