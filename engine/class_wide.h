#pragma once
#include <functional>
#include <memory>
#include <utility>

#include "engine/engine.h"
#include "engine/ref.h"

namespace engine {

// A class-wide (static) field that names something of a run: a component, a scene object, an ad
// of the platform. Like every static field it survives scene loads, and what it names stays
// readable after its scene is gone (calls through a destroyed component keep working on its
// fields). It does not survive its engine: once that has ended the field reads as empty, as at a
// new launch, so nothing reaches into a finished run.
template <class T>
class ClassWide {
public:
    // Names a component or scene object of the running engine.
    void set(T& target) {
        target_ = std::static_pointer_cast<T>(target.shared_from_this());
        run_ = target.engine().lifetime();
    }
    // Names something the platform made, for the run of `engine`.
    void set(std::shared_ptr<T> target, const Engine& engine) {
        target_ = std::move(target);
        run_ = engine.lifetime();
    }
    void reset() {
        target_.reset();
        run_.reset();
    }

    // What it names, destroyed or not; null when it was never set in this run.
    T* get() const { return run_.expired() ? nullptr : target_.get(); }
    std::shared_ptr<T> shared() const { return run_.expired() ? nullptr : target_; }
    // Set in this run, and what it names is not destroyed.
    bool live() const {
        T* t = get();
        return t && !isGone(*t);
    }

private:
    std::shared_ptr<T> target_;
    std::weak_ptr<const void> run_;
};

// A class-wide (static) field that holds a plain value of a run: a score, a name. Like every static
// field it survives scene loads; like ClassWide it does not survive its engine: once the run that
// set it has ended it reads as its initial value again, as at a new launch.
template <class T>
class ClassWideValue {
public:
    explicit ClassWideValue(T initial = T()) : initial_(initial), value_(std::move(initial)) {}

    // Sets it for the run of `engine`.
    void set(T value, const Engine& engine) {
        value_ = std::move(value);
        run_ = engine.lifetime();
    }
    // Back to the initial value.
    void reset() { run_.reset(); }

    // What this run set, else the initial value.
    const T& get() const { return run_.expired() ? initial_ : value_; }

private:
    T initial_;
    T value_;
    std::weak_ptr<const void> run_;
};

// A handler given to something outside the scene (the ad network), bound to a component: it keeps
// the component's fields alive across scene loads, runs on it even after its scene is gone, and is
// skipped once the component's engine has ended. A fault in it is logged as the component's.
// `fn` is called with the component first: a member function of it, or a function taking it.
template <class C, class F>
auto boundHandler(C& component, F fn) {
    return [self = std::static_pointer_cast<C>(component.shared_from_this()), run = component.engine().lifetime(),
            fn = std::move(fn)](auto&&... args) {
        if (run.expired()) return;
        self->engine().guarded(self.get(), "ad network callback", [&] { std::invoke(fn, *self, args...); });
    };
}

}  // namespace engine
