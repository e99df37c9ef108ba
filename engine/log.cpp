#include "engine/log.h"

#include <algorithm>

namespace engine {

void Log::write(LogLevel level, const std::string& text) {
    // Without a clock the entry gets time 0.
    entries_.push_back({level, text, clock ? clock() : 0.0});
    // The entry is stored first, so a sink that reads the log already finds it there.
    if (sink) sink(entries_.back());
}

bool Log::contains(const std::string& fragment) const {
    for (const auto& e : entries_)
        if (e.text.find(fragment) != std::string::npos) return true;
    return false;
}

std::size_t Log::count(LogLevel level) const {
    std::size_t n = 0;
    for (const auto& e : entries_) n += e.level == level;
    return n;
}

const char* levelName(LogLevel l) { return l == LogLevel::Info ? "info" : "error"; }

namespace {

// Length of the well-formed UTF-8 sequence at s[i] and its code point, or 0.
std::size_t utf8At(std::string_view s, std::size_t i, char32_t& cp) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[i + k]); };
    unsigned char c = byte(0);
    // 0xc0 and 0xc1 could only start overlong forms and 0xf5 upwards would pass 0x10ffff, so these
    // get 0, like stray continuation bytes.
    std::size_t len = c >= 0xc2 && c <= 0xdf ? 2 : c >= 0xe0 && c <= 0xef ? 3 : c >= 0xf0 && c <= 0xf4 ? 4 : 0;
    if (len == 0 || i + len > s.size()) return 0;
    // Keeps the lead byte's payload bits. For c3 a9, len is 2, the mask is 0x1f and cp starts at
    // 3; the loop then makes (3 << 6) | 0x29 = 0xe9.
    cp = c & (0xff >> (len + 1));
    for (std::size_t k = 1; k < len; ++k) {
        if ((byte(k) & 0xc0) != 0x80) return 0;
        cp = (cp << 6) | (byte(k) & 0x3f);
    }
    const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    // Refuses overlong forms and surrogates: e0 80 80 decodes to 0, below the 0x800 a three-byte
    // sequence must reach.
    if (cp < least[len] || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) return 0;
    return len;
}

}  // namespace

std::string printableLine(std::string_view s) {
    std::string out;
    auto hex = [&](unsigned char c) {
        static const char* digits = "0123456789abcdef";
        out += "\\x";
        out += digits[c >> 4];
        out += digits[c & 15];
    };
    for (std::size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        if (c >= 0x20 && c < 0x7f) {
            out += s[i++];
            continue;
        }
        char32_t cp = 0;
        std::size_t len = c < 0x80 ? 0 : utf8At(s, i, cp);
        // Control characters (C0, DEL, C1) and a byte order mark stay visible as escapes.
        bool shown = len != 0 && !(cp >= 0x80 && cp <= 0x9f) && cp != 0xfeff;
        if (!shown) {
            // A malformed byte is escaped alone, so decoding resumes at the very next byte. A
            // valid but hidden character has its whole sequence escaped.
            std::size_t n = len ? len : 1;
            for (std::size_t k = 0; k < n; ++k) hex(static_cast<unsigned char>(s[i + k]));
            i += n;
            continue;
        }
        out.append(s, i, len);
        i += len;
    }
    return out;
}

namespace {
// A byte that continues a UTF-8 sequence; every other byte starts a character.
bool continues(char c) { return (static_cast<unsigned char>(c) & 0xc0) == 0x80; }
}  // namespace

std::string_view firstCharacters(std::string_view text, std::size_t count) {
    std::size_t i = 0;
    for (std::size_t seen = 0; i < text.size(); ++i)
        if (!continues(text[i]) && seen++ == count) break;
    return text.substr(0, i);
}

std::string shortQuote(std::string_view text, std::string_view quote) {
    std::string out(quote);
    const std::string_view shown = firstCharacters(text, kShownCharacters);
    out += shown;
    if (shown.size() == text.size()) return out += quote;
    const auto characters = std::count_if(text.begin(), text.end(), [](char c) { return !continues(c); });
    return out += "\u2026" + std::string(quote) + " (" + std::to_string(characters) + " characters)";
}

}  // namespace engine
