#pragma once
// The engine log. Every line is kept in order (tests read them back exactly) and can be echoed to a
// stream for the headless transcript.
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/core.h>

namespace Engine {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string text;
    // Data rather than news (a save record's whole text): kept and echoed like any other line, for
    // whoever looks into a run; the headless transcript prints it only when asked to.
    bool detail = false;
};

class Log {
public:
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    // An information message marked as detail (see LogEntry::detail).
    static void InfoDetail(std::string_view text) { Write(LogLevel::Info, text, true); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text, bool detail = false);

    template <class... A>
    static void InfoFormat(fmt::format_string<A...> format, A&&... args) {
        Info(fmt::format(format, std::forward<A>(args)...));
    }
    template <class... A>
    static void WarningFormat(fmt::format_string<A...> format, A&&... args) {
        Warning(fmt::format(format, std::forward<A>(args)...));
    }
    template <class... A>
    static void ErrorFormat(fmt::format_string<A...> format, A&&... args) {
        Error(fmt::format(format, std::forward<A>(args)...));
    }

    static const std::vector<LogEntry>& Entries();
    // Only the texts, in order.
    static std::vector<std::string> Lines();
    static std::vector<std::string> Lines(LogLevel level);
    static bool Contains(std::string_view text);
    static std::size_t Count(std::string_view text);
    static void Clear();

    // Every line is also passed here (the executable prints them). Null turns echo off.
    static void SetEcho(std::function<void(const LogEntry&)> echo);
    // Keeps the stored history bounded for long headless runs; tests keep everything.
    static void SetCapacity(std::size_t maxEntries);
};

}  // namespace Engine
