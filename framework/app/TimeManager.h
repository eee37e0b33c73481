#pragma once
// The framework's millisecond frame clock. A repeating 1 ms timer copies the stopwatch's elapsed
// milliseconds into CurrentTime from a worker thread; the main thread samples it once per frame
// (CaptureTimeData) and between the steps of time-sliced scene set-up (MilliSecondsThisFrame).
// CurrentTime is the only value shared between the threads: one atomic 64-bit count, no lock.
//
// The time manager owns its timer and stops (joins) it when the application object is torn down, and
// again, harmlessly, when it is destroyed, so the worker never calls into a freed manager. Tests
// inject a ManualStopwatch and a ManualTimer.
#include <atomic>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/platform/IRepeatingTimer.h"
#include "engine/platform/IStopwatch.h"
#include "framework/app/BaseManager.h"

namespace QuorvexVR::Application::Time {

class ClockController;

class TimeManager final : public BaseManager {
public:
    // A steady stopwatch and a worker-thread timer.
    TimeManager();
    TimeManager(std::unique_ptr<Engine::IStopwatch> stopwatch, std::unique_ptr<Engine::IRepeatingTimer> timer);
    ~TimeManager() override;

    void OnAwake(ApplicationManager& applicationManager) override;

    // Start of each frame, before OnUpdate is raised.
    void CaptureTimeData();

    std::int64_t CurrentTime() const { return currentTime.load(std::memory_order_relaxed); }
    std::int64_t FrameStartedTime() const { return frameStartedTime; }
    std::int64_t LastFrameStartedTime() const { return lastFrameStartedTime; }
    std::int64_t LastFrameLength() const { return lastFrameLength; }
    // Time already spent in the current frame.
    std::int64_t MilliSecondsThisFrame() const { return CurrentTime() - frameStartedTime; }

    ClockController* Controller() const { return controller; }

    // The clock controller as T; std::bad_cast when it is another type.
    template <class T>
    T& GetClockController() const {
        T* typed = dynamic_cast<T*>(AsComponent());
        if (!typed) throw std::bad_cast();
        return *typed;
    }

    // Stops the timer and waits for its worker; idempotent.
    void StopTimer();

    Engine::IStopwatch& Stopwatch() { return *stopwatch; }
    Engine::IRepeatingTimer& Timer() { return *timer; }

private:
    void TimerOnElapsed();
    Engine::Component* AsComponent() const;

    std::unique_ptr<Engine::IStopwatch> stopwatch;
    std::atomic<std::int64_t> currentTime{0};
    std::int64_t frameStartedTime = 0;
    std::int64_t lastFrameStartedTime = 0;
    std::int64_t lastFrameLength = 0;
    ClockController* controller = nullptr;
    std::unique_ptr<Engine::IRepeatingTimer> timer;
};

}  // namespace QuorvexVR::Application::Time
