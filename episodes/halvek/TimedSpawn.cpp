/*
 * Tick drops dead copies and keeps one Timer routine waiting at a time. When the wait ends, Timer
 * compares the number of copies with the limit and may call Spawn. Whether or not a copy is made,
 * timerRunning is cleared, so the next Tick starts a new wait.
 */
#include "episodes/halvek/TimedSpawn.h"

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/timecontrol/Timeline.h"
#include "episodes/halvek/HalvekGameplayManager.h"
#include "episodes/halvek/ShotController.h"

namespace Halvek {

void TimedSpawn::OnBegin() {
    shotControllerRef.Reset(ShotController::Instance());
    halvekGameplaymanagerRef.Reset(HalvekGameplayManager::Instance());
    if (HalvekGameplayManager* gameplay = halvekGameplaymanagerRef.Get()) timeline.Reset(gameplay->GetTimeline());
}

void TimedSpawn::Tick() {
    // Runs from the back, so an erase shifts only entries already checked.
    for (std::size_t i = spawnSet.size(); i-- > 0;)
        if (!spawnSet[i]) spawnSet.erase(spawnSet.begin() + static_cast<std::ptrdiff_t>(i));
    if (timerRunning) return;
    timerRunning = true;
    StartRoutine(Timer());
}

Engine::Routine TimedSpawn::Timer() {
    co_await Engine::WaitForSeconds{delay, timeline.Get()};
    // The limit is tested after the wait, so a place freed meanwhile counts.
    if (static_cast<int>(spawnSet.size()) < limit) Spawn();
    timerRunning = false;
}

void TimedSpawn::Spawn() {
    const ShotController* director = shotControllerRef.Get();
    if ((director && (director->cannotGenerateEnemies || director->switchedOff)) || !source) return;
    randomPositionWithin = Engine::Vector3(0.0f);
    if (Engine::GameObject* box = containerVolume.Get()) {
        const Engine::Vector3 unit(Engine::Random::Range(-1.0f, 1.0f), Engine::Random::Range(-1.0f, 1.0f),
                                   Engine::Random::Range(-1.0f, 1.0f));
        // Halving gives -0.5 to 0.5 on each axis: a draw of 0.8 becomes 0.4, inside the box's
        // local cube.
        randomPositionWithin = box->GetTransform().TransformPoint(unit * 0.5f);
    }
    Engine::GameObject* copy = GetWorld().Instantiate(*source.Get(), randomPositionWithin, GetTransform().Rotation());
    if (!copy) return;
    cloned.Reset(copy);
    spawnSet.emplace_back(copy);
}

}  // namespace Halvek
