#include "engine/scene_file.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "engine/files.h"
#include "engine/json_doc.h"
#include "engine/log.h"
#include "engine/media.h"
#include "engine/registry.h"
#include "engine/scene_object.h"

namespace engine {
namespace {

using Json = JsonValue;

constexpr int kMaxDepth = 64;  // nesting of "children"; deeper is surely a generator fault

// A place in the document. Kept as a chain on the stack and rendered only when an error needs it,
// so that a clean load never builds pointer strings. Each link points at its parent: name every
// link that must outlive one expression.
struct Where {
    // Null marks the top of the document, which adds nothing to the rendered pointer.
    const Where* up = nullptr;
    std::string_view key;
    long index = -1;  // an array index when >= 0

    Where operator/(std::string_view k) const { return {this, k, -1}; }
    Where operator/(std::size_t i) const { return {this, {}, static_cast<long>(i)}; }

    // Collects the links from the innermost outwards, then writes them in reverse: the top,
    // "objects", index 2 and "name" give "/objects/2/name". An error at the top gives an empty
    // string.
    std::string pointer() const {
        std::vector<const Where*> chain;
        for (const Where* w = this; w && w->up; w = w->up) chain.push_back(w);
        std::string out;
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            out += '/';
            if ((*it)->index >= 0) {
                out += std::to_string((*it)->index);
                continue;
            }
            appendPointerToken(out, (*it)->key);
        }
        return out;
    }
};

// The pointer is rendered before the throw, because the Where links live in stack frames that
// unwinding destroys.
struct LoadError {
    std::string pointer;
    std::string message;
};

[[noreturn]] void fail(const Where& w, std::string message) { throw LoadError{w.pointer(), std::move(message)}; }

std::string errorLine(const std::string& file, const std::string& place, const std::string& message) {
    // An empty place is left out together with its separator: "a.json: /objects/0: message", or
    // just "a.json: message".
    return printableLine(file + ": " + (place.empty() ? "" : place + ": ") + message);
}

// 1-based line and column of the byte at `index`.
std::string lineAndColumn(const std::string& text, std::size_t index) {
    index = std::min(index, text.size());
    std::size_t line = 1, lineStart = 0;
    for (std::size_t i = 0; i < index; ++i)
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    return "line " + std::to_string(line) + ", column " + std::to_string(index - lineStart + 1);
}

// The parser's messages end with the text it read last ("...; last read: '"aaaa'"), which may be
// a whole unterminated string of the file.
std::string withShortLastRead(const std::string& message) {
    constexpr std::string_view kLastRead = "; last read: '";
    auto at = message.find(kLastRead);
    if (at == std::string::npos || message.back() != '\'') return message;
    auto from = at + kLastRead.size();
    if (from > message.size() - 1) return message;
    std::string_view token(message.data() + from, message.size() - 1 - from);
    return message.substr(0, at) + "; last read: " + shortQuote(token);
}

// Parses with comments allowed; a syntax error becomes one line with our own line and column. The
// parser would keep only the last of two equal keys in one object, which would drop half of a
// hand-edited file without a word, so such a key is an error that names its place.
std::unique_ptr<JsonDoc> parseJson(const std::string& text, const std::string& file, std::string& error) {
    try {
        return std::make_unique<JsonDoc>(text);
    } catch (const JsonDoc::RepeatedKey& e) {
        error = errorLine(file, e.pointer, "key " + shortQuote(e.key) + " given twice");
    } catch (const nlohmann::json::parse_error& e) {
        std::string what = e.what();
        auto col = what.find(", column ");
        auto sep = col == std::string::npos ? col : what.find(": ", col);
        std::string message = sep == std::string::npos ? what : what.substr(sep + 2);
        error = errorLine(file, lineAndColumn(text, e.byte == 0 ? 0 : e.byte - 1), withShortLastRead(message));
    } catch (const nlohmann::json::out_of_range& e) {
        // A number too large for a double: the parser names the token but not its place.
        std::string what = e.what();
        auto open = what.find('\''), close = what.rfind('\'');
        std::string token = open < close ? what.substr(open + 1, close - open - 1) : std::string();
        auto at = token.empty() ? std::string::npos : text.find(token);
        std::string message = "number out of range: " + (token.empty() ? what : shortQuote(token, ""));
        error = errorLine(file, at == std::string::npos ? std::string() : lineAndColumn(text, at), message);
    } catch (const nlohmann::json::exception& e) { error = errorLine(file, "", e.what()); }
    return nullptr;
}

std::string kindOf(const Json& j) { return j.typeName(); }

void checkKeys(const Json& j, const Where& w, std::initializer_list<std::string_view> allowed) {
    for (const JsonMember& m : j.members()) {
        bool known = false;
        for (auto a : allowed) known = known || m.key == a;
        if (!known) fail(w / m.key, "unknown key " + shortQuote(m.key));
    }
}

const Json* member(const Json& j, std::string_view key) { return j.find(key); }

void expectObject(const Json& j, const Where& w, const char* what) {
    if (!j.isObject()) fail(w, std::string("expected ") + what + " (an object), found " + kindOf(j));
}

void expectArray(const Json& j, const Where& w, const char* what) {
    if (!j.isArray()) fail(w, std::string("expected ") + what + " (an array), found " + kindOf(j));
}

// Returns a view into the document, not a copy. Callers make a std::string of it where the text
// must outlast the document.
std::string_view toString(const Json& j, const Where& w) {
    if (!j.isString()) fail(w, "expected a string, found " + kindOf(j));
    return j.string();
}

bool toBool(const Json& j, const Where& w) {
    if (!j.isBoolean()) fail(w, "expected true or false, found " + kindOf(j));
    return j.boolean();
}

float toFloat(const Json& j, const Where& w) {
    if (!j.isNumber()) fail(w, "expected a number, found " + kindOf(j));
    double d = j.number();
    // The test is written as a negation so that NaN, which fails every comparison, is refused too.
    // 1e39 fits a double but not a float, so it fails here, before the cast.
    if (!(std::fabs(d) <= FLT_MAX)) fail(w, "number out of range");
    return static_cast<float>(d);
}

int toInt(const Json& j, const Where& w) {
    // The limit is checked in the unsigned type, so 3000000000 is refused before a cast to int
    // could change its value.
    if (j.isUnsigned()) {
        auto u = j.unsignedInteger();
        if (u > static_cast<std::uint64_t>(INT_MAX)) fail(w, "whole number out of range");
        return static_cast<int>(u);
    }
    if (j.isInteger()) {
        auto v = j.integer();
        if (v < INT_MIN || v > INT_MAX) fail(w, "whole number out of range");
        return static_cast<int>(v);
    }
    // A number written as 3.0 is accepted as 3, while 2.5 is refused as a fraction. 1e12 is whole
    // and passes the first test, then fails the range test that keeps the cast defined.
    if (j.isFloat()) {
        double d = j.number();
        if (d != std::trunc(d)) fail(w, "expected a whole number, found a fraction");
        if (d < INT_MIN || d > INT_MAX) fail(w, "whole number out of range");
        return static_cast<int>(d);
    }
    fail(w, "expected a whole number, found " + kindOf(j));
}

// A fixed-size array of numbers: [x, y], [x, y, z], [r, g, b, a] and the like.
std::vector<float> numbers(const Json& j, const Where& w, std::size_t least, std::size_t most, const char* shape) {
    // Both bounds are inclusive. With 2 and 3 as the limits, four numbers give "found an array of
    // 4", and a value that is no array is reported by its type.
    if (!j.isArray() || j.size() < least || j.size() > most)
        fail(w, std::string("expected ") + shape + ", found " +
                    (j.isArray() ? "an array of " + std::to_string(j.size()) : kindOf(j)));
    std::vector<float> out;
    out.reserve(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) out.push_back(toFloat(j[i], w / i));
    return out;
}

// The caller picks the missing third number: [2, 3] becomes (2, 3, 0) as a position but (2, 3, 1)
// as a scale, so leaving out z does not flatten the object.
Vec3 toVec3(const Json& j, const Where& w, float zDefault) {
    auto v = numbers(j, w, 2, 3, "[x, y] or [x, y, z]");
    return {v[0], v[1], v.size() > 2 ? v[2] : zDefault};
}

// Empties the slots that can hold a pointer into the scene. Each case has to pass exactly the
// variant alternative that the slot's setter reads with std::get; any other makes the setter
// throw. A new slot kind that can refer to objects or components needs a case here.
void clearSlot(Component& c, const SlotInfo& slot) {
    switch (slot.kind) {
    case SlotKind::Object: slot.set(c, ObjectPtr()); break;
    case SlotKind::ObjectList: slot.set(c, std::vector<ObjectPtr>()); break;
    case SlotKind::Component: slot.set(c, ComponentPtr()); break;
    case SlotKind::ComponentList: slot.set(c, std::vector<ComponentPtr>()); break;
    case SlotKind::Bindings: slot.set(c, std::vector<Binding>()); break;
    default: break;  // values and clips cannot lead back into the scene
    }
}

// The class entry is kept beside the component so that references can match it by the entry's
// address.
struct BuiltComponent {
    const ClassEntry* entry;
    ComponentPtr component;
};

// Components stay in document order, because the second pass pairs them with the JSON list by
// position.
struct BuiltObject {
    ObjectPtr object;
    std::vector<BuiltComponent> components;
};

// Builds one scene in two passes: first every object and component (so references may point
// forward), then the slots, walking the document again in the same order.
class Loader {
public:
    // Keeps references to the engine and the document, so both must outlive the loader. It gathers
    // state as it goes and is good for one run.
    Loader(Engine& engine, const Json& doc) : engine_(engine), registry_(engine.registry()), doc_(doc) {}

    // Returns the top-level objects only when both passes have succeeded; any failure leaves as an
    // exception.
    std::vector<ObjectPtr> run() {
        Where top;
        expectObject(doc_, top, "a scene");
        checkKeys(doc_, top, {"scene", "clips", "objects"});
        // The scene's name is checked to be a string but is not stored.
        if (auto* s = member(doc_, "scene")) toString(*s, top / "scene");
        // The lengths must be known before the slots are filled, because clipRef looks them up
        // when it first makes a clip.
        if (auto* c = member(doc_, "clips")) readClips(*c, top / "clips");
        const Json* objects = member(doc_, "objects");
        if (!objects) fail(top, "missing key 'objects'");
        Where list = top / "objects";
        expectArray(*objects, list, "a list of objects");

        std::vector<ObjectPtr> roots;
        roots.reserve(objects->size());
        try {
            for (std::size_t i = 0; i < objects->size(); ++i)
                roots.push_back(buildObject((*objects)[i], list / i, nullptr, 0));
            next_ = 0;
            for (std::size_t i = 0; i < objects->size(); ++i) fillObject((*objects)[i], list / i);
        } catch (...) {
            // Has to run while built_ still holds the components, since filled_ keeps plain
            // pointers to them. The handler catches everything, so a failure other than a
            // LoadError breaks the cycles as well.
            clearFilledSlots();
            throw;
        }
        return roots;
    }

private:
    // Holds an index into built_ rather than a pointer, because the vector moves its elements as
    // it grows. An ambiguous entry is a name shared by several objects, which is an error only
    // once something refers to it.
    struct IdEntry {
        std::size_t index;
        bool explicitId;
        bool ambiguous;
    };

    // The table is checked whole here, and looked up in the document where a clip is named.
    void readClips(const Json& j, const Where& w) {
        expectObject(j, w, "a table of clip lengths");
        for (const JsonMember& m : j.members())
            if (toFloat(m.value, w / m.key) < 0) fail(w / m.key, "a clip length cannot be negative");
        clipLengths_ = &j;
    }

    // Makes one object with its components, then recurses into its children. The object enters
    // built_ before any child does, which gives the order that fillObject counts on. Slots are
    // checked for shape here but not yet read.
    ObjectPtr buildObject(const Json& j, const Where& w, SceneObject* parent, int depth) {
        expectObject(j, w, "a scene object");
        // A top-level object has depth 0, so 64 levels of children below it are accepted and the
        // next one fails.
        if (depth > kMaxDepth) fail(w, "children nested more than " + std::to_string(kMaxDepth) + " deep");
        checkKeys(j, w, {"id", "name", "tag", "active", "transform", "rect", "keepOnLoad", "components", "children"});
        const Json* name = member(j, "name");
        if (!name) fail(w, "missing key 'name'");
        auto object = std::make_shared<SceneObject>(engine_, std::string(toString(*name, w / "name")));
        // Remembered as an index because the recursion below appends to built_, which would
        // invalidate a reference to this element.
        std::size_t index = built_.size();
        built_.push_back({object, {}});

        const Json* id = member(j, "id");
        if (id) {
            if (toString(*id, w / "id").empty()) fail(w / "id", "an id cannot be empty");
            addId(id->string(), index, true, w / "id");
        } else {
            // Without an id the object can be referred to by its name, as long as no other object
            // shares that name.
            addId(object->name(), index, false, w);
        }

        if (auto* t = member(j, "tag")) object->setTag(std::string(toString(*t, w / "tag")));
        if (auto* t = member(j, "transform")) readTransform(*t, w / "transform", *object);
        if (auto* r = member(j, "rect")) {
            auto v = numbers(*r, w / "rect", 4, 4, "[x, y, w, h]");
            if (v[2] < 0 || v[3] < 0) fail(w / "rect", "a rectangle cannot have a negative width or height");
            object->rect = Rect{v[0], v[1], v[2], v[3]};
        }
        if (auto* k = member(j, "keepOnLoad")) {
            bool keep = toBool(*k, w / "keepOnLoad");
            // Only true is refused on a child; an explicit false passes and has no effect.
            if (keep && parent) fail(w / "keepOnLoad", "only a top-level object can be kept across loads");
            if (keep) object->setKeepOnLoad(true);
        }
        // The transform read above is relative to the parent, so its local numbers must stay as
        // they are when the parent is set.
        if (parent) object->setParent(parent, /*keepWorldPose=*/false);

        if (auto* cs = member(j, "components")) {
            Where cw = w / "components";
            expectArray(*cs, cw, "a list of components");
            for (std::size_t i = 0; i < cs->size(); ++i) buildComponent((*cs)[i], cw / i, index);
        }
        if (auto* ch = member(j, "children")) {
            Where chw = w / "children";
            expectArray(*ch, chw, "a list of objects");
            // The returned pointer can be dropped, since built_ holds the child too.
            for (std::size_t i = 0; i < ch->size(); ++i) buildObject((*ch)[i], chw / i, object.get(), depth + 1);
        }
        // Comes last, so the object already has its components and children when it is switched
        // off. A missing key or true leaves the object as it was made.
        if (auto* a = member(j, "active"); a && !toBool(*a, w / "active")) object->setActive(false);
        return object;
    }

    void addId(std::string_view id, std::size_t index, bool explicitId, const Where& w) {
        auto [it, fresh] = ids_.try_emplace(id, IdEntry{index, explicitId, false});
        if (fresh) return;
        // Names repeat freely; only an id given on purpose must be unique.
        if (explicitId) fail(w, "duplicate id " + shortQuote(id));
        if (it->second.explicitId)
            fail(w, "the name " + shortQuote(id) + " is another object's id; give this object an id");
        it->second.ambiguous = true;
    }

    void readTransform(const Json& j, const Where& w, SceneObject& o) {
        expectObject(j, w, "a transform");
        checkKeys(j, w, {"pos", "rotZ", "scale"});
        if (auto* p = member(j, "pos")) o.setLocalPosition(toVec3(*p, w / "pos", 0));
        if (auto* r = member(j, "rotZ")) o.setLocalRotation(toFloat(*r, w / "rotZ"));
        if (auto* s = member(j, "scale")) {
            if (s->isNumber())
                o.setLocalScale(toFloat(*s, w / "scale"));
            else
                o.setLocalScale(toVec3(*s, w / "scale", 1));
        }
    }

    const ClassEntry& classNamed(const Json& j, const Where& w) {
        std::string_view type = toString(j, w);
        const ClassEntry* entry = registry_.find(std::string(type));
        if (!entry) fail(w, "unknown component type " + shortQuote(type));
        return *entry;
    }

    void buildComponent(const Json& j, const Where& w, std::size_t objectIndex) {
        expectObject(j, w, "a component");
        checkKeys(j, w, {"type", "enabled", "slots"});
        const Json* type = member(j, "type");
        if (!type) fail(w, "missing key 'type'");
        const ClassEntry& entry = classNamed(*type, w / "type");
        // Checked in the first pass because fillSlots later walks the table without testing its
        // type.
        if (auto* s = member(j, "slots")) expectObject(*s, w / "slots", "a table of slots");
        bool enabled = true;
        if (auto* e = member(j, "enabled")) enabled = toBool(*e, w / "enabled");

        ComponentPtr c = entry.make();
        // This reference is good only because nothing is added to built_ before the function ends.
        BuiltObject& owner = built_[objectIndex];
        owner.object->attach(c);
        if (!enabled) c->setEnabled(false);
        // The pointer is moved away here, so attaching and disabling have to come before it. One
        // entry is pushed for each item in the JSON list, or the load fails, which keeps positions
        // equal.
        owner.components.push_back({&entry, std::move(c)});
    }

    void fillObject(const Json& j, const Where& w) {
        // Counts through built_ in the order buildObject filled it. For a root A with child B
        // followed by a root C, the calls take 0, 1 and 2. Changing the order of one walk alone
        // would put slots on the wrong objects. The shapes were checked in the first pass, and
        // built_ no longer grows, so the reference stays good.
        BuiltObject& b = built_[next_++];
        if (auto* cs = member(j, "components")) {
            Where cw = w / "components";
            for (std::size_t i = 0; i < cs->size(); ++i) {
                auto* slots = member((*cs)[i], "slots");
                if (slots) fillSlots(*slots, cw / i / "slots", b.components[i]);
            }
        }
        if (auto* ch = member(j, "children")) {
            Where chw = w / "children";
            for (std::size_t i = 0; i < ch->size(); ++i) fillObject((*ch)[i], chw / i);
        }
    }

    void fillSlots(const Json& slots, const Where& w, const BuiltComponent& bc) {
        for (const JsonMember& m : slots.members()) {
            Where sw = w / m.key;
            const SlotInfo* slot = bc.entry->findSlot(m.key);
            if (!slot) fail(sw, "unknown slot " + shortQuote(m.key) + " on " + bc.entry->name);
            SlotValue v = slotValue(*slot, m.value, sw);
            try {
                slot->set(*bc.component, std::move(v));
            } catch (const SlotError&) {
                fail(sw, "slot " + shortQuote(slot->name) + " on " + bc.entry->name +
                             " takes another component type than the one referenced");
            }
            filled_.push_back({bc.component.get(), slot});
        }
    }

    // Converts the JSON by the slot's kind into the variant alternative that its setter expects.
    // The two must agree, as a mismatch would surface as a std::bad_variant_access without a
    // place.
    SlotValue slotValue(const SlotInfo& slot, const Json& j, const Where& w) {
        switch (slot.kind) {
        case SlotKind::Int: return toInt(j, w);
        case SlotKind::Float: return toFloat(j, w);
        case SlotKind::Bool: return toBool(j, w);
        case SlotKind::String: return std::string(toString(j, w));
        case SlotKind::Vec2: {
            auto v = numbers(j, w, 2, 2, "[x, y]");
            return Vec2{v[0], v[1]};
        }
        case SlotKind::Vec3: return toVec3(j, w, 0);
        case SlotKind::Color: {
            auto v = numbers(j, w, 3, 4, "[r, g, b] or [r, g, b, a]");
            // A color without alpha is opaque: [1, 0, 0] becomes (1, 0, 0, 1).
            return Color{v[0], v[1], v[2], v.size() > 3 ? v[3] : 1.0f};
        }
        case SlotKind::Object: return objectRef(j, w);
        case SlotKind::Component: return componentRef(j, w, slot);
        case SlotKind::Clip: return clipRef(j, w);
        case SlotKind::ObjectList:
            return listOf<ObjectPtr>(j, w, [&](const Json& e, const Where& at) { return objectRef(e, at); });
        case SlotKind::ComponentList:
            return listOf<ComponentPtr>(j, w,
                                        [&](const Json& e, const Where& at) { return componentRef(e, at, slot); });
        case SlotKind::ClipList:
            return listOf<ClipPtr>(j, w, [&](const Json& e, const Where& at) { return clipRef(e, at); });
        case SlotKind::Bindings:
            return listOf<Binding>(j, w, [&](const Json& e, const Where& at) { return binding(e, at); });
        }
        // Reached only by a value outside the enum, since each listed kind returns above. fail
        // does not return, so no value is needed here.
        fail(w, "slot of an unknown kind");
    }

    template <class T, class F>
    std::vector<T> listOf(const Json& j, const Where& w, F item) {
        // The list itself must be an array, so null is refused and an empty list is written as [].
        // Whether a single entry may be null is up to the item function.
        expectArray(j, w, "a list");
        std::vector<T> out;
        out.reserve(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) out.push_back(item(j[i], w / i));
        return out;
    }

    // null, {"ref": null} and {"ref": "id"}; null means an empty slot.
    std::optional<std::string_view> refId(const Json& j, const Where& w, bool componentAllowed) {
        if (j.isNull()) return std::nullopt;
        const Json* ref = j.find("ref");
        if (!ref) {
            std::string shape = componentAllowed ? "{\"ref\": id, \"component\": type}" : "{\"ref\": id}";
            std::string found = j.isObject() ? "an object without \"ref\"" : kindOf(j);
            fail(w, "expected a reference " + shape + ", found " + found);
        }
        // The keys are checked before a null "ref" is accepted, so an empty reference with a stray
        // key still fails.
        if (componentAllowed)
            checkKeys(j, w, {"ref", "component"});
        else
            checkKeys(j, w, {"ref"});
        if (ref->isNull()) return std::nullopt;
        return toString(*ref, w / "ref");
    }

    BuiltObject& objectWithId(std::string_view id, const Where& w) {
        auto it = ids_.find(id);
        if (it == ids_.end()) fail(w, "reference to nothing: no object has id " + shortQuote(id));
        if (it->second.ambiguous)
            fail(w, "id " + shortQuote(id) + " is ambiguous: several objects have that name; give them distinct ids");
        return built_[it->second.index];
    }

    ObjectPtr objectRef(const Json& j, const Where& w) {
        auto id = refId(j, w, false);
        if (!id) return nullptr;
        return objectWithId(*id, w / "ref").object;
    }

    ComponentPtr firstOf(const BuiltObject& b, const ClassEntry& entry, std::string_view id, const Where& w) {
        for (const auto& c : b.components)
            if (c.entry == &entry) return c.component;
        fail(w, "object " + shortQuote(id) + " has no " + entry.name + " component");
    }

    ComponentPtr componentRef(const Json& j, const Where& w, const SlotInfo& slot) {
        auto id = refId(j, w, true);
        if (!id) return nullptr;
        const ClassEntry* entry = nullptr;
        if (auto* type = member(j, "component")) {
            entry = &classNamed(*type, w / "component");
        } else {
            // Without a "component" key the slot's own C++ type decides. That works only if the
            // type is itself a registered class; a slot declared with an unregistered base class
            // needs the key.
            entry = registry_.find(slot.componentType);
            if (!entry) fail(w, "missing key 'component': the slot does not name one component type");
        }
        BuiltObject& target = objectWithId(*id, w / "ref");
        return firstOf(target, *entry, *id, w);
    }

    ClipPtr clipRef(const Json& j, const Where& w) {
        if (j.isNull()) return nullptr;
        const Json* c = j.find("clip");
        if (!c)
            fail(w, std::string("expected a clip {\"clip\": name}, found ") +
                        (j.isObject() ? "an object without \"clip\"" : kindOf(j)));
        checkKeys(j, w, {"clip"});
        if (c->isNull()) return nullptr;
        std::string name(toString(*c, w / "clip"));
        if (name.empty()) fail(w / "clip", "a clip name cannot be empty");
        auto& clip = clips_[name];
        if (!clip) {
            const Json* length = clipLengths_ ? clipLengths_->find(name) : nullptr;
            clip = length ? std::make_shared<AudioClip>(name, static_cast<float>(length->number()))
                          : std::make_shared<AudioClip>(name);
        }
        return clip;
    }

    Binding binding(const Json& j, const Where& w) {
        expectObject(j, w, "a binding {\"target\", \"component\", \"method\"}");
        checkKeys(j, w, {"target", "component", "method"});
        for (const char* key : {"target", "component", "method"})
            if (!j.find(key)) fail(w, std::string("missing key '") + key + "'");
        std::string_view id = toString(*j.find("target"), w / "target");
        const ClassEntry& entry = classNamed(*j.find("component"), w / "component");
        std::string method(toString(*j.find("method"), w / "method"));
        BuiltObject& target = objectWithId(id, w / "target");
        ComponentPtr c = firstOf(target, entry, id, w / "component");
        if (!entry.findMethod(method)) fail(w / "method", "unknown method " + shortQuote(method) + " on " + entry.name);
        return Binding{Ref<Component>(c), method};
    }

    // A failed load drops everything it built; slots pointing back up the tree would keep those
    // objects alive through reference cycles.
    void clearFilledSlots() {
        for (auto [component, slot] : filled_) clearSlot(*component, *slot);
    }

    Engine& engine_;
    Registry& registry_;
    const Json& doc_;
    std::vector<BuiltObject> built_;  // every object, in document (pre-)order
    std::size_t next_ = 0;
    std::unordered_map<std::string_view, IdEntry> ids_;  // names and ids live as long as the loader
    const Json* clipLengths_ = nullptr;                  // the "clips" table, checked
    std::map<std::string, ClipPtr> clips_;
    std::vector<std::pair<Component*, const SlotInfo*>> filled_;
};

}  // namespace

// The result has either roots or an error, because the roots are assigned only once the loader has
// finished. The document is declared outside the try block and so outlives the loader, which holds
// views into it.
SceneBuild buildScene(Engine& engine, const std::string& text, const std::string& fileLabel) {
    SceneBuild built;
    auto doc = parseJson(text, fileLabel, built.error);
    if (!doc) return built;
    try {
        built.roots = Loader(engine, doc->root()).run();
    } catch (const LoadError& e) {
        // LoadError does not derive from std::exception and needs its own handler, which also has
        // the place to report.
        built.error = errorLine(fileLabel, e.pointer, e.message);
    } catch (const std::exception& e) { built.error = errorLine(fileLabel, "", e.what()); }
    return built;
}

SceneBuild buildSceneFile(Engine& engine, const std::string& path) {
    std::string text, why;
    if (!readRegularFile(path, text, why)) return {{}, errorLine(path, "", "cannot read the file: " + why)};
    return buildScene(engine, text, path);
}

// Empties every reference slot in the trees below the roots, so that components pointing at each
// other or back up the tree no longer keep the scene in memory. It goes by the class's full slot
// list, which also covers slots set after loading. The roots must not be null.
void discardScene(const std::vector<std::shared_ptr<SceneObject>>& roots, const Registry& registry) {
    std::vector<SceneObject*> stack;
    for (const auto& r : roots) stack.push_back(r.get());
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        for (const auto& c : o->components()) {
            const Component& comp = *c;
            // A component without a stored entry is looked up by its dynamic type. If that class
            // is not registered either, its slots are unknown and it is passed over.
            const ClassEntry* e = comp.classEntry() ? comp.classEntry() : registry.find(std::type_index(typeid(comp)));
            if (e)
                for (const auto& slot : e->slots) clearSlot(*c, slot);
        }
        for (const auto& k : o->children()) stack.push_back(k.get());
    }
}

namespace {

// Why a file that a manifest names cannot be one of its scenes, or nothing. It must lie inside the
// pack folder, also through symbolic links, and the system must be able to look it up (a name too
// long would otherwise reach every error line that names the file); where it exists it must be a
// regular file of sane size (a missing one shows up when its scene loads).
std::string packFileFault(const std::string& dir, const std::string& file) {
    namespace fs = std::filesystem;
    auto escapes = [](const fs::path& rel) {
        return rel.empty() || rel.is_absolute() || rel.has_root_name() || *rel.begin() == "..";
    };
    const fs::path relative = fs::path(file).lexically_normal();
    if (escapes(relative)) return "lies outside the pack folder";
    const fs::path full = fs::path(dir) / relative;
    std::error_code ec;
    fs::file_status st = fs::status(full, ec);
    if (st.type() == fs::file_type::none) return "cannot be looked up: " + ec.message();
    if (!fs::exists(st)) return {};
    fs::path real = fs::weakly_canonical(full, ec), base = fs::weakly_canonical(dir, ec);
    if (ec || escapes(real.lexically_relative(base))) return "lies outside the pack folder";
    if (fs::is_directory(st)) return "is a folder";
    if (!fs::is_regular_file(st)) return "is not a regular file";
    if (fs::file_size(full, ec) > kMaxFileBytes || ec) return "is larger than 64 MB";
    return {};
}

}  // namespace

std::shared_ptr<ScenePack> ScenePack::open(const std::string& dir, std::string& error) {
    error.clear();
    std::string path = dir + "/pack.json";
    std::string text, why;
    if (!readRegularFile(path, text, why)) {
        error = errorLine(path, "", "cannot read the file: " + why);
        return nullptr;
    }
    auto parsed = parseJson(text, path, error);
    if (!parsed) return nullptr;
    const Json& doc = parsed->root();
    auto pack = std::make_shared<ScenePack>();
    try {
        Where top;
        expectObject(doc, top, "a scene pack manifest");
        checkKeys(doc, top, {"first", "scenes"});
        const Json* scenes = member(doc, "scenes");
        if (!scenes) fail(top, "missing key 'scenes'");
        Where list = top / "scenes";
        expectObject(*scenes, list, "a table of scene names and files");
        for (const JsonMember& m : scenes->members()) {
            Where sw = list / m.key;
            if (m.key.empty()) fail(sw, "a scene name cannot be empty");
            std::string_view file = toString(m.value, sw);
            if (file.empty()) fail(sw, "a scene file name cannot be empty");
            if (std::string fault = packFileFault(dir, std::string(file)); !fault.empty())
                fail(sw, "the file " + shortQuote(file) + " " + fault);
            pack->files_[std::string(m.key)] = dir + "/" + std::string(file);
        }
        const Json* first = member(doc, "first");
        if (!first) fail(top, "missing key 'first'");
        pack->first_ = std::string(toString(*first, top / "first"));
        if (!pack->has(pack->first_))
            fail(top / "first", "the first scene " + shortQuote(pack->first_) + " is not among the scenes");
    } catch (const LoadError& e) {
        error = errorLine(path, e.pointer, e.message);
        return nullptr;
    }
    pack->dir_ = dir;
    return pack;
}

std::string ScenePack::pathOf(const std::string& scene) const {
    auto it = files_.find(scene);
    // An empty string means the scene is unknown. No listed scene can give one, since open puts
    // the folder and a slash before each file name.
    return it == files_.end() ? std::string() : it->second;
}

std::vector<std::string> ScenePack::sceneNames() const {
    std::vector<std::string> names;
    for (const auto& [name, file] : files_) names.push_back(name);
    return names;
}

}  // namespace engine
