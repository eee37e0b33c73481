/*
 * Both calls look the clock up afresh by key through Find, so no clock pointer is kept between
 * calls, and both must cope with finding none.
 */
#include "common/ClockTimeController.h"

#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/core/WorldLocal.h"
#include "engine/timecontrol/GlobalClock.h"
#include "engine/timecontrol/Timekeeper.h"

namespace Common {

namespace {

// The unknown keys already reported in this run, each once.
const Engine::WorldLocal<std::set<std::string, std::less<>>> reportedKeys;

Engine::GlobalClock* Find(std::string_view key) {
    Engine::World* world = Engine::World::Current();
    Engine::GlobalClock* clock = world ? world->GetSubsystem<Engine::Timekeeper>().GetClock(key) : nullptr;
    if (!clock) {
        // insert().second is true only when the key is new, which limits the log to one line per
        // key and world. Without a world there is no set to remember it in, so each such call
        // logs; testing `world` first also keeps it from being dereferenced when null.
        if (!world || reportedKeys.In(*world).insert(std::string(key)).second)
            Engine::Log::ErrorFormat("No global clock is keyed {0}; its time scale and time are not available.", key);
    }
    return clock;
}

}  // namespace

void ClockTimeController::TimeScale(std::string_view clock, float timeScale) {
    if (Engine::GlobalClock* found = Find(clock)) found->SetLocalTimeScale(timeScale);
}

float ClockTimeController::Time(std::string_view clock) {
    Engine::GlobalClock* found = Find(clock);
    return found ? static_cast<float>(found->Time()) : 0.0f;
}

}  // namespace Common
