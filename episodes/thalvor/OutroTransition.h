#pragma once
// The volume at the end of the track that hands the player from the chase to the finale: the player
// swimming in ends play, the view goes black, the boss and the player are put at their outro places,
// the gameplay hand gives way to the outro hand, the view comes back, and the shockwave prompt and
// then its volumes are switched on. Anything else entering is ignored; each entry of the player runs
// the outro once more.
#include "engine/core/BindableEvent.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/timecontrol/Timeline.h"

namespace Engine {
class Collider;
class GameObject;
}  // namespace Engine

namespace Thalvor::Player {
class PlayerControl;
}

namespace Thalvor {

class ThalvorGameManager;

class OutroTransition : public Engine::Component {
public:
    static constexpr float FadeToBlackSeconds = 0.3f;
    static constexpr float FadeBackSeconds = 1.0f;

    Engine::Ref<ThalvorGameManager> thalvorGameManager;
    // The player that entered last; found at run time.
    Engine::Handle<Player::PlayerControl> playerController;
    // Carries a full-screen image.
    Engine::Ref<Engine::GameObject> blackScreen;
    Engine::Ref<Engine::GameObject> finalOutroPoint;
    Engine::Ref<Engine::Timeline> timeline;
    Engine::Ref<Engine::GameObject> tridentShockwaveTopTrigger;
    Engine::Ref<Engine::GameObject> tridentShockwaveTopCollider;
    Engine::Ref<Engine::GameObject> tridentShockwaveUI;
    Engine::Ref<Engine::GameObject> bossFish;
    Engine::Ref<Engine::GameObject> finalBossPoint;
    Engine::Ref<Engine::GameObject> dashTriggerFront, dashTriggerTop, dashTriggerBottom, dashTriggerRear;
    Engine::Ref<Engine::GameObject> playerOutroHand;
    Engine::Ref<Engine::GameObject> playerGameplayHand;
    Engine::BindableEvent<> transitionEvent;

    void OnVolumeEnter(Engine::Collider& other) override;

private:
    Engine::Routine Outro(Engine::Handle<Engine::GameObject> entering);
};

}  // namespace Thalvor
