#pragma once
// A repeating system timer whose handler runs on a worker thread. The timer owns its thread and joins
// it when stopped or destroyed, so the handler never outlives the object it calls into.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace Engine {

class IRepeatingTimer {
public:
    virtual ~IRepeatingTimer() = default;
    virtual void Start(std::chrono::milliseconds interval, std::function<void()> handler) = 0;
    virtual void Stop() = 0;
    virtual bool IsRunning() const = 0;
};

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

// Test double: the handler runs on the caller's thread when the test fires it.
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
