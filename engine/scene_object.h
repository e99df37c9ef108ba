#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/math.h"
#include "engine/ref.h"

namespace engine {

class Engine;
class Component;

// A node of the scene: name, tag, active flag, parent and ordered children, a transform
// (local position, rotation about z in degrees, local scale) and its components.
class SceneObject : public std::enable_shared_from_this<SceneObject> {
public:
    SceneObject(Engine& engine, std::string name);
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const std::string& name() const { return name_; }
    const std::string& tag() const { return tag_; }
    void setName(std::string n) { name_ = std::move(n); }
    void setTag(std::string t) { tag_ = std::move(t); }
    std::uint64_t id() const { return id_; }

    // Showing and hiding. Hiding an object hides its children too.
    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool on);
    void show() { setActive(true); }
    void hide() { setActive(false); }

    // Hierarchy. A new parent keeps the world position, rotation and scale.
    SceneObject* parent() const { return parent_; }
    Ref<SceneObject> parentRef() const;
    void setParent(SceneObject* newParent, bool keepWorldPose = true);
    void setParent(const Ref<SceneObject>& newParent) { setParent(&newParent.get()); }
    std::size_t childCount() const { return children_.size(); }
    Ref<SceneObject> child(std::size_t index) const;
    const std::vector<std::shared_ptr<SceneObject>>& children() const { return children_; }
    void moveToLastChild();
    bool isAncestorOf(const SceneObject& o) const;

    // Transform.
    Vec3 localPosition() const { return localPos_; }
    float localRotation() const { return localRot_; }
    Vec3 localScale() const { return localScale_; }
    void setLocalPosition(Vec3 p);
    void setLocalRotation(float degrees);
    void setLocalScale(Vec3 s);
    void setLocalScale(float s) { setLocalScale(Vec3{s, s, s}); }
    Affine worldMatrix() const;
    Vec3 worldPosition() const { return worldMatrix().position(); }
    float worldRotation() const;
    Vec3 worldScale() const;
    void setWorldPosition(Vec3 p);
    void setWorldRotation(float degrees);
    // Bumped whenever this object's own transform or its parent changes.
    std::uint64_t transformVersion() const { return transformVersion_; }

    // Components, in the order they were added.
    const std::vector<std::shared_ptr<Component>>& components() const { return components_; }
    template <class T>
    Ref<T> getComponent() const {
        for (const auto& c : components_)
            if (auto t = std::dynamic_pointer_cast<T>(c)) return Ref<T>(t);
        return Ref<T>().labelled(componentLabel(typeid(T)));
    }
    template <class T>
    bool hasComponent() const {
        return !getComponent<T>().empty();
    }
    template <class T, class... Args>
    T& addComponent(Args&&... args);
    void attach(std::shared_ptr<Component> c);

    // UI rectangle in screen pixels, for objects that take part in the UI.
    std::optional<Rect> rect;

    bool keepOnLoad() const { return keepOnLoad_; }
    void setKeepOnLoad(bool k);

    bool destroyed() const { return destroyed_; }
    // Whether the object belongs to the engine's scene (false while a loader builds it off-line).
    bool inWorld() const { return inWorld_; }
    Engine& engine() const { return *engine_; }

    // Full path of names from the root, for messages.
    std::string path() const;

private:
    friend class Engine;
    friend class Physics;
    std::string componentLabel(std::type_index type) const;
    void applyActiveChange(bool wasActive);
    // After its own flag or its parent changed: its and its subtree's activeness in the hierarchy.
    void refreshActiveInHierarchy();
    // A setter changed its transform, parent or active flag: the physics world syncs its subtree.
    void markForPhysics();
    void transformChanged() {
        ++transformVersion_;
        markForPhysics();
    }
    // The physics world's write-back of a body's pose, which it has synced already.
    void setPoseFromPhysics(const Vec3* position, const float* degrees);
    void countPhysicsRecords(int delta);  // here and in every ancestor

    // What the physics world reads after every step comes first, together.
    SceneObject* parent_ = nullptr;
    Vec3 localPos_;
    float localRot_ = 0;
    Vec3 localScale_{1, 1, 1};
    std::uint64_t transformVersion_ = 0;
    // Kept by the physics world: its records (bodies, colliders) on this object and below it, those
    // on this object, the bodies among them, and whether a setter marked it since the last step.
    std::uint32_t physicsBelow_ = 0;
    std::uint32_t physicsHere_ = 0;
    std::uint32_t bodiesHere_ = 0;
    bool physicsMarked_ = false;
    bool active_ = true;
    bool activeInHierarchy_ = true;  // kept up to date by every change of a flag or parent
    bool destroyed_ = false;
    bool inWorld_ = false;
    bool keepOnLoad_ = false;
    Engine* engine_;
    std::uint64_t id_;
    std::string name_;
    std::string tag_ = "Untagged";
    std::vector<std::shared_ptr<SceneObject>> children_;
    std::vector<std::shared_ptr<Component>> components_;
};

}  // namespace engine
