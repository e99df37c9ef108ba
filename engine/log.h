#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Error };

struct LogEntry {
    LogLevel level;
    std::string text;
    double time;  // scene time when it was written
};

// The engine's log. Every line is kept for tests; a sink may print them as they come.
class Log {
public:
    void info(const std::string& text) { write(LogLevel::Info, text); }
    void error(const std::string& text) { write(LogLevel::Error, text); }
    void write(LogLevel level, const std::string& text);

    const std::vector<LogEntry>& entries() const { return entries_; }
    bool contains(const std::string& fragment) const;
    std::size_t count(LogLevel level) const;
    void clear() { entries_.clear(); }

    std::function<double()> clock;
    std::function<void(const LogEntry&)> sink;

private:
    std::vector<LogEntry> entries_;
};

const char* levelName(LogLevel l);

// One line of valid UTF-8 that a terminal shows as it stands, whatever a file or a name held:
// control characters, bytes that are not UTF-8 and byte order marks become \xNN escapes.
std::string printableLine(std::string_view s);

// How much of an outside text (a name, a key, a word or line of a script) an error line shows.
constexpr std::size_t kShownCharacters = 72;

// The first `count` characters of UTF-8 text, never half of one.
std::string_view firstCharacters(std::string_view text, std::size_t count);

// Outside text for an error line, between `quote`s: whole where it is short, else its first
// kShownCharacters characters, an ellipsis and its length, as in 'aaaa…' (5000000 characters), so
// that one bad name cannot make a line of megabytes.
std::string shortQuote(std::string_view text, std::string_view quote = "'");

}  // namespace engine
