#pragma once
// A repeating system timer whose handler runs on a worker thread. The timer owns its thread and joins
// it when stopped or destroyed, so the handler never outlives the object it calls into.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include "engine/platform/IRepeatingTimer.h"

namespace Engine {

class ThreadTimer final : public IRepeatingTimer {
public:
    ThreadTimer() = default;
    ThreadTimer(const ThreadTimer&) = delete;
    ThreadTimer& operator=(const ThreadTimer&) = delete;
    ~ThreadTimer() override { Stop(); }
    void Start(std::chrono::milliseconds interval, std::function<void()> handler) override;
    void Stop() override;
    bool IsRunning() const override { return running.load(); }

private:
    std::thread worker;
    std::mutex mutex;
    std::condition_variable wake;
    std::atomic<bool> running{false};
    bool stopRequested = false;
};

}  // namespace Engine
