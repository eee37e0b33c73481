#include "engine/platform/Stopwatch.h"

namespace Engine {

void SteadyStopwatch::Start() {
    started = std::chrono::steady_clock::now();
    running = true;
}

std::int64_t SteadyStopwatch::ElapsedMilliseconds() const {
    if (!running) return 0;
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count();
}

// One atomic step, so every read from every thread sees its own instant and none is charged twice.
std::int64_t ManualStopwatch::ElapsedMilliseconds() const { return now.fetch_add(perRead); }

}  // namespace Engine
