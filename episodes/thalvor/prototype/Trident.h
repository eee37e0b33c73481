#pragma once
// The trident's hit volume: it scrapes along walls, breaks rocks (which costs points) and kills rocket
// fish; after a hit on the boss its collider rests for a second of its timeline.
#include "common/HapticFeedback.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Subscription.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/timecontrol/Timeline.h"

namespace Thalvor {
class ThalvorGameManager;
}
namespace Thalvor::EventsSystem {
class BossTargetHitEvent;
}

namespace Thalvor::Prototype {

class Trident : public Engine::Component {
public:
    static constexpr double RestSeconds = 1.0;

    Engine::Ref<Engine::ParticleSystem> particleFXWallScrape, particleFXRockDash;
    Engine::Ref<ThalvorGameManager> thalvorGameManager;
    Engine::Ref<Engine::Timeline> timeLine;
    Engine::Ref<Engine::Collider> hitCollider;
    Engine::Ref<Common::HapticFeedback> breakableRockHaptic, homingFishHaptic;

    void OnCreate() override;
    void OnTeardown() override { bossHit.Reset(); }
    void OnVolumeEnter(Engine::Collider& other) override;
    void HandleBossHit(const EventsSystem::BossTargetHitEvent&);

private:
    void WallScrape(Engine::GameObject& other);
    void RockBreak(Engine::GameObject& other);
    void RocketFish(Engine::GameObject& other);
    Engine::Routine TemporaryDisable();

    Engine::Subscription bossHit;
};

}  // namespace Thalvor::Prototype
