/*
 * Measures whole milliseconds since the latest Start on a clock that is never set back, and reads
 * 0 before the first Start.
 */
#include "engine/platform/SteadyStopwatch.h"

namespace Engine {

void SteadyStopwatch::Start() {
    started = std::chrono::steady_clock::now();
    running = true;
}

std::int64_t SteadyStopwatch::ElapsedMilliseconds() const {
    if (!running) return 0;
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count();
}

}  // namespace Engine
