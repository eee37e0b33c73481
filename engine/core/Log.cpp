/*
 * Stores log lines in one process-wide state, which the writers, queries and settings all share.
 * Write trims the history if it is full, appends the entry, then hands the stored copy to the
 * echo.
 */
#include "engine/core/Log.h"

#include <algorithm>

namespace Engine {
namespace {
struct LogState {
    std::vector<LogEntry> entries;
    std::function<void(const LogEntry&)> echo;
    std::size_t capacity = 0;  // 0: unbounded
};
// Built on first use, so code running during static initialization can log.
LogState& State() {
    static LogState state;
    return state;
}
}  // namespace

void Log::Write(LogLevel level, std::string_view text, bool detail) {
    LogState& s = State();
    // Dropping half at once keeps the erase from running on every line: with capacity 1000, the
    // 1001st line removes the oldest 500 and leaves 501.
    if (s.capacity != 0 && s.entries.size() >= s.capacity) {
        s.entries.erase(s.entries.begin(), s.entries.begin() + static_cast<std::ptrdiff_t>(s.capacity / 2));
    }
    s.entries.push_back({level, std::string(text), detail});
    if (s.echo) s.echo(s.entries.back());
}

const std::vector<LogEntry>& Log::Entries() { return State().entries; }

std::vector<std::string> Log::Lines() {
    std::vector<std::string> out;
    for (const auto& e : State().entries) out.push_back(e.text);
    return out;
}

std::vector<std::string> Log::Lines(LogLevel level) {
    std::vector<std::string> out;
    for (const auto& e : State().entries)
        if (e.level == level) out.push_back(e.text);
    return out;
}

// Matches an entry's whole text, not a part of it.
bool Log::Contains(std::string_view text) { return Count(text) > 0; }

std::size_t Log::Count(std::string_view text) {
    const auto& e = State().entries;
    return static_cast<std::size_t>(
        std::count_if(e.begin(), e.end(), [&](const LogEntry& x) { return x.text == text; }));
}

void Log::Clear() { State().entries.clear(); }
void Log::SetEcho(std::function<void(const LogEntry&)> echo) { State().echo = std::move(echo); }
void Log::SetCapacity(std::size_t maxEntries) { State().capacity = maxEntries; }

}  // namespace Engine
