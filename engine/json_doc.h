#pragma once
#include <cstddef>
#include <cstdint>
#include <memory_resource>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

struct JsonMember;

// One value of a JsonDoc. Strings, lists and members live in the document's arena.
class JsonValue {
public:
    enum class Kind : std::uint8_t { Null, Boolean, Integer, Unsigned, Float, String, Array, Object };

    Kind kind() const { return kind_; }
    bool isNull() const { return kind_ == Kind::Null; }
    bool isBoolean() const { return kind_ == Kind::Boolean; }
    bool isNumber() const { return kind_ == Kind::Integer || kind_ == Kind::Unsigned || kind_ == Kind::Float; }
    bool isInteger() const { return kind_ == Kind::Integer || kind_ == Kind::Unsigned; }  // signed or not
    bool isUnsigned() const { return kind_ == Kind::Unsigned; }
    bool isFloat() const { return kind_ == Kind::Float; }
    bool isString() const { return kind_ == Kind::String; }
    bool isArray() const { return kind_ == Kind::Array; }
    bool isObject() const { return kind_ == Kind::Object; }
    // As the parser names kinds in its messages: "null", "boolean", "number", "string", ...
    const char* typeName() const;

    bool boolean() const { return boolean_; }
    double number() const;  // any kind of number, as a double
    std::int64_t integer() const { return integer_; }
    std::uint64_t unsignedInteger() const { return unsigned_; }
    std::string_view string() const { return {text_, count_}; }

    // Lists and objects: the number of entries (0 for anything else).
    std::size_t size() const { return kind_ == Kind::Array || kind_ == Kind::Object ? count_ : 0; }
    const JsonValue& operator[](std::size_t i) const { return items_[i]; }
    // An object's members, sorted by key (byte order); empty for anything else.
    std::span<const JsonMember> members() const;
    // The member of an object with this key, or null.
    const JsonValue* find(std::string_view key) const;

private:
    friend class JsonDocBuilder;
    Kind kind_ = Kind::Null;
    bool boolean_ = false;
    std::uint32_t count_ = 0;  // string length, or number of entries
    union {
        std::int64_t integer_ = 0;
        std::uint64_t unsigned_;
        double float_;
        const char* text_;
        const JsonValue* items_;
        const JsonMember* members_;
    };
};

struct JsonMember {
    std::string_view key;
    JsonValue value;
};

// Appends one reference token of a JSON pointer ("~" and "/" escaped), without its leading "/".
// The pointer is for error lines: a key longer than kShownCharacters (engine/log.h) is cut there
// and ends in an ellipsis.
void appendPointerToken(std::string& out, std::string_view key);

// A JSON document parsed in one go into an arena: reading it costs no allocation, and it is freed
// all at once. The parser is nlohmann's, comments allowed, so syntax errors and numbers out of
// range throw its own exceptions (nlohmann::json::parse_error, out_of_range) with its messages.
class JsonDoc {
public:
    // A key given twice in one object, found as the object closes: the parser would keep only the
    // last one.
    struct RepeatedKey : std::runtime_error {
        RepeatedKey(std::string pointer, std::string key)
            : std::runtime_error("key given twice"), pointer(std::move(pointer)), key(std::move(key)) {}
        std::string pointer;  // JSON pointer of the key
        std::string key;
    };

    explicit JsonDoc(std::string_view text);
    JsonDoc(const JsonDoc&) = delete;
    JsonDoc& operator=(const JsonDoc&) = delete;

    const JsonValue& root() const { return root_; }

private:
    std::pmr::monotonic_buffer_resource arena_;
    JsonValue root_;
};

}  // namespace engine
