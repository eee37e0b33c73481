/*
 * Speaks through one sound cue on two paths: hit events arrive from the events junction, and a
 * polling routine started by the game-begin event watches the distance. The two share
 * hasLandedHit, so the first confirmed hit also ends the polling. Both read the phase from the
 * level controller.
 */
#include "episodes/thalvor/audio/VOController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "episodes/thalvor/ThalvorGameManager.h"
#include "episodes/thalvor/boss/BossAI.h"
#include "episodes/thalvor/environment/LevelController.h"
#include "episodes/thalvor/eventssystem/BossTargetHitEvent.h"
#include "episodes/thalvor/eventssystem/EventsJunction.h"
#include "episodes/thalvor/eventssystem/GameBeginEvent.h"
#include "episodes/thalvor/player/PlayerControl.h"

namespace Thalvor::Audio {

void VOController::OnCreate() {
    if (const Environment::LevelController* level = levelController.Get()) {
        playerControl = level->PlayerControl_Ref;
        bossControl = level->bossAI;
    }
}

void VOController::OnActivate() {
    EventsSystem::EventsJunction& bus = EventsSystem::EventsJunction::instance(GetWorld());
    bossHit = bus.Listen<&VOController::HandleBossHit>(this);
    gameBegun = bus.Listen<&VOController::HandleGameBegun>(this);
}

void VOController::OnDeactivate() {
    bossHit.Reset();
    gameBegun.Reset();
}

void VOController::Play(const char* line) {
    if (Common::Scripts::Audio::SoundCueEvent* cue = audioEvent.Get()) cue->Play(line);
}

void VOController::HandleBossHit(const EventsSystem::BossTargetHitEvent&) {
    const Environment::LevelController* level = levelController.Get();
    // lastPhaseHit starts at -1, so a hit in phase 1 passes and stores 1; further hits in phase 1
    // stop here, and the first in phase 2 passes again.
    if (!level || lastPhaseHit >= level->phase) return;
    Play(HitConfirmation);
    lastPhaseHit = level->phase;
    hasLandedHit = true;
}

void VOController::HandleGameBegun(const EventsSystem::GameBeginEvent&) { StartRoutine(CheckForDistanceWarning(delayBeforeFirstWarning)); }

Engine::Routine VOController::CheckForDistanceWarning(float initialDelay) {
    co_await Engine::WaitForSeconds{initialDelay, timeline.Get()};
    for (;;) {
        const Environment::LevelController* level = levelController.Get();
        // Tested again after every wait, so a hit landed during a pause ends the routine before
        // another warning can play.
        if (!GetGameObject().ActiveInHierarchy() || !level || level->phase > 2 || hasLandedHit ||
            ThalvorGameManager::isDemoComplete.In(GetWorld()))
            co_return;
        const Boss::BossAI* boss = bossControl.Get();
        const Player::PlayerControl* player = playerControl.Get();
        // With the boss or the player gone the distance reads 0, which is below the default
        // threshold, so the routine looks again shortly instead of warning.
        const float distance = boss && player ? Engine::Vector::Distance(boss->GetTransform().Position(), player->GetTransform().Position())
                                              : 0.0f;
        if (distance >= minDistForWarning) {
            Play(DistanceWarning);
            co_await Engine::WaitForSeconds{minTimeBetweenWarnings, timeline.Get()};
        } else {
            co_await Engine::WaitForSeconds{RecheckSeconds, timeline.Get()};
        }
    }
}

}  // namespace Thalvor::Audio
