#pragma once
// A boost volume in a track module: the player's left hand touching it makes the player dash (when
// a dash may start), through a boost request on the bus. From phase 3 on it is switched off for good,
// reuse of its module included.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/render/ParticleSystem.h"
#include "episodes/thalvor/eventssystem/BoostPlayerEvent.h"

namespace Engine {
class Collider;
class GameObject;
}  // namespace Engine

namespace Thalvor::Player {
class PlayerControl;
}

namespace Thalvor::EventsSystem {
class PhaseChangeEvent;
}

namespace Thalvor::Environment {

class SpeedBoostTrigger : public Engine::Component {
public:
    float dashDuration = 3.0f;
    float dashSpeed = 2.0f;
    float dashDeltaMult = 10.0f;
    Engine::Ref<Engine::ParticleSystem> boostEffect;
    // Made at creation from the three values above, and reused for every boost.
    EventsSystem::BoostPlayerEvent boostEvent;
    Engine::Ref<Player::PlayerControl> player;
    // The player's left-hand collider object: the only thing that boosts.
    Engine::Ref<Engine::GameObject> leftHand;

    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnVolumeEnter(Engine::Collider& other) override;
    void HandlePhaseChange(const EventsSystem::PhaseChangeEvent& ev);

private:
    Engine::Subscription phaseChange;
};

}  // namespace Thalvor::Environment
