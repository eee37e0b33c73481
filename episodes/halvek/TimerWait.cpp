/*
 * Activation runs SetUp, which starts one TimedEntry routine for each entry that is not muted.
 * Each routine waits, applies its objects and reports its delay to Closes. A delay that reaches
 * highestTime, worked out in OnBegin, sets readyToClose, and Tick then acts on it.
 */
#include "episodes/halvek/TimerWait.h"

#include <algorithm>

#include "engine/timecontrol/Timeline.h"
#include "episodes/halvek/HalvekGameplayManager.h"

namespace Halvek {

void TimerWait::TakeTimeline() {
    if (halvekGameplaymanagerRef) return;
    halvekGameplaymanagerRef.Reset(HalvekGameplayManager::Instance());
    if (HalvekGameplayManager* gameplay = halvekGameplaymanagerRef.Get()) timeline.Reset(gameplay->GetTimeline());
}

void TimerWait::OnBegin() {
    TakeTimeline();
    for (instanceList& entry : InstanceList) {
        entry.useDuration = entry.duration + offset;
        // A muted entry never reports to Closes, so counting its delay here could keep the timer
        // from closing.
        if (!entry.mute) Timeslist.push_back(entry.useDuration);
    }
    highestTime = Timeslist.empty() ? 0.0f : *std::max_element(Timeslist.begin(), Timeslist.end());
}

void TimerWait::OnActivate() { StartRoutine(SetUp()); }

Engine::Routine TimerWait::SetUp() {
    // The timeline is taken at start, which on the first activation comes after this hook.
    co_await Engine::EndOfFrame{};
    // A timer switched on during a frame's routines starts only next frame; its first delays must
    // still run on the timeline, or a pause would not hold them.
    TakeTimeline();
    readyToClose = false;
    StartEntries();
}

void TimerWait::StartEntries() {
    for (std::size_t i = 0; i < InstanceList.size(); ++i) {
        instanceList& entry = InstanceList[i];
        // The same sum as in OnBegin, so with unchanged settings the longest delay equals
        // highestTime exactly.
        entry.useDuration = offset + entry.duration;
        if (!entry.mute) StartRoutine(TimedEntry(entry.useDuration, entry.show, i));
    }
}

const Engine::ClockSource* TimerWait::Clock() const { return ignoreTimeline ? nullptr : timeline.Get(); }

void TimerWait::Apply(const std::vector<Engine::Ref<Engine::GameObject>>& objects, bool show) {
    for (const auto& object : objects)
        if (Engine::GameObject* live = object.Get()) live->SetActive(show);
}

void TimerWait::Closes(float duration) {
    // With durations 1 and 3 and offset 0.5, highestTime is 3.5: the entry at 1.5 leaves the timer
    // open, the one at 3.5 closes it. A PlayTimer delay of 3.5 or more closes it too.
    if (highestTime <= duration) readyToClose = true;
}

Engine::Routine TimerWait::TimedEntry(float duration, bool show, std::size_t entry) {
    co_await Engine::WaitForSeconds{duration, Clock()};
    // The list can change during the wait, so the entry is looked up again by index.
    if (entry < InstanceList.size()) Apply(InstanceList[entry].usedObject, show);
    Closes(duration);
}

// Takes the list by value because the routine outlives the caller's vector.
Engine::Routine TimerWait::TimedObjects(float duration, bool show, std::vector<Engine::Ref<Engine::GameObject>> objects) {
    co_await Engine::WaitForSeconds{duration, Clock()};
    Apply(objects, show);
    Closes(duration);
}

void TimerWait::PlayTimer(float duration, bool show, std::vector<Engine::Ref<Engine::GameObject>> usedObject) {
    StartRoutine(TimedObjects(duration, show, std::move(usedObject)));
}

void TimerWait::Tick() {
    if (InstanceList.empty() && disableOnFinish) readyToClose = true;
    if (!readyToClose) return;
    // Switching off wins over restart; with neither set, readyToClose stays true and Tick starts
    // nothing more.
    if (disableOnFinish) {
        GetGameObject().SetActive(false);
        return;
    }
    if (restart) {
        readyToClose = false;
        StartEntries();
    }
}

}  // namespace Halvek
