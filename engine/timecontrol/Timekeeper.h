#pragma once
// The world's time-control module: the registry of global clocks by key, and the once-a-frame step
// that advances every ease (on unscaled time) and then every clock's and timeline's own time (on
// scaled time, times the scale each shows). It runs before every other module in a frame, so all
// hooks of a frame see the scales of that frame. Clocks and timelines register themselves when they
// are created; a destroyed one simply drops out.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Subscription.h"
#include "engine/core/Subsystem.h"

namespace Engine {

class Clock;
class GlobalClock;
class Scene;
class Timeline;
class World;
enum class LoadSceneMode;

class Timekeeper : public Subsystem {
public:
    explicit Timekeeper(World& world);

    int Priority() const override { return -1000; }
    void FrameStart(World& world) override;

    // The live global clock holding `key`, or none.
    GlobalClock* GetClock(std::string_view key) const;
    // Changes whenever a key is taken or given up, so a clock found by key may be kept while it holds.
    std::uint64_t Generation() const { return generation; }
    // The scale the parent of `asker` shows (its own times its parents'); 1 when there is no such
    // clock. A missing clock or a loop in the chain is reported once.
    float TimeScaleAbove(const Clock& asker) const;

    // Clock side. A second live clock under a key already held is refused with an error.
    bool Register(GlobalClock& clock);
    void Unregister(GlobalClock& clock);
    void Register(Clock& clock);
    void Register(Timeline& timeline);

private:
    // Room in the list for every timeline the loaded scenes hold, those of pool members waiting for
    // their first turn included, so none grows it in play.
    void ReserveForLoaded(Scene& scene, LoadSceneMode mode);

    struct Entry {
        std::string key;
        Handle<GlobalClock> clock;
    };

    std::vector<Entry> globals;
    std::vector<Handle<Clock>> clocks;
    std::vector<Handle<Timeline>> timelines;
    mutable std::vector<std::string> reportedKeys;
    std::uint64_t generation = 0;
    // Frame steps so far; a clock's kept scale names the step it was kept in (0: none yet).
    std::uint64_t pass = 0;
    World& world;
    Subscription sceneLoaded;
};

}  // namespace Engine
