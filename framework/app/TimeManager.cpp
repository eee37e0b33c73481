/*
 * Samples the stopwatch from a timer callback and derives per-frame figures from the sample.
 * OnAwake starts the stopwatch and then the timer; from then on each tick overwrites currentTime,
 * and CaptureTimeData turns the latest value into frame stamps.
 */
#include "framework/app/TimeManager.h"

#include <chrono>

#include "engine/core/GameObject.h"
#include "engine/platform/SteadyStopwatch.h"
#include "engine/platform/ThreadTimer.h"
#include "framework/app/ApplicationManager.h"
#include "framework/app/ClockController.h"

namespace QuorvexVR::Application::Time {

TimeManager::TimeManager()
    : TimeManager(std::make_unique<Engine::SteadyStopwatch>(), std::make_unique<Engine::ThreadTimer>()) {}

TimeManager::TimeManager(std::unique_ptr<Engine::IStopwatch> stopwatch, std::unique_ptr<Engine::IRepeatingTimer> timer)
    : stopwatch(std::move(stopwatch)), timer(std::move(timer)) {}

TimeManager::~TimeManager() { StopTimer(); }

void TimeManager::OnAwake(ApplicationManager& application) {
    BaseManager::OnAwake(application);
    controller = application.GetComponentInChildren<ClockController>(true);
    stopwatch->Start();
    // Stored once by hand, after the stopwatch starts and before the timer does, so readers need
    // not wait for a first tick.
    currentTime.store(stopwatch->ElapsedMilliseconds(), std::memory_order_relaxed);
    timer->Start(std::chrono::milliseconds(1), [this] { TimerOnElapsed(); });
}

void TimeManager::TimerOnElapsed() { currentTime.store(stopwatch->ElapsedMilliseconds(), std::memory_order_relaxed); }

void TimeManager::CaptureTimeData() {
    // The old start must be saved before it is overwritten: starts of 100 and then 116 give a
    // length of 16. On the first call the old start is still 0.
    lastFrameStartedTime = frameStartedTime;
    frameStartedTime = CurrentTime();
    lastFrameLength = frameStartedTime - lastFrameStartedTime;
}

void TimeManager::StopTimer() {
    if (timer) timer->Stop();
}

Engine::Component* TimeManager::AsComponent() const { return controller; }

}  // namespace QuorvexVR::Application::Time
