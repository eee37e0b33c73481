#pragma once
// A monotonic stopwatch of whole milliseconds.
#include <cstdint>

namespace Engine {

class IStopwatch {
public:
    virtual ~IStopwatch() = default;
    virtual void Start() = 0;
    virtual std::int64_t ElapsedMilliseconds() const = 0;
};

}  // namespace Engine
