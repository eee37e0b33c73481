#pragma once
// Test double: the handler runs on the caller's thread when the test fires it.
#include <chrono>
#include <functional>
#include <utility>

#include "engine/platform/IRepeatingTimer.h"

namespace Engine {

class ManualTimer final : public IRepeatingTimer {
public:
    void Start(std::chrono::milliseconds interval, std::function<void()> handler) override {
        this->interval = interval;
        this->handler = std::move(handler);
        running = true;
    }
    void Stop() override { running = false; handler = nullptr; }
    bool IsRunning() const override { return running; }
    void Fire() {
        if (running && handler) handler();
    }
    std::chrono::milliseconds Interval() const { return interval; }

private:
    std::function<void()> handler;
    std::chrono::milliseconds interval{0};
    bool running = false;
};

}  // namespace Engine
