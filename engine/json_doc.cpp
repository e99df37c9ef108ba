#include "engine/json_doc.h"

#include <algorithm>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/log.h"

namespace engine {

const char* JsonValue::typeName() const {
    switch (kind_) {
    case Kind::Null: return "null";
    case Kind::Boolean: return "boolean";
    case Kind::Integer:
    case Kind::Unsigned:
    case Kind::Float: return "number";
    case Kind::String: return "string";
    case Kind::Array: return "array";
    case Kind::Object: return "object";
    }
    return "value";
}

// Integers beyond 2^53 are rounded to the nearest double: 9007199254740993 comes back as
// 9007199254740992. Callers that need every digit read integer() or unsignedInteger() after
// checking the kind.
double JsonValue::number() const {
    switch (kind_) {
    case Kind::Integer: return static_cast<double>(integer_);
    case Kind::Unsigned: return static_cast<double>(unsigned_);
    case Kind::Float: return float_;
    default: return 0;
    }
}

std::span<const JsonMember> JsonValue::members() const {
    if (kind_ != Kind::Object) return {};
    return {members_, count_};
}

// Binary search, valid only because end_object() sorted the members with the same comparison. A
// value that is not an object has an empty span and so gives null.
const JsonValue* JsonValue::find(std::string_view key) const {
    auto m = members();
    auto it =
        std::lower_bound(m.begin(), m.end(), key, [](const JsonMember& x, std::string_view k) { return x.key < k; });
    return it != m.end() && it->key == key ? &it->value : nullptr;
}

void appendPointerToken(std::string& out, std::string_view key) {
    const std::string_view shown = firstCharacters(key, kShownCharacters);
    for (char ch : shown) {
        if (ch == '~')
            out += "~0";
        else if (ch == '/')
            out += "~1";
        else
            out += ch;
    }
    if (shown.size() < key.size()) out += "\u2026";
}

// The parser's event handler: values go into the open list or object, each of which is copied into
// the arena, whole, when it closes.
class JsonDocBuilder {
public:
    explicit JsonDocBuilder(std::pmr::memory_resource& arena) : arena_(arena) {}
    JsonValue root;

    bool null() { return add({}); }
    bool boolean(bool b) {
        JsonValue v;
        v.kind_ = JsonValue::Kind::Boolean;
        v.boolean_ = b;
        return add(v);
    }
    bool number_integer(std::int64_t i) {
        JsonValue v;
        v.kind_ = JsonValue::Kind::Integer;
        v.integer_ = i;
        return add(v);
    }
    // The parser reports integers without a minus sign here and those with one through
    // number_integer(), so a plain 5 has kind Unsigned.
    bool number_unsigned(std::uint64_t u) {
        JsonValue v;
        v.kind_ = JsonValue::Kind::Unsigned;
        v.unsigned_ = u;
        return add(v);
    }
    bool number_float(double d, const std::string&) {
        JsonValue v;
        v.kind_ = JsonValue::Kind::Float;
        v.float_ = d;
        return add(v);
    }
    bool string(std::string& s) {
        JsonValue v;
        v.kind_ = JsonValue::Kind::String;
        // The parser reuses its string buffer for later tokens, so the text must be copied before
        // this call returns.
        std::string_view copied = copy(s);
        v.text_ = copied.data();
        v.count_ = static_cast<std::uint32_t>(copied.size());
        return add(v);
    }
    bool binary(nlohmann::json::binary_t&) { return true; }  // JSON text has none

    bool start_object(std::size_t) { return open(false); }
    bool start_array(std::size_t) { return open(true); }
    bool key(std::string& k) {
        frames_[depth_ - 1].key = copy(k);
        return true;
    }
    bool end_object() {
        Frame& f = frames_[depth_ - 1];
        std::sort(f.members.begin(), f.members.end(),
                  [](const JsonMember& x, const JsonMember& y) { return x.key < y.key; });
        // Sorted, a key given twice stands beside its twin: the check costs one pass after the sort
        // that find() needs anyway, where comparing each key with the ones before it grew with the
        // square of a wide object's size.
        auto twin = std::adjacent_find(f.members.begin(), f.members.end(),
                                       [](const JsonMember& x, const JsonMember& y) { return x.key == y.key; });
        if (twin != f.members.end()) throw JsonDoc::RepeatedKey(pointerTo(twin->key), std::string(twin->key));
        --depth_;
        JsonValue v;
        v.kind_ = JsonValue::Kind::Object;
        v.count_ = static_cast<std::uint32_t>(f.members.size());
        v.members_ = store(f.members);
        return add(v);
    }
    bool end_array() {
        Frame& f = frames_[--depth_];
        JsonValue v;
        v.kind_ = JsonValue::Kind::Array;
        v.count_ = static_cast<std::uint32_t>(f.items.size());
        v.items_ = store(f.items);
        return add(v);
    }

    template <class Exception>
    bool parse_error(std::size_t, const std::string&, const Exception& e) {
        // Thrown by its concrete type, so callers can still catch parse_error and out_of_range
        // separately.
        throw e;
    }

private:
    struct Frame {
        bool array = false;
        std::vector<JsonValue> items;
        std::vector<JsonMember> members;
        std::string_view key;  // of the member being read
    };

    bool open(bool array) {
        if (depth_ == frames_.size()) frames_.emplace_back();
        Frame& f = frames_[depth_++];  // kept between lists, so that their storage is reused
        f.array = array;
        f.items.clear();
        f.members.clear();
        return true;
    }

    // A value's place depends on the innermost open level: none makes it the root, a list appends
    // it, an object pairs it with the key read just before.
    bool add(const JsonValue& v) {
        if (depth_ == 0) {
            root = v;
        } else if (Frame& f = frames_[depth_ - 1]; f.array) {
            f.items.push_back(v);
        } else {
            f.members.push_back({f.key, v});
        }
        return true;
    }

    std::string_view copy(const std::string& s) {
        if (s.empty()) return {};
        char* p = static_cast<char*>(arena_.allocate(s.size(), 1));
        std::copy(s.begin(), s.end(), p);
        return {p, s.size()};
    }

    template <class T>
    const T* store(const std::vector<T>& v) {
        if (v.empty()) return nullptr;
        T* p = static_cast<T*>(arena_.allocate(v.size() * sizeof(T), alignof(T)));
        // The arena hands out raw memory and runs no destructors, so T must need none; values and
        // members hold only numbers, pointers and views.
        std::uninitialized_copy(v.begin(), v.end(), p);
        return p;
    }

    // Where the repeated key stands: the entries being read at each level above its object, then the key.
    std::string pointerTo(std::string_view key) const {
        std::string out;
        for (std::size_t i = 0; i + 1 < depth_; ++i) {
            out += '/';
            if (frames_[i].array)
                out += std::to_string(frames_[i].items.size());
            else
                appendPointerToken(out, frames_[i].key);
        }
        out += '/';
        appendPointerToken(out, key);
        return out;
    }

    std::pmr::memory_resource& arena_;
    std::vector<Frame> frames_;
    // Number of open levels; frames at this index and beyond are spares awaiting reuse.
    std::size_t depth_ = 0;
};

JsonDoc::JsonDoc(std::string_view text) {
    JsonDocBuilder builder(arena_);
    // The result needs no check: the builder's handlers return true or throw, so a failed parse
    // leaves the constructor by exception.
    nlohmann::json::sax_parse(text, &builder, nlohmann::json::input_format_t::json, /*strict=*/true,
                              /*ignore_comments=*/true);
    root_ = builder.root;
}

}  // namespace engine
