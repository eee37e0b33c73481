#pragma once
// The boss's movement along the track's path, ahead of the player. Every frame, once the countdown
// has started it, it measures its distance to the player and picks a speed band: twice the phase
// speed when the player has swum past it, the near band while the player is inside the distance the
// behaviour wants (and not dashing), the far band otherwise. It eases the path follower's speed
// towards that band, follows the follower's transform (exactly or smoothly) and feeds the animator's
// vertical "swim" blend. It follows the world shift. The pause switches it off, and the chase's end
// for good.
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Subscription.h"
#include "engine/math/Math.h"
#include "engine/timecontrol/Timeline.h"

namespace Thalvor::Environment {
class LevelController;
}
namespace Thalvor::Player {
class PlayerControl;
}
namespace Thalvor::EventsSystem {
class WorldShiftEvent;
}

namespace Thalvor::Boss {

class BossAI;
class DashTarget;
class WaypointFollow;

class BossMovement : public Engine::Component {
public:
    Engine::Ref<Engine::Timeline> timeline;
    Engine::Ref<Environment::LevelController> levelController;
    Engine::Ref<WaypointFollow> waypointFollow;
    bool exactPosition = false;
    float positionSlerpMult = 1.0f;
    bool exactOrientation = false;
    float orientationSlerpMult = 1.0f;
    float targetSpeed = 0.0f;
    float actualSpeed = 0.0f;
    float deltaMult = 0.0f;
    float nearSpeed = 0.0f, nearDeltaMult = 0.0f, farSpeed = 0.0f, farDeltaMult = 0.0f;
    float distanceToPlayer = 0.0f;
    float targetDistance = 0.0f;
    bool distanceReached = false;
    Engine::Ref<Player::PlayerControl> playerControl;
    float distance = 100.0f;
    float slowSpeed = 0.0f, fastSpeed = 0.0f, slowDelta = 0.1f, fastDelta = 0.1f;
    bool matchCurrentPhaseSpeed = false;
    Engine::Ref<Engine::Animator> swimAnimation;
    float delta = 0.0f, speedTarget = 0.0f;
    bool gameHasBegun = false;
    Engine::Handle<BossAI> bossAI;
    bool bossIsStunned = false;
    float distReachThreshold = 1.0f;
    std::vector<Engine::Handle<DashTarget>> dashTargets;
    std::vector<Engine::Ref<Engine::GameObject>> shiftingObjects;

    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void Tick() override;

    // The countdown has started: from here on the boss moves.
    void CountdownBegan();
    void setTargetDistance(float distance, float nSpeed, float nDeltaMult, float fSpeed, float fDeltaMult);
    void setDistance(bool matchSpeed, float dist, float slowSpeedMult, float fastSpeedMult, float slowDeltaMult, float fastDeltaMult);
    void BossStunned(bool stunActivated, float dist = 0.0f);
    void HandleWorldShift(const EventsSystem::WorldShiftEvent& ev);

    bool GameHasBegun() const { return gameHasBegun; }

private:
    Engine::Routine WorldShift(Engine::Vector3 shiftAmount);
    float PhaseSpeed() const;

    Engine::Subscription worldShift;
};

}  // namespace Thalvor::Boss
