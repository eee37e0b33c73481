/*
 * Waits out a delay on a timeline, then hands the pooled effect back; each new call replaces the
 * running wait.
 */
#include "episodes/halvek/HalvekWhiteNoiseDisabler.h"

#include "engine/core/GameObject.h"
#include "engine/timecontrol/Timeline.h"
#include "framework/blocks/Pool.h"

namespace Halvek {

void HalvekWhiteNoiseDisabler::EndFX() {
    whiteNoiseProcess.Stop();
    whiteNoiseProcess = StartRoutine(Disable());
}

Engine::Routine HalvekWhiteNoiseDisabler::Disable() {
    co_await Engine::WaitForSeconds{disableTime, timeline.Get()};
    QuorvexVR::Application::Pools::PoolMember* member = whiteNoiseFXPoolMember.Get();
    // An effect that is already inactive, or that has no pool, is left as it is.
    if (auto* pool = member ? member->Pool() : nullptr; pool && GetGameObject().ActiveInHierarchy()) pool->DeSpawn(*member);
}

}  // namespace Halvek
