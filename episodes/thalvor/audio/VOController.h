#pragma once
// The level's two voice lines: a warning, repeated every minTimeBetweenWarnings seconds, while the
// boss is minDistForWarning or more ahead of the player and no hit has landed yet (phases 1 and 2,
// until play ends), and a confirmation at the first hit on the boss in each phase.
#include "common/scripts/audio/SoundCueEvent.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Subscription.h"
#include "engine/timecontrol/Timeline.h"

namespace Thalvor::Environment {
class LevelController;
}

namespace Thalvor::Player {
class PlayerControl;
}

namespace Thalvor::Boss {
class BossAI;
}

namespace Thalvor::EventsSystem {
class BossTargetHitEvent;
class GameBeginEvent;
}  // namespace Thalvor::EventsSystem

namespace Thalvor::Audio {

class VOController : public Engine::Component {
public:
    static constexpr const char* DistanceWarning = "TH_DistanceWarn";
    static constexpr const char* HitConfirmation = "TH_HitSuccess";
    // Between two looks at the distance while the boss is near enough.
    static constexpr double RecheckSeconds = 0.15;

    Engine::Ref<Environment::LevelController> levelController;
    Engine::Ref<Engine::Timeline> timeline;
    float minDistForWarning = 2000.0f;
    float minTimeBetweenWarnings = 8.0f;
    Engine::Ref<Common::Scripts::Audio::SoundCueEvent> audioEvent;
    float delayBeforeFirstWarning = 5.0f;
    Engine::Handle<Player::PlayerControl> playerControl;
    Engine::Handle<Boss::BossAI> bossControl;
    int lastPhaseHit = -1;
    bool hasLandedHit = false;

    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void HandleBossHit(const EventsSystem::BossTargetHitEvent&);
    void HandleGameBegun(const EventsSystem::GameBeginEvent&);
    Engine::Routine CheckForDistanceWarning(float initialDelay);

private:
    void Play(const char* line);

    Engine::Subscription bossHit, gameBegun;
};

}  // namespace Thalvor::Audio
