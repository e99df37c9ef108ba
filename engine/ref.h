#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/fault.h"

namespace engine {

class SceneObject;
class Component;

// Whether what a reference names has been destroyed. Assets (clips) are never destroyed.
template <class T>
bool isGone(const T& t) {
    if constexpr (requires { t.destroyed(); })
        return t.destroyed();
    else
        return false;
}

// A reference that never dangles: it keeps the target's memory alive, and reading through it
// when it is empty or its target is destroyed raises MissingReference.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(std::shared_ptr<T> p) : p_(std::move(p)) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : p_(o.shared()), label_(o.label()) {}

    T& get() const {
        if (!p_) throw MissingReference(emptyMessage());
        if (isGone(*p_)) throw MissingReference((label_.empty() ? "reference" : label_) + " names a destroyed object");
        return *p_;
    }
    T* operator->() const { return &get(); }
    T& operator*() const { return get(); }

    // The emptiness test: empty, or its target destroyed.
    bool empty() const { return !p_ || isGone(*p_); }
    explicit operator bool() const { return !empty(); }

    // The target even when it is destroyed (its own data stays readable), or null.
    T* raw() const { return p_.get(); }
    const std::shared_ptr<T>& shared() const { return p_; }

    const std::string& label() const { return label_; }
    Ref& labelled(std::string l) {
        label_ = std::move(l);
        return *this;
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.p_ == b.p_; }
    friend bool operator==(const Ref& a, const T* b) { return a.p_.get() == b; }

private:
    std::string emptyMessage() const {
        if (label_.empty()) return "reference is empty";
        if (label_.rfind("no ", 0) == 0) return label_;  // a failed look-up says it whole
        return label_ + " is empty";
    }
    std::shared_ptr<T> p_;
    std::string label_;  // what the reference is, for the fault line ("slot 'grid'")
};

// A list slot: indexing beyond its end raises MissingReference instead of reading past the end.
template <class T>
class RefList {
public:
    RefList() = default;
    RefList(std::vector<Ref<T>> items) : items_(std::move(items)) {}

    const Ref<T>& operator[](std::size_t i) const {
        if (i >= items_.size())
            throw MissingReference((label_.empty() ? std::string("list") : label_) + "[" + std::to_string(i) +
                                   "] is beyond its " + std::to_string(items_.size()) + " entries");
        return items_[i];
    }
    std::size_t size() const { return items_.size(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    void push_back(Ref<T> r) { items_.push_back(std::move(r)); }
    std::vector<Ref<T>>& items() { return items_; }

    const std::string& label() const { return label_; }
    void setLabel(std::string l) {
        for (std::size_t i = 0; i < items_.size(); ++i) items_[i].labelled(l + "[" + std::to_string(i) + "]");
        label_ = std::move(l);
    }

private:
    std::vector<Ref<T>> items_;
    std::string label_;
};

}  // namespace engine
