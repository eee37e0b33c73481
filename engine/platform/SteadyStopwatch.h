#pragma once
// The stopwatch on the machine's steady clock.
#include <chrono>
#include <cstdint>

#include "engine/platform/IStopwatch.h"

namespace Engine {

class SteadyStopwatch final : public IStopwatch {
public:
    void Start() override;
    std::int64_t ElapsedMilliseconds() const override;

private:
    std::chrono::steady_clock::time_point started{};
    bool running = false;
};

}  // namespace Engine
