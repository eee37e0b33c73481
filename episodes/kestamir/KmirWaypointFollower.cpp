/*
 * Drives an enemy along Bezier segments by moving a parameter from 0 to 1 on each one and letting
 * the body chase the resulting point. Every physics step adds to the flying time, picks the speed
 * and moves the enemy, and at a node's end the next branch is drawn. currentWaypoint and
 * currentPath together name the segment in use, so the node has to be set before pickPath runs.
 * Once the end is reached, movement stops and the health component takes over.
 */
#include "episodes/kestamir/KmirWaypointFollower.h"

#include <cmath>
#include <limits>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/TrailRenderer.h"
#include "engine/timecontrol/Timeline.h"
#include "episodes/kestamir/KT_EnemyManager.h"
#include "episodes/kestamir/KestamirGameManager.h"
#include "episodes/kestamir/KmirBranchingWaypoint.h"
#include "episodes/kestamir/SkarnidAnimController.h"
#include "episodes/kestamir/SkarnidAudioController.h"
#include "episodes/kestamir/SkarnidHealth.h"

namespace Kestamir {

namespace {

bool Tagged(const KmirBranchingWaypoint& node, const char* tag) { return node.GetGameObject().CompareTag(tag); }

}  // namespace

void KmirWaypointFollower::OnCreate() {
    // A manager set in the scene wins; the search runs only when none is set. Its timeline
    // supplies the clock for the flying time.
    if (!kestamirGameManager.Get()) kestamirGameManager.Reset(GetWorld().FindObjectOfType<KestamirGameManager>());
    if (KestamirGameManager* manager = kestamirGameManager.Get()) timeline = manager->GetComponent<Engine::Timeline>();
}

void KmirWaypointFollower::OnActivate() {
    // Only the state of one life is cleared here. The place on the path is reset by SpawnAt.
    hasReachedEndPoint = false;
    escapeTimeUp = false;
    isEscaping = false;
    timeFlying = 0.0f;
    escapeActivated = false;
}

void KmirWaypointFollower::OnBegin() {
    KT_EnemyManager* settings = KT_EnemyManager::Instance();
    enemyManager = settings;
    animController = GetComponent<SkarnidAnimController>();
    if (settings) {
        playerTransform = settings->PlayerTransform();
        normalSpeed = currentSpeed = settings->CurrentEnemySpeed();
        // The multiplier applies to the normal speed: a speed of 0.5 with a multiplier of 2 gives
        // 1.0. Without an enemy manager the values from the header stay.
        catchUpSpeed = settings->CurrentCatchUpSpeedMult() * normalSpeed;
    }
    if (KmirBranchingWaypoint* node = currentWaypoint.Get(); node && !node->nextWaypoints.empty())
        pickPath(static_cast<int>(node->nextWaypoints.size()));
    health = GetComponent<SkarnidHealth>();
}

void KmirWaypointFollower::SpawnAt(KmirBranchingWaypoint* spawnPt) {
    currentWaypoint.Reset(spawnPt);
    // A re-used enemy starts its life at the beginning of a segment of its new node, not mid-curve
    // on the branch of its last life; the first life chooses in OnBegin.
    currentPosition = 0.0f;
    refVel = Engine::Vector::Zero();
    if (HasBegun() && spawnPt && !spawnPt->nextWaypoints.empty()) pickPath(static_cast<int>(spawnPt->nextWaypoints.size()));
    OnSpawn();
}

void KmirWaypointFollower::OnSpawn() {
    if (SkarnidAudioController* sounds = audio.Get()) sounds->PlayAudioHoverLoop();
    // Escaping or heading for a finish node leaves the collider a trigger, so a re-used enemy has
    // to be made solid again.
    if (Engine::CapsuleCollider* body = capsuleCollider.Get()) body->SetIsTrigger(false);
}

void KmirWaypointFollower::OnEscaping() {
    if (Engine::TrailRenderer* line = trail.Get()) line->SetEnabled(true);
    if (Engine::CapsuleCollider* body = capsuleCollider.Get()) body->SetIsTrigger(true);
}

void KmirWaypointFollower::OnEscaped() {
    if (Engine::TrailRenderer* line = trail.Get()) line->SetEnabled(false);
    if (SkarnidAudioController* sounds = audio.Get()) sounds->StopAudioHoverLoop();
}

void KmirWaypointFollower::OnTransitionExit() {
    if (Engine::CapsuleCollider* body = capsuleCollider.Get()) body->SetIsTrigger(true);
}

void KmirWaypointFollower::PhysicsTick() {
    // Returning before the clock is advanced keeps paused time out of the escape countdown.
    if (const KestamirGameManager* manager = kestamirGameManager.Get(); manager && manager->IsPaused()) return;
    if (const Engine::Timeline* line = timeline.Get()) timeFlying += static_cast<float>(line->FixedDeltaTime());
    if (const KT_EnemyManager* settings = enemyManager.Get(); settings && timeFlying > settings->TimeToEscape()) escapeTimeUp = true;
    if (!hasReachedEndPoint) {
        // The speed is chosen anew each step. A negative dot product means the enemy lies behind
        // the plane through the player facing along the camera's view, and it then uses the
        // catch-up speed.
        currentSpeed = normalSpeed;
        const Engine::Camera* camera = Engine::Camera::Main();
        if (const Engine::GameObject* player = playerTransform.Get(); camera && player)
            if (Engine::Vector::Dot(camera->GetTransform().Forward(), GetTransform().Position() - player->GetTransform().Position()) < 0.0f)
                currentSpeed = catchUpSpeed;
        if (KmirBranchingWaypoint* node = currentWaypoint.Get()) {
            if (!node->nextWaypoints.empty()) moveAlongPath();
            else hasReachedEndPoint = true;
        }
    }
    // The flag is set only once a health component is found, so the report waits for it instead of
    // being lost. This runs in the same step in which the end was reached.
    if (hasReachedEndPoint && !escapeActivated)
        if (SkarnidHealth* life = health.Get()) {
            escapeActivated = true;
            life->ActivateEscape(isEscaping);
        }
}

void KmirWaypointFollower::moveAlongPath() {
    KmirBranchingWaypoint* node = currentWaypoint.Get();
    if (!node || node->paths.empty()) return;
    const int last = static_cast<int>(node->paths.size()) - 1;
    // The index may come from a node with more branches, so it is limited before use.
    if (currentPath > last) currentPath = last;
    const KmirBranchingWaypoint::path& segment = node->paths[static_cast<std::size_t>(currentPath)];
    currentDerivative = KmirBranchingWaypoint::GetFirstDerivative(segment, currentPosition);
    // The derivative is in world units per unit of the parameter, so dividing by its length evens
    // out the speed. A speed of 1 on a stretch with derivative length 20 advances the parameter by
    // 0.05.
    const float advance = currentSpeed / Engine::Vector::Magnitude(currentDerivative);
    // At 0.97 an advance of 0.05 gives 1.02: the enemy changes to the target node and starts its
    // new segment at 0.02, so no distance is lost at the joint.
    if (currentPosition + advance > 1.0f) {
        KmirBranchingWaypoint* next = segment.target.Get();
        currentWaypoint.Reset(next);
        if (next && !next->nextWaypoints.empty()) {
            // pickPath reads currentWaypoint, which is why the node was switched first.
            pickPath(static_cast<int>(next->nextWaypoints.size()));
        } else {
            currentSpeed = 0.0f;
            if (!hasReachedEndPoint) {
                hasReachedEndPoint = true;
                OnEscaped();
            }
        }
    }
    if (hasReachedEndPoint) return;
    const float moved = currentPosition + advance;
    currentPosition = moved - std::floor(moved);
    // A zero derivative makes the advance infinite, and infinity minus its floor is NaN.
    // Restarting at 0.1 keeps the enemy moving instead of leaving the parameter NaN for good.
    if (std::isnan(currentPosition)) currentPosition = 0.1f;
    KmirBranchingWaypoint* on = currentWaypoint.Get();
    if (!on || on->paths.empty()) return;
    // An escaping enemy keeps its branch index at a node with fewer branches: the node's last one.
    const int onLast = static_cast<int>(on->paths.size()) - 1;
    if (currentPath > onLast) currentPath = onLast;
    const KmirBranchingWaypoint::path& now = on->paths[static_cast<std::size_t>(currentPath)];
    const Engine::Vector3 target = KmirBranchingWaypoint::GetPoint(now, currentPosition);
    Engine::Transform& self = GetTransform();
    const Engine::Vector3 position = self.Position();
    if (SkarnidAnimController* anim = animController.Get()) {
        // The animation gets the remaining offset to the target, scaled down: a target 5 units
        // away in x gives 0.1. It is measured before the body moves.
        anim->SetVelX((target.x - position.x) * AnimationVelocityScale);
        anim->SetVelY((target.y - position.y) * AnimationVelocityScale);
    }
    // A NaN written to the transform or to refVel would carry over into every later step.
    if (std::isnan(target.x)) return;
    const float step = static_cast<float>(GetWorld().GetTime().fixedDeltaTime);
    // The body trails the point on the curve with no speed limit. refVel holds the smoothing state
    // between steps.
    self.SetPosition(Engine::Vector::SmoothDamp(position, target, refVel, PositionSmoothTime,
                                                std::numeric_limits<float>::infinity(), step));
    const KmirBranchingWaypoint* ahead = now.target.Get();
    const Engine::Vector3 fromUp = on->GetTransform().Up();
    const Engine::Vector3 toUp = ahead ? ahead->GetTransform().Up() : fromUp;
    // The up axis blends from this node's to the next one's with the parameter, so a roll between
    // nodes is spread over the segment.
    self.SetRotation(Engine::Quat::LookRotation(currentDerivative, Engine::Vector::Lerp(fromUp, toUp, currentPosition)));
}

void KmirWaypointFollower::pickPath(int amount) {
    KmirBranchingWaypoint* node = currentWaypoint.Get();
    if (!node) return;
    const auto& next = node->nextWaypoints;
    // Once the time is up, branches tagged as escape or finish take precedence. When several
    // match, the last one in the list stays chosen.
    if (escapeTimeUp) {
        for (std::size_t i = 0; i < next.size(); ++i) {
            const KmirBranchingWaypoint* branch = next[i].Get();
            if (!branch || !(Tagged(*branch, EscapeTag) || Tagged(*branch, FinishTag))) continue;
            currentPath = static_cast<int>(i);
            isEscaping = true;
            OnEscaping();
            // A branch without segments of its own is the end of the path, so the manager hears of
            // the escape as the final segment begins.
            if (branch->paths.empty())
                if (KestamirGameManager* manager = kestamirGameManager.Get()) manager->EscapingSkarnid();
        }
    }
    // Once escaping, the enemy draws no more random branches in this life. At a node without a
    // tagged branch it keeps its index.
    if (isEscaping) return;
    currentPath = Engine::Random::Range(0, amount);
    const KmirBranchingWaypoint* chosen =
        currentPath < static_cast<int>(next.size()) ? next[static_cast<std::size_t>(currentPath)].Get() : nullptr;
    if (chosen && Tagged(*chosen, EscapeTag)) {
        // Before its time is up an enemy is steered off a drawn escape branch: index 0 becomes 1
        // if there are two or more branches, and index 2 becomes 0.
        currentPath = (currentPath == 0 && amount >= 2) ? 1 : 0;
        chosen = currentPath < static_cast<int>(next.size()) ? next[static_cast<std::size_t>(currentPath)].Get() : nullptr;
    }
    if (chosen && Tagged(*chosen, FinishTag)) OnTransitionExit();
}

}  // namespace Kestamir
