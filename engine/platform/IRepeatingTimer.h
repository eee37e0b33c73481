#pragma once
// A repeating timer: Start calls the handler every interval until Stop.
#include <chrono>
#include <functional>

namespace Engine {

class IRepeatingTimer {
public:
    virtual ~IRepeatingTimer() = default;
    virtual void Start(std::chrono::milliseconds interval, std::function<void()> handler) = 0;
    virtual void Stop() = 0;
    virtual bool IsRunning() const = 0;
};

}  // namespace Engine
