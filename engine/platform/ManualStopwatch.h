#pragma once
// Test double: time moves only when told. Reading may also advance it (AdvancePerRead), which lets a
// test charge a fixed cost to every clock check of a time-sliced loop.
#include <atomic>
#include <cstdint>

#include "engine/platform/IStopwatch.h"

namespace Engine {

class ManualStopwatch final : public IStopwatch {
public:
    void Start() override { started = true; }
    std::int64_t ElapsedMilliseconds() const override;
    void Advance(std::int64_t milliseconds) { now += milliseconds; }
    void Set(std::int64_t milliseconds) { now = milliseconds; }
    void AdvancePerRead(std::int64_t milliseconds) { perRead = milliseconds; }
    bool Started() const { return started; }

private:
    mutable std::atomic<std::int64_t> now{0};
    std::int64_t perRead = 0;
    bool started = false;
};

}  // namespace Engine
