#pragma once
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <string>
#include <vector>

#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/scene_object.h"

namespace engine {

class Engine;
class Collider;
struct ClassEntry;

// What a contact-begin callback is told: the other party and the two colliders.
struct Contact {
    Ref<SceneObject> otherObject;
    Collider* ownCollider = nullptr;
    Collider* otherCollider = nullptr;
    SceneObject& other() const { return otherObject.get(); }
};

// The base of every component. The engine calls the virtual steps at fixed moments.
class Component : public std::enable_shared_from_this<Component> {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    SceneObject& object() const;
    Ref<SceneObject> objectRef() const;
    Engine& engine() const;
    template <class T>
    Ref<T> getComponent() const {
        return object().getComponent<T>();
    }

    // The enabled flag ("switched on/off"); switching does not hide the object.
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    // Enabled, on an active object, not destroyed: what per-frame steps and drag events need.
    bool live() const { return enabled_ && inWorld() && object_->activeInHierarchy(); }
    bool destroyed() const { return destroyed_; }
    // On an object that belongs to the engine's scene.
    bool inWorld() const { return !destroyed_ && object_ && object_->inWorld(); }

    // The registered class name ("Character", "Animator").
    const std::string& typeName() const;
    const ClassEntry* classEntry() const { return class_; }

    // Timed call of one of this component's registered methods after `seconds` of scene time.
    void invoke(const std::string& method, double seconds);
    // Starts a routine: its first step runs at once.
    void startRoutine(Routine routine);

    // Life-cycle steps.
    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void onStart() {}
    virtual void onUpdate() {}
    virtual void onContactBegin(const Contact&) {}
    // Called when the enabled flag changes, before onEnable/onDisable (engine components use it).
    virtual void onEnabledChanged() {}

private:
    friend class Engine;
    friend class SceneObject;
    friend class Registry;
    static constexpr std::size_t kNoSlot = static_cast<std::size_t>(-1);
    SceneObject* object_ = nullptr;
    std::shared_ptr<SceneObject> keepObject_;  // set once destroyed (see Engine::release)
    const ClassEntry* class_ = nullptr;
    bool enabled_ = true;
    bool destroyed_ = false;
    bool created_ = false;                 // creation step has run
    bool started_ = false;                 // first-frame step has run
    bool enableSent_ = false;              // last enable/disable step sent was enable
    bool hasFrameStep_ = true;             // whether its class declares onUpdate (true when it cannot tell)
    std::size_t frameSlot_ = kNoSlot;      // its place in the engine's list of frame steps
    std::vector<std::uint64_t> routines_;  // its routines that have not ended
};

namespace detail {
// Whether T declares its own frame step. A step it keeps out of reach (private) counts as one.
template <class T>
constexpr bool declaresFrameStep() {
    if constexpr (requires { &T::onUpdate; })
        return !std::is_same_v<decltype(&T::onUpdate), void (Component::*)()>;
    else
        return true;
}
}  // namespace detail

// The drag-event interface: a component that implements it receives the drag events of its object.
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void onDragBegin() {}
    virtual void onDrag() {}
    virtual void onDragEnd() {}
};

// Whether a live component of the object takes its drag events: what a pointer can drag.
bool hasLiveDragHandler(const SceneObject& o);

template <class T, class... Args>
T& SceneObject::addComponent(Args&&... args) {
    auto c = std::make_shared<T>(std::forward<Args>(args)...);
    c->hasFrameStep_ = detail::declaresFrameStep<T>();
    T& ref = *c;
    attach(std::move(c));
    return ref;
}

}  // namespace engine
