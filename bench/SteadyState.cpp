/*
 * Each kind is counted once when it is registered and again in Check, which turns the first
 * mismatch, or failing that the first logged error, into a skipped benchmark.
 */
#include "bench/SteadyState.h"

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace Bench {

void SteadyState::Holds(const char* counter, std::size_t named, std::function<std::size_t()> count) {
    // Counted before the push, which moves `count` away.
    const std::size_t now = count();
    kinds.push_back({counter, named, now, std::move(count)});
}

bool SteadyState::Check(benchmark::State& state) const {
    std::string failure;
    for (const Kind& kind : kinds) {
        const std::size_t atEnd = kind.count();
        state.counters[kind.counter] = static_cast<double>(atEnd);
        // Both counts must match: 5 named, 5 at the start and 4 at the end fails. Only the first
        // mismatch is kept, but the loop goes on so that later kinds still reach the report.
        if (failure.empty() && (kind.atStart != kind.named || atEnd != kind.named))
            failure = fmt::format("{0}: {1} named, {2} at the start of the measure and {3} at its end", kind.counter,
                                  kind.named, kind.atStart, atEnd);
    }
    const std::vector<std::string> errors = Engine::Log::Lines(Engine::LogLevel::Error);
    state.counters["errors"] = static_cast<double>(errors.size());
    state.counters["warnings"] = static_cast<double>(Engine::Log::Lines(Engine::LogLevel::Warning).size());
    if (failure.empty() && !errors.empty())
        failure = fmt::format("the world logged {0} error(s), the first: {1}", errors.size(), errors.front());
    if (failure.empty()) return true;
    state.SkipWithError(failure.c_str());
    return false;
}

}  // namespace Bench
