/*
 * Looks up component classes by registered name or by C++ type, finds their slots and methods by
 * name, and fills a registry with the built-in classes. The find functions answer a miss with
 * null, which callers must test before use.
 */
#include "engine/registry.h"

#include <cxxabi.h>

#include <cstdlib>

#include "engine/camera.h"
#include "engine/media.h"
#include "engine/physics.h"
#include "engine/ui.h"

namespace engine {

const SlotInfo* ClassEntry::findSlot(std::string_view n) const {
    for (const auto& s : slots)
        if (s.name == n) return &s;
    return nullptr;
}

const std::function<void(Component&)>* ClassEntry::findMethod(const std::string& n) const {
    auto it = methods.find(n);
    return it == methods.end() ? nullptr : &it->second;
}

Registry& Registry::global() {
    static Registry r;
    return r;
}

const ClassEntry* Registry::find(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.get();
}

const ClassEntry* Registry::find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

std::string Registry::nameOf(std::type_index type) const {
    if (auto* e = find(type)) return e->name;
    // Unregistered (abstract) types: the plain class name without its namespace.
    int status = 0;
    // The demangled name is allocated with malloc, so it has to be freed; on failure it is null,
    // the raw type name is used and freeing null does nothing.
    char* d = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string n = status == 0 && d ? d : type.name();
    std::free(d);
    // "engine::ui::Panel" becomes "Panel".
    if (auto p = n.rfind("::"); p != std::string::npos) n = n.substr(p + 2);
    return n;
}

void registerEngineClasses(Registry& r) {
    // One class stands for the whole set, so a second call changes nothing. Adding again would
    // destroy entries that live components still point to.
    if (r.find("BoxCollider")) return;
    r.add<RigidBody>("RigidBody");
    r.add<BoxCollider>("BoxCollider");
    r.add<CircleCollider>("CircleCollider");
    r.add<Animator>("Animator");
    r.add<AudioSource>("AudioSource");
    r.add<ParticleEmitter>("ParticleEmitter");
    r.add<Camera>("Camera");
    r.add<Button>("Button");
    r.add<Image>("Image");
    r.add<Text>("Text");
}

}  // namespace engine
