/*
 * Starts one waiting routine per unmuted entry and lets the longest mark the pass as finished.
 * OnCreate works out that longest time before OnActivate starts the routines, which compare
 * themselves with it and set readyToClose for Tick to act on. PlayTimer's routines make the same
 * comparison, so a long enough one also ends the pass.
 */
#include "episodes/corvane/TimerEvents.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/timecontrol/Timeline.h"

void TimerEvents::OnCreate() {
    // Decided once: a timeline assigned later is not used while this flag stays set.
    if (!timeline.Get()) ignoreTimeline = true;
    Timeslist.clear();
    for (instanceList& entry : InstanceList) {
        entry.useDuration = entry.duration + offset;
        if (!entry.mute) Timeslist.push_back(entry.useDuration);
    }
    highestTime = Timeslist.empty() ? 0.0f : *std::max_element(Timeslist.begin(), Timeslist.end());
}

void TimerEvents::OnActivate() {
    readyToClose = false;
    StartPass();
}

void TimerEvents::StartPass() {
    for (std::size_t i = 0; i < InstanceList.size(); ++i) {
        instanceList& entry = InstanceList[i];
        if (entry.mute) continue;
        // Computed as in OnCreate, so the longest entry matches highestTime. Durations 1 and 3
        // with offset 0.5 give 3.5, and only the second entry closes the pass.
        entry.useDuration = entry.duration + offset;
        StartRoutine(EntryRoutine(entry.useDuration, i));
    }
}

void TimerEvents::Tick() {
    if (InstanceList.empty() && disableOnFinish) readyToClose = true;
    if (!readyToClose) return;
    if (disableOnFinish) GetGameObject().SetActive(false);
    if (destroyOnFinish) GetGameObject().GetWorld().Destroy(GetGameObject());
    // Disabling wins over restarting. Clearing the flag keeps the next Tick from starting another
    // pass on top of this one.
    if (restart && !disableOnFinish) {
        readyToClose = false;
        StartPass();
    }
}

void TimerEvents::PlayTimer(float duration, const Engine::BindableEvent<>& event) { StartRoutine(EventRoutine(duration, event)); }

Engine::Routine TimerEvents::Wait(float duration) {
    if (ignoreTimeline || !timeline.Get()) co_await Engine::WaitForSeconds{duration};
    else co_await Engine::WaitForSeconds{duration, timeline.Get()};
}

Engine::Routine TimerEvents::EntryRoutine(float duration, std::size_t entry) {
    co_await Wait(duration);
    // The entry's own event as it stands now, so listeners added after activation are heard.
    if (entry < InstanceList.size()) InstanceList[entry].thisEvent.Invoke();
    if (highestTime <= duration) readyToClose = true;
}

// Taken by value, so the routine holds its own event through the wait, whatever becomes of the
// caller's.
Engine::Routine TimerEvents::EventRoutine(float duration, Engine::BindableEvent<> event) {
    co_await Wait(duration);
    event.Invoke();
    if (highestTime <= duration) readyToClose = true;
}
