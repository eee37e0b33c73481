#pragma once
// The rival runner: runs straight at the next of its waypoint spheres at a speed rubber-banded to
// the player by its behaviour tree (faster while the player is too far ahead, slower while too far
// behind), and otherwise wandering about a base speed. The finish recognises it by this component.
#include <deque>
#include <vector>

#include "engine/behaviourtree/BehaviourTree.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Math.h"

namespace Engine {
class SphereCollider;
class Timeline;
}  // namespace Engine

namespace Zephran {

class SurgeController : public Engine::Component {
public:
    float speedMultiplier = 1.0f;
    float randomSpeedOffset = 0.0f;
    float surgeBoostAmount = 0.7f;
    float surgeLagAmount = -0.2f;
    float surgeBaseSpeed = 2.0f;
    float surgeToleranceMultiplier = 0.1f;
    float velocityChangeRate = 0.3f;
    std::vector<Engine::Ref<Engine::SphereCollider>> waypoints;
    float acceleration = 2.0f;
    float turningSpeed = 0.1f;
    bool cycleWaypoints = false;
    Engine::Vector3 targetHeading{0.0f};
    Engine::Ref<Engine::Timeline> timelineComponent;

    float Acceleration() const { return acceleration; }
    // Adds to the acceleration rather than replacing it.
    void SetAcceleration(float value) { acceleration += value; }
    float SurgeBoostAmount() const { return surgeBoostAmount; }
    void SetSurgeBoostAmount(float value) { surgeBoostAmount = value; }
    float SurgeLagAmount() const { return surgeLagAmount; }
    void SetSurgeLagAmount(float value) { surgeLagAmount = value; }
    float SurgeBaseSpeed() const { return surgeBaseSpeed; }
    void SetSurgeBaseSpeed(float value) { surgeBaseSpeed = value; }
    float SurgeToleranceMultiplier() const { return surgeToleranceMultiplier; }
    void SetSurgeToleranceMultiplier(float value) { surgeToleranceMultiplier = value; }
    float VelocityChangeRate() const { return velocityChangeRate; }
    void SetVelocityChangeRate(float value) { velocityChangeRate = value; }

    // Waypoints still ahead, the next first, and how many were passed.
    const std::deque<Engine::Handle<Engine::SphereCollider>>& ActiveWaypoints() const { return activeWaypoints; }
    std::size_t PassedCount() const { return discardedWaypoints.size(); }
    bool MovementHeld() const { return movementHeld; }
    bool MeanderRunning() const { return meanderProcess.IsRunning(); }

    void OnBegin() override;
    void OnDeactivate() override;
    void StartMovement();
    void StopMovement();
    // Back to the last waypoint passed, facing the next one, and on along the rest of the route;
    // before any waypoint was passed there is nowhere to go back to, and nothing happens.
    void ResetToLast();
    float CalculateRubberBanding() const;

private:
    Engine::Routine Movement(bool keepRoute);
    Engine::Routine MeanderSpeed();
    void Rebuild();
    void BindTree();

    Engine::SharedBool isPlayerTooFarAhead;
    Engine::SharedBool isPlayerTooFarBehind;
    Engine::SharedFloat surgeTolerance;
    std::deque<Engine::Handle<Engine::SphereCollider>> activeWaypoints;
    std::vector<Engine::Handle<Engine::SphereCollider>> discardedWaypoints;
    Engine::RoutineHandle movementProcess, meanderProcess;
    bool movementHeld = false;
};

}  // namespace Zephran
