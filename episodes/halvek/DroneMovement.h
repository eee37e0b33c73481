#pragma once
// One flying drone of the turret episode. A flock controller starts it with a copy of its group's
// tuning; from then on, every physics step, the drone sums its steering (cohesion, separation and
// velocity matching with the mates in front of it, pursuit of the group's target and arrival at it)
// into its body's velocity, caps its speed and turns toward where it is going. A forward ray sends it
// round whatever is ahead. Its shooter stops it to fire (it hovers, kinematic, and faces the player)
// and later turns it back to the flock.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Subscription.h"
#include "engine/math/Math.h"
#include "engine/physics/RaycastHit.h"
#include "episodes/halvek/FlockKernel.h"
#include "episodes/halvek/FlockState.h"
#include "episodes/halvek/MovementConfiguration.h"

namespace Engine {
class GameObject;
class Rigidbody;
class SphereCollider;
class Timeline;
class Transform;
}  // namespace Engine

namespace QuorvexVR::Application::Pools {
class PoolMember;
}

namespace Halvek {

class SwarmController;

class DroneMovement : public Engine::Component {
public:
    // How a turn toward a point went this frame.
    enum class TurnResult { AlreadyFacing, Turning, Arrived };
    // One frame of the smooth turn about the vertical axis that drones and shooters' spin meshes
    // make toward a point: a linear interpolation by frame time x duration / 360, snapped onto the
    // look rotation once less than `searchLimit` degrees are left.
    static TurnResult TurnStep(Engine::Transform& transform, const Engine::Quaternion& look, float frameTime,
                               float duration, float searchLimit);
    // The turn's goal: looking along (point - from) with the vertical dropped.
    static Engine::Quaternion FlatLook(const Engine::Vector3& from, const Engine::Vector3& point);

    // Scene settings.
    Engine::Ref<QuorvexVR::Application::Pools::PoolMember> poolMember;

    // A copy of the group's tuning, taken at Init.
    MovementConfiguration activeConfig;

    FlockState CurrentState() const { return currentState; }
    SwarmController* CurrentController() const;
    // cos(FacingCosine degrees) as of Init; 0 after deactivation.
    float FacingAngle() const { return facingAngle; }
    float BoundingRadius() const { return boundingRadius; }
    const Engine::Vector3& RandomMove() const { return randomMove; }
    const Engine::Vector3& AvoidanceTarget() const { return avoidanceTarget; }
    Engine::GameObject* CurrentTarget() const;

    // Joins `controller`'s flock with `config` and takes the flock's state. A configuration the
    // steering cannot run on is refused with an error: the drone stays disabled.
    void Init(SwarmController& controller, const MovementConfiguration& config);
    void StartAttack() { OnFlockStateChanged(FlockState::Attack); }
    void ForceDroneAttackAction();
    // Turns back toward the target last pursued and then follows the flock again; nothing for a
    // drone that never pursued one.
    void ReturnToFlock();
    void SelfDeSpawn();
    // Stops every routine; the state stays.
    void DisableDroneMovement();
    void OnFlockStateChanged(FlockState state);
    void OnDestroyAllDrones() { SelfDeSpawn(); }

    // Steering pieces, each a world-space acceleration.
    Engine::Vector3 Seek(const Engine::Vector3& target, float acceleration) const;
    Engine::Vector3 Arrive(const Engine::Vector3& target);
    Engine::Vector3 Follow(Engine::GameObject& target);
    Engine::Vector3 GenerateRandomPoint();
    Engine::Vector3 RandomMovement();
    void AvoidObjects(const Engine::RaycastHit& hit);
    // Whether a mate at that place counts for cohesion and velocity matching: another drone whose
    // direction lies within FacingCosine degrees of this one's heading.
    bool Faces(const Engine::Vector3& matePosition) const;

    // The flock's three terms over its members, from the flock's packed state: cohesion (arrival at
    // the facing mates' mean, which may stop the drone), separation and velocity matching, unweighted.
    using FlockTerms = FlockKernel::Terms;
    FlockTerms FlockSteering();
    // One physics step of following the flock: the weighted terms, pursuit and arrival at the
    // group's target, the jitter when asked for, the speed-capped velocity and the turn.
    void FollowFlockStep();

    void OnCreate() override;
    void OnDeactivate() override;
    bool CallNamed(std::string_view name) override;

private:
    friend class SwarmController;

    Engine::Routine FollowFlockMovement();
    Engine::Routine ScatterMovement();
    Engine::Routine ObjectAvoidanceMovement();
    Engine::Routine CheckForCollision();
    Engine::Routine SmoothLookAtTarget(Engine::Vector3 targetPosition, float duration, float searchLimit,
                                       bool canResumeFlocking);
    void StartStateRoutine();
    void StopMovement();
    void Steer(const Engine::Vector3& acceleration);
    void LookWhereYoureGoing();
    float GetBoundingRadius();
    Engine::Vector3 Velocity() const;
    // The drone and its flock as the steering's arithmetic reads them.
    FlockKernel::Drone KernelView() const;
    FlockKernel::Packed PackedFlock();
    // The velocity of a pursued target: the flock's target body for the group's own target.
    Engine::Vector3 TargetVelocity(const Engine::GameObject& target) const;
    // Velocity and position writes, also into the flock's packed copy.
    void SetVelocity(const Engine::Vector3& velocity);
    void SetPosition(const Engine::Vector3& position);
    // Leaves the flock: unsubscribes and reports to it.
    void LeaveFlock();
    // Whether a state routine started at `generation` for `state` is still the one to run.
    bool Still(std::uint32_t generation, FlockState state) const;

    FlockState currentState = FlockState::Disabled;
    Engine::Handle<SwarmController> currentController;
    Engine::Ref<Engine::Rigidbody> rigidBodyComp;
    Engine::Ref<Engine::Rigidbody> droneBody;
    Engine::Ref<Engine::Timeline> timeline;
    Engine::Ref<Engine::SphereCollider> col;
    // Recent velocities for turn smoothing, oldest at `sampleHead`; kept across lives.
    std::vector<Engine::Vector3> velocitySamples;
    std::size_t sampleHead = 0;
    std::size_t sampleCount = 0;
    float facingAngle = 0.0f;
    float boundingRadius = 0.0f;
    Engine::RaycastHit liveHitData;
    // The physics step of the forward ray's last hit.
    std::uint64_t liveHitStep = 0;
    bool hasLiveHit = false;
    Engine::Vector3 avoidanceTarget{0.0f};
    int randomFrameCount = 0;
    // The scatter walk's current point; never reset, so a long-lived drone wanders off.
    Engine::Vector3 randomMove{0.0f};
    Engine::RoutineHandle activeMovementProcess;
    // Counts state changes, so a state routine whose state was left and entered again ends.
    std::uint32_t movementGeneration = 0;
    Engine::RoutineHandle activeCollisionDetection;
    Engine::Handle<Engine::GameObject> currentTarget;
    // Place in the flock's packed state; NoSlot outside a flock.
    static constexpr std::uint32_t NoSlot = 0xFFFFFFFFu;
    Engine::RunState<std::uint32_t> flockSlot{NoSlot};
    Engine::Subscription flockStateSubscription;
    Engine::Subscription destroyAllSubscription;
};

}  // namespace Halvek
