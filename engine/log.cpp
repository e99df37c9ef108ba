#include "engine/log.h"

namespace engine {

void Log::write(LogLevel level, const std::string& text) {
    entries_.push_back({level, text, clock ? clock() : 0.0});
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

}  // namespace engine
