/*
 * Keeps handles to clocks, timelines and keyed global clocks, and steps them once a frame: dead
 * handles go first, then eases advance, then clock times, then timeline times. Clock::ParentClock
 * and Timeline::FindClock keep what they find by key for as long as the generation stands, so a
 * change to the key list has to raise it. Scales above a clock are multiplied here in one loop up
 * the parent keys.
 */
#include "engine/timecontrol/Timekeeper.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/timecontrol/GlobalClock.h"
#include "engine/timecontrol/Timeline.h"

namespace Engine {

namespace {
// Deeper than any real clock tree; a chain this long has a loop in it.
constexpr int MaxClockDepth = 32;

template <class T>
void Prune(std::vector<Handle<T>>& list) {
    list.erase(std::remove_if(list.begin(), list.end(), [](const Handle<T>& h) { return !h; }), list.end());
}
}  // namespace

void Timekeeper::FrameStart(World& w) {
    const std::size_t held = globals.size();
    globals.erase(std::remove_if(globals.begin(), globals.end(), [](const Entry& e) { return !e.clock; }),
                  globals.end());
    if (globals.size() != held) ++generation;
    // The loops below use the handles unchecked, so dead ones must be gone by then.
    Prune(clocks);
    Prune(timelines);

    const TimeState& t = w.GetTime();
    // Every ease first, so every clock's time of this frame is counted at this frame's scales.
    for (const auto& clock : clocks) clock->AdvanceEase(t.unscaledDeltaTime);
    // The timelines then take each clock's scale as its own step kept it, once a clock a frame.
    ++pass;
    // The order of the clocks does not matter: each multiplies the local scales above it, and
    // those are settled once the eases have run.
    for (const auto& clock : clocks) clock->AdvanceTime(t.deltaTime, pass);
    for (const auto& timeline : timelines) timeline->AdvanceTime(t.deltaTime, pass);
}

GlobalClock* Timekeeper::GetClock(std::string_view key) const {
    // An entry whose clock has died is passed over, so its key counts as free even before the next
    // FrameStart removes it.
    for (const Entry& e : globals)
        if (e.key == key)
            if (GlobalClock* c = e.clock.Get()) return c;
    return nullptr;
}

float Timekeeper::TimeScaleAbove(const Clock& asker) const {
    float scale = 1.0f;
    const Clock* below = &asker;
    // The asker's own scale is left out. Under a clock at 0.5 that sits under one at 0.4, the
    // result is 0.5 * 0.4 = 0.2.
    for (int depth = 0; depth < MaxClockDepth; ++depth) {
        const GlobalClock* clock = below->ParentClock(*this);
        if (!clock) {
            const std::string& missing = below->ParentKey();
            // Reports are remembered by key, so several clocks under the same missing key log one
            // error between them.
            if (std::find(reportedKeys.begin(), reportedKeys.end(), missing) == reportedKeys.end()) {
                reportedKeys.push_back(missing);
                Log::ErrorFormat("Missing global clock '{0}' above the clock on {1}", missing, asker.Name());
            }
            // A missing clock counts as 1: the scales gathered below it still apply.
            return scale;
        }
        // The local scale, not TimeScale(), which would count the clocks further up again at each
        // step.
        scale *= clock->LocalTimeScale();
        if (clock->ParentKey().empty()) return scale;
        below = clock;
    }
    const std::string& looped = asker.ParentKey();
    if (std::find(reportedKeys.begin(), reportedKeys.end(), looped) == reportedKeys.end()) {
        reportedKeys.push_back(looped);
        Log::ErrorFormat("The global clocks above '{0}' form a loop; the scale stops there.", looped);
    }
    return scale;
}

bool Timekeeper::Register(GlobalClock& clock) {
    // Comes before the key checks, so a clock refused its key still has its eases and time
    // advanced; it just cannot be found by key.
    Register(static_cast<Clock&>(clock));
    if (clock.Key().empty()) return false;
    if (GlobalClock* holder = GetClock(clock.Key()); holder && holder != &clock) {
        Log::ErrorFormat("A global clock with the key '{0}' already exists (on {1}); the one on {2} is not registered.",
                         clock.Key(), holder->Name(), clock.Name());
        return false;
    }
    // Registering again under the same key adds no second entry and leaves the clocks others have
    // kept valid.
    if (GetClock(clock.Key()) == &clock) return true;
    globals.push_back({clock.Key(), Handle<GlobalClock>(&clock)});
    ++generation;
    // A key that was missing is worth reporting again if it goes missing again later.
    reportedKeys.erase(std::remove(reportedKeys.begin(), reportedKeys.end(), clock.Key()), reportedKeys.end());
    return true;
}

void Timekeeper::Unregister(GlobalClock& clock) {
    // Matched by clock rather than by key. The clock stays in the clocks list, so it keeps
    // advancing while SetKey moves it to another key.
    globals.erase(std::remove_if(globals.begin(), globals.end(),
                                 [&](const Entry& e) { return e.clock.Get() == &clock; }),
                  globals.end());
    ++generation;
}

void Timekeeper::Register(Clock& clock) {
    // A clock listed twice would advance twice a frame.
    for (const auto& c : clocks)
        if (c.Get() == &clock) return;
    clocks.emplace_back(&clock);
}

Timekeeper::Timekeeper(World& owner) : world(owner) {
    sceneLoaded = owner.GetSceneManager().SceneLoaded.Subscribe(
        Delegate<Scene&, LoadSceneMode>::Bind<&Timekeeper::ReserveForLoaded>(this));
}

void Timekeeper::ReserveForLoaded(Scene&, LoadSceneMode) {
    std::vector<Timeline*> found;
    // Counts all loaded scenes, not just the new one, because reserve takes the total size. 100
    // timelines found make room for 164.
    for (const auto& scene : world.GetSceneManager().Scenes()) {
        if (!scene->IsLoaded()) continue;
        for (GameObject* root : scene->RootObjects())
            if (root) root->GetComponentsInChildren<Timeline>(found, true);
    }
    // With room to spare for a few made in play.
    timelines.reserve(found.size() + 64);
}

void Timekeeper::Register(Timeline& timeline) {
    for (const auto& t : timelines)
        if (t.Get() == &timeline) return;
    timelines.emplace_back(&timeline);
}

}  // namespace Engine
