#pragma once
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <variant>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"

namespace engine {

class AudioClip;

// A UI binding: "call this method of this component", resolved by name when it fires.
struct Binding {
    Ref<Component> target;
    std::string method;
};

enum class SlotKind {
    Int,
    Float,
    Bool,
    String,
    Vec2,
    Vec3,
    Color,
    Object,
    ObjectList,
    Component,
    ComponentList,
    Clip,
    ClipList,
    Bindings
};

using ObjectPtr = std::shared_ptr<SceneObject>;
using ComponentPtr = std::shared_ptr<Component>;
using ClipPtr = std::shared_ptr<AudioClip>;
using SlotValue =
    std::variant<int, float, bool, std::string, Vec2, Vec3, Color, ObjectPtr, std::vector<ObjectPtr>, ComponentPtr,
                 std::vector<ComponentPtr>, ClipPtr, std::vector<ClipPtr>, std::vector<Binding>>;

// Thrown by a slot setter when a value does not fit the slot (a component of the wrong type).
class SlotError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct SlotInfo {
    std::string name;
    SlotKind kind;
    std::type_index componentType = typeid(Component);  // for Component and ComponentList slots
    std::function<void(Component&, SlotValue)> set;
    std::function<void(Component&)> label;  // names the references of a fresh component for fault lines
};

struct ClassEntry {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::shared_ptr<Component>()> make;
    bool frameStep = true;  // whether the class declares its own onUpdate
    std::vector<SlotInfo> slots;
    std::map<std::string, std::function<void(Component&)>> methods;

    const SlotInfo* findSlot(std::string_view n) const;
    const std::function<void(Component&)>* findMethod(const std::string& n) const;
};

// The class registry: component classes by name, their slots by field name, their methods by exact name.
class Registry {
public:
    static Registry& global();

    template <class T>
    void add(const std::string& name);

    const ClassEntry* find(const std::string& name) const;
    const ClassEntry* find(std::type_index type) const;
    std::string nameOf(std::type_index type) const;

private:
    std::map<std::string, std::unique_ptr<ClassEntry>> byName_;
    std::map<std::type_index, ClassEntry*> byType_;
};

namespace detail {
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using type = T;
};
template <class T>
struct IsRefList : std::false_type {};
template <class T>
struct IsRefList<RefList<T>> : std::true_type {
    using type = T;
};

// A slot's value type: the field's own, or the value a watched field (a collider's size) holds.
template <class F>
struct SlotValueOf {
    using type = F;
};
template <class F>
requires requires { typename F::Value; }
struct SlotValueOf<F> {
    using type = typename F::Value;
};

template <class C>
std::shared_ptr<C> castOrThrow(const ComponentPtr& p) {
    if (!p) return nullptr;
    auto c = std::dynamic_pointer_cast<C>(p);
    if (!c) throw SlotError("names a component of type '" + p->typeName() + "', not the type this slot takes");
    return c;
}

// What a reference slot to U is: its kind for one reference and for a list, the pointer each
// reference arrives as in a SlotValue, and that pointer as a U.
template <class U>
struct RefTarget {
    static constexpr SlotKind one = SlotKind::Component, list = SlotKind::ComponentList;
    using Ptr = ComponentPtr;
    static std::type_index componentType() { return typeid(U); }
    static std::shared_ptr<U> cast(const Ptr& p) { return castOrThrow<U>(p); }
};
template <>
struct RefTarget<SceneObject> {
    static constexpr SlotKind one = SlotKind::Object, list = SlotKind::ObjectList;
    using Ptr = ObjectPtr;
    static std::type_index componentType() { return typeid(Component); }
    static const Ptr& cast(const Ptr& p) { return p; }
};
template <>
struct RefTarget<AudioClip> {
    static constexpr SlotKind one = SlotKind::Clip, list = SlotKind::ClipList;
    using Ptr = ClipPtr;
    static std::type_index componentType() { return typeid(Component); }
    static const Ptr& cast(const Ptr& p) { return p; }
};
}  // namespace detail

// Describes one class: `c.slot("grid", &Character::grid).method("GetTrue", &Character::GetTrue);`
template <class T>
class ClassInfo {
public:
    explicit ClassInfo(ClassEntry& e) : e_(e) {}

    // The member may be declared on a base class of T (a collider's offset).
    template <class F, class C>
    ClassInfo& slot(const std::string& name, F C::*member);
    ClassInfo& method(const std::string& name, void (T::*fn)()) {
        e_.methods[name] = [fn](Component& c) { (static_cast<T&>(c).*fn)(); };
        return *this;
    }

private:
    ClassEntry& e_;
};

template <class T>
template <class F, class C>
ClassInfo<T>& ClassInfo<T>::slot(const std::string& name, F C::*member) {
    static_assert(std::is_base_of_v<C, T>, "slot member must belong to the class or a base");
    using V = typename detail::SlotValueOf<F>::type;
    SlotInfo s{name, SlotKind::Int, typeid(Component), {}, {}};
    auto field = [member](Component& c) -> F& { return static_cast<T&>(c).*member; };
    // What fault lines call its references.
    const std::string label = "slot '" + name + "'";
    if constexpr (std::is_same_v<V, int> || std::is_enum_v<V>)  // an enum is written as its number
        s.kind = SlotKind::Int;
    else if constexpr (std::is_same_v<V, float>)
        s.kind = SlotKind::Float;
    else if constexpr (std::is_same_v<V, bool>)
        s.kind = SlotKind::Bool;
    else if constexpr (std::is_same_v<V, std::string>)
        s.kind = SlotKind::String;
    else if constexpr (std::is_same_v<V, Vec2>)
        s.kind = SlotKind::Vec2;
    else if constexpr (std::is_same_v<V, Vec3>)
        s.kind = SlotKind::Vec3;
    else if constexpr (std::is_same_v<V, Color>)
        s.kind = SlotKind::Color;
    else if constexpr (std::is_same_v<F, std::vector<Binding>>)
        s.kind = SlotKind::Bindings;
    else if constexpr (detail::IsRef<F>::value) {
        using R = detail::RefTarget<typename detail::IsRef<F>::type>;
        s.kind = R::one;
        s.componentType = R::componentType();
        s.label = [field, label](Component& c) { field(c).labelled(label); };
    } else if constexpr (detail::IsRefList<F>::value) {
        using R = detail::RefTarget<typename detail::IsRefList<F>::type>;
        s.kind = R::list;
        s.componentType = R::componentType();
        s.label = [field, label](Component& c) { field(c).setLabel(label); };
    } else {
        static_assert(sizeof(F) == 0, "unsupported slot type");
    }
    s.set = [field, label](Component& c, SlotValue v) {
        F& f = field(c);
        if constexpr (std::is_same_v<F, std::vector<Binding>>) {
            f = std::get<std::vector<Binding>>(std::move(v));
        } else if constexpr (detail::IsRef<F>::value) {
            using R = detail::RefTarget<typename detail::IsRef<F>::type>;
            f = F(R::cast(std::get<typename R::Ptr>(v)));
            f.labelled(label);
        } else if constexpr (detail::IsRefList<F>::value) {
            using U = typename detail::IsRefList<F>::type;
            using R = detail::RefTarget<U>;
            std::vector<Ref<U>> items;
            for (auto& p : std::get<std::vector<typename R::Ptr>>(v)) items.emplace_back(R::cast(p));
            f = F(std::move(items));
            f.setLabel(label);
        } else if constexpr (std::is_enum_v<V>) {
            f = static_cast<F>(std::get<int>(v));
        } else {
            f = std::get<V>(std::move(v));
        }
    };
    e_.slots.push_back(std::move(s));
    return *this;
}

template <class T>
void Registry::add(const std::string& name) {
    auto e = std::make_unique<ClassEntry>();
    e->name = name;
    e->type = typeid(T);
    e->make = [entry = e.get()] {
        auto c = std::make_shared<T>();
        c->class_ = entry;  // found already: the engine need not look it up by type
        return c;
    };
    e->frameStep = detail::declaresFrameStep<T>();
    ClassInfo<T> info(*e);
    T::describe(info);
    byType_[typeid(T)] = e.get();
    byName_[name] = std::move(e);
}

// Registers the engine's own component classes (colliders, bodies, UI, animators, audio, particles, camera).
void registerEngineClasses(Registry& r);

}  // namespace engine
