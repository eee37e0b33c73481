/*
 * Moves the boss from Tick, which does nothing until CountdownBegan sets gameHasBegun.
 * setTargetDistance stores the wanted gap and two speed bands; Tick measures the real gap, picks a
 * band, eases actualSpeed towards it and hands the result to the WaypointFollow, whose transform
 * the boss then chases. World shifts come in separately over the event bus and displace the boss
 * directly, outside that chase.
 */
#include "episodes/thalvor/boss/BossMovement.h"

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "episodes/thalvor/boss/BossAI.h"
#include "episodes/thalvor/boss/DashTarget.h"
#include "episodes/thalvor/boss/WaypointFollow.h"
#include "episodes/thalvor/environment/LevelController.h"
#include "episodes/thalvor/environment/Waypoint.h"
#include "episodes/thalvor/eventssystem/EventsJunction.h"
#include "episodes/thalvor/eventssystem/WorldShiftEvent.h"
#include "episodes/thalvor/player/PlayerControl.h"

namespace Thalvor::Boss {

// References already assigned are kept and only empty ones are looked up. The boss takes the pose
// of the follower's current waypoint here, since Tick will not move it before the countdown; with
// no follower or waypoint it stays where it was placed.
void BossMovement::OnCreate() {
    if (!waypointFollow) waypointFollow.Reset(GetComponent<WaypointFollow>());
    if (const WaypointFollow* follower = waypointFollow.Get())
        if (const Environment::Waypoint* start = follower->currentWaypoint.Get())
            GetTransform().SetPositionAndRotation(start->GetTransform().Position(), start->GetTransform().Rotation());
    bossAI.Reset(GetComponent<BossAI>());
    if (!playerControl) playerControl.Reset(GetWorld().FindObjectOfType<Player::PlayerControl>());
    if (!swimAnimation) swimAnimation.Reset(GetComponent<Engine::Animator>());
}

void BossMovement::OnActivate() {
    // The subscription can outlive a switch-off of the component alone, so a live one is kept;
    // listening again without this check would replace it for nothing.
    if (!worldShift.IsActive()) worldShift = EventsSystem::EventsJunction::instance(GetWorld()).Listen<&BossMovement::HandleWorldShift>(this);
}

// Switched off (the pause, the chase's end) the boss still goes with the world when it shifts: left
// where it was, it would be a world-shift's length from the player, who would have lost it.
void BossMovement::OnDeactivate() {
    // Only the whole object going inactive ends the subscription. Disabling just this component
    // leaves the object active in the hierarchy, and HandleWorldShift goes on being called.
    if (!GetGameObject().ActiveInHierarchy()) worldShift.Reset();
}

// Sets the opening gap of 150 units with a near band of 1.5 and a far band of 1, both eased with a
// multiplier of 10, overwriting values set earlier. The dash targets are collected afresh, so a
// second call does not list them twice, and those inactive or disabled at this moment are left
// out.
void BossMovement::CountdownBegan() {
    setTargetDistance(150.0f, 1.5f, 10.0f, 1.0f, 10.0f);
    dashTargets.clear();
    std::vector<DashTarget*> found;
    GetComponentsInChildren<DashTarget>(found);
    for (DashTarget* target : found)
        if (target->IsActiveAndEnabled()) dashTargets.emplace_back(target);
    if (WaypointFollow* follower = waypointFollow.Get()) follower->gameBegun = true;
    gameHasBegun = true;
}

// Clears distanceReached because it referred to the old gap; the next Tick past the countdown
// works it out again.
void BossMovement::setTargetDistance(float distance, float nSpeed, float nDeltaMult, float fSpeed, float fDeltaMult) {
    distanceReached = false;
    targetDistance = distance;
    nearSpeed = nSpeed;
    nearDeltaMult = nDeltaMult;
    farSpeed = fSpeed;
    farDeltaMult = fDeltaMult;
}

// Ignored while the boss is stunned. The multipliers are applied to the phase speed of this
// moment, so a later phase change does not alter the stored results until the next call: at phase
// speed 2 a slowSpeedMult of 0.5 stores a slowSpeed of 1.
void BossMovement::setDistance(bool matchSpeed, float dist, float slowSpeedMult, float fastSpeedMult, float slowDeltaMult,
                               float fastDeltaMult) {
    if (bossIsStunned) return;
    const Environment::LevelController* level = levelController.Get();
    if (!level) {
        Engine::Log::Info("levelController is null");
        return;
    }
    const float phaseSpeed = level->currentPhaseSpeed;
    distance = dist;
    slowSpeed = phaseSpeed * slowSpeedMult;
    slowDelta = phaseSpeed * slowDeltaMult;
    fastSpeed = phaseSpeed * fastSpeedMult;
    fastDelta = phaseSpeed * fastDeltaMult;
    matchCurrentPhaseSpeed = matchSpeed;
}

// The flag makes setDistance return early; Tick does not look at it.
void BossMovement::BossStunned(bool stunActivated, float) {
    Engine::Log::Info(stunActivated ? " BOSS STUNNED - TK_Boss_Movement" : " BOSS Done BEING STUNNED - TK_Boss_Movement");
    bossIsStunned = stunActivated;
}

void BossMovement::HandleWorldShift(const EventsSystem::WorldShiftEvent& ev) { StartRoutine(WorldShift(ev.shiftAmount)); }

// The shift is taken by value, so the routine does not depend on the event once it is suspended.
// The listed objects are inactive while the position jumps and come back at the end of the frame,
// each one active whatever its state was before.
Engine::Routine BossMovement::WorldShift(Engine::Vector3 shiftAmount) {
    for (const Engine::Ref<Engine::GameObject>& object : shiftingObjects)
        if (Engine::GameObject* o = object.Get()) o->SetActive(false);
    GetTransform().SetPosition(GetTransform().Position() + shiftAmount);
    co_await Engine::EndOfFrame{};
    for (const Engine::Ref<Engine::GameObject>& object : shiftingObjects)
        if (Engine::GameObject* o = object.Get()) o->SetActive(true);
}

// Falls back to 1 without a level controller, which leaves the products in Tick unscaled.
float BossMovement::PhaseSpeed() const {
    const Environment::LevelController* level = levelController.Get();
    return level ? level->currentPhaseSpeed : 1.0f;
}

void BossMovement::Tick() {
    if (!gameHasBegun) return;
    Engine::Transform& transform = GetTransform();
    // With no main camera the last measured distance stays in use.
    if (const Engine::Camera* camera = Engine::Camera::Main())
        distanceToPlayer = Engine::Vector::Distance(transform.Position(), camera->GetTransform().Position());
    const float phaseSpeed = PhaseSpeed();
    const BossAI* ai = bossAI.Get();
    const Player::PlayerControl* player = playerControl.Get();
    // A striking or dashing player gets the far band even inside the target distance, so the boss
    // does not answer the rush with its near speed.
    const bool playerRushing = player && (player->striking || player->dashing);
    if (ai && ai->playerGotInFront) {
        targetSpeed = phaseSpeed * 2.0f;
        deltaMult = 15.0f;
    } else if (distanceToPlayer < targetDistance && !playerRushing) {
        targetSpeed = nearSpeed;
        deltaMult = nearDeltaMult;
    } else {
        targetSpeed = farSpeed;
        deltaMult = farDeltaMult;
    }
    // True strictly within the threshold: for a gap of 150 and a threshold of 1, between 149 and
    // 151.
    distanceReached = std::abs(distanceToPlayer - targetDistance) < distReachThreshold;
    const Engine::Timeline* clock = timeline.Get();
    const float dt = clock ? static_cast<float>(clock->DeltaTime()) : Engine::Time::DeltaTime();
    const float timeScale = clock ? clock->TimeScale() : 1.0f;
    // Band speeds are multiples of the phase speed: a nearSpeed of 1.5 at phase speed 2 aims for
    // 3. The blend starts from the previous frame's actualSpeed, and a multiplier of 10 over a
    // 0.02 second frame gives it a factor of 0.2.
    const float s = Engine::Mathf::SmoothStep(actualSpeed, targetSpeed * phaseSpeed, dt * deltaMult);
    // A time scale of 0 stops the follower, and the next blend then starts from 0.
    actualSpeed = s * timeScale;
    WaypointFollow* follower = waypointFollow.Get();
    if (!follower) return;
    follower->speed = actualSpeed;
    follower->currentPhaseSpeed = phaseSpeed * timeScale;
    const Engine::Transform& follow = follower->GetTransform();
    const Engine::Vector3 to = follow.Position();
    transform.SetPosition(exactPosition ? to : Engine::Vector::Slerp(transform.Position(), to, dt * positionSlerpMult * phaseSpeed));
    // Measured after the move, so this is the height still to be made up: level gives 0.5, 45
    // units or more below the follower gives 1, and 45 or more above it gives 0. With
    // exactPosition the result is 0.5.
    if (Engine::Animator* animator = swimAnimation.Get())
        animator->SetFloat("swim", Engine::Mathf::Clamp01((to.y - transform.Position().y + 45.0f) / 90.0f));
    transform.SetRotation(exactOrientation ? follow.Rotation()
                                           : Engine::Quat::Slerp(transform.Rotation(), follow.Rotation(), dt * orientationSlerpMult * phaseSpeed));
}

}  // namespace Thalvor::Boss
