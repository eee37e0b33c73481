#pragma once
// A volume inside a track module that wakes its child objects when the boss swims through it (and
// hides them again after a timer, or once a particle system has died out), and that can slow time
// once when the player comes near. Each reuse of its module from the pool hides the children again;
// the slow-down stays spent.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/ParticleSystem.h"
#include "engine/timecontrol/Timeline.h"

namespace Engine {
class Animation;
class Collider;
}  // namespace Engine

namespace Thalvor::Player {
class PlayerControl;
}

namespace Thalvor::Boss {

class LevelModuleBossTrigger : public Engine::Component {
public:
    Engine::Ref<Engine::Timeline> timeline;
    Engine::Ref<Engine::Animation> bossAnim;
    bool gameRunning = false;
    bool useDisableTimer = false;
    float disableTimer = 2.5f;
    Engine::Ref<Engine::ParticleSystem> particleDisableTime;
    bool active = false;
    Engine::Ref<Engine::Collider> thisTriggerCollider;
    // The own object and every descendant, inactive ones included, parents before their children.
    std::vector<Engine::Ref<Engine::GameObject>> childTransforms;
    bool triggerSlowDown = false;
    float slowDownRange = 0.0f;
    Engine::Ref<Engine::GameObject> slowDownRangeCenter;
    float slowDownScale = 1.0f;
    float slowDownDuration = 1.0f;
    Engine::Ref<Player::PlayerControl> playerControl;

    void OnCreate() override;
    void OnActivate() override;
    void OnVolumeEnter(Engine::Collider& other) override;
    void Tick() override;
    void BossTriggerActivate();
    void ToggleChildTransforms(bool toggleOn);

private:
    // Every descendant active at this moment goes off; the own object stays on.
    void HideDescendants();
    Engine::Routine DisableTimer();
};

}  // namespace Thalvor::Boss
