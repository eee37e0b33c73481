#include "engine/platform/ThreadTimer.h"

#include <cassert>

#include "engine/core/Log.h"

// Lifetime rules: Start, Stop and destruction come from threads other than the worker, one at a time.
// The handler may call Stop (it only raises the flag; the next Start, Stop or the destructor joins),
// but must not call Start or destroy its own timer: a thread cannot join itself.

namespace Engine {
namespace {
// The timer whose worker is the current thread. Stop cannot compare against worker.get_id() from the
// worker itself: Start may still be assigning the thread object when the first call comes.
thread_local const ThreadTimer* workerOf = nullptr;
}  // namespace

void ThreadTimer::Start(std::chrono::milliseconds interval, std::function<void()> handler) {
    if (workerOf == this) {
        assert(!"ThreadTimer::Start called from its own handler");
        return;
    }
    if (!handler) {
        Log::Error("ThreadTimer started without a handler");
        return;
    }
    Stop();
    // A zero or negative interval would spin a core without ever sleeping.
    if (interval < std::chrono::milliseconds(1)) interval = std::chrono::milliseconds(1);
    {
        std::lock_guard lock(mutex);
        stopRequested = false;
    }
    running = true;
    worker = std::thread([this, interval, handler = std::move(handler)] {
        workerOf = this;
        auto next = std::chrono::steady_clock::now() + interval;
        std::unique_lock lock(mutex);
        for (;;) {
            if (wake.wait_until(lock, next, [this] { return stopRequested; })) return;
            // The handler runs unlocked, so it can call Stop and a Stop from outside is never held
            // up by more than the call in progress.
            lock.unlock();
            handler();
            lock.lock();
            if (stopRequested) return;
            // Deadlines advance by whole intervals so ticks do not drift; a handler that overran
            // skips the ticks it missed instead of firing them in a burst.
            next += interval;
            const auto now = std::chrono::steady_clock::now();
            if (next <= now) next = now + interval;
        }
    });
}

void ThreadTimer::Stop() {
    {
        std::lock_guard lock(mutex);
        stopRequested = true;
    }
    running = false;
    wake.notify_all();
    if (workerOf != this && worker.joinable()) worker.join();
}

}  // namespace Engine
