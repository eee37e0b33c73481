/*
 * Steers one drone through a small state machine. Init binds it to a controller and a
 * configuration and starts the forward ray check; OnFlockStateChanged then swaps the routine that
 * moves it. The follow, scatter and avoidance routines run once per physics step: they get an
 * acceleration, largely from FlockKernel, and apply it through Steer and LookWhereYoureGoing.
 * Velocity and position are written both to the drone and to the controller's packed arrays, which
 * the flock calculations read. OnDeactivate stops the routines, leaves the flock and resets the
 * state for the next Init.
 */
#include "episodes/halvek/DroneMovement.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/Camera.h"
#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/timecontrol/Timeline.h"
#include "episodes/halvek/DroneSwarmManager.h"
#include "episodes/halvek/FlockKernel.h"
#include "episodes/halvek/SwarmController.h"
#include "framework/blocks/Pool.h"
#include "framework/blocks/PoolMember.h"

namespace Halvek {

namespace {

using Engine::Vector3;
namespace Vector = Engine::Vector;

// TurnStep divides a duration by 360 to get a blend rate per second, so a larger value turns
// faster: 2000 / 360 is about 5.56, and a frame of 0.02 s covers about 11 percent of the remaining
// turn.
constexpr float AttackTurnDuration = 2000.0f;
constexpr float AttackTurnSearchLimit = 0.1f;
constexpr float ReturnTurnDuration = 3000.0f;
constexpr float ReturnTurnSearchLimit = 2.0f;

}  // namespace

DroneMovement::TurnResult DroneMovement::TurnStep(Engine::Transform& transform, const Engine::Quaternion& look,
                                                  float frameTime, float duration, float searchLimit) {
    const Engine::Quaternion current = transform.Rotation();
    if (Engine::Quat::SameRotation(current, look)) return TurnResult::AlreadyFacing;
    const Engine::Quaternion turned = Engine::Quat::Lerp(current, look, frameTime * (duration / 360.0f));
    // Each blend covers only a share of what remains, so the turn would creep towards look without
    // landing on it. Snapping once the rest is under searchLimit ends it exactly there.
    if (Engine::Quat::Angle(turned, look) < searchLimit) {
        transform.SetRotation(look);
        return TurnResult::Arrived;
    }
    transform.SetRotation(turned);
    return TurnResult::Turning;
}

// Dropping the height difference leaves only the heading, so the drone turns without pitching up
// or down.
Engine::Quaternion DroneMovement::FlatLook(const Vector3& from, const Vector3& point) {
    Vector3 direction = point - from;
    direction.y = 0.0f;
    return Engine::Quat::LookRotation(direction);
}

void DroneMovement::OnCreate() {
    timeline.Reset(GetComponent<Engine::Timeline>());
    rigidBodyComp.Reset(GetComponent<Engine::Rigidbody>());
    droneBody = rigidBodyComp;
}

SwarmController* DroneMovement::CurrentController() const { return currentController.Get(); }
Engine::GameObject* DroneMovement::CurrentTarget() const { return currentTarget.Get(); }

Vector3 DroneMovement::Velocity() const {
    const Engine::Rigidbody* body = rigidBodyComp.Get();
    return body ? body->Velocity() : Vector3(0.0f);
}

// The controller's array is updated together with the body, so the flock terms see the new
// velocity without waiting for a refresh. A drone without a slot writes only to its body.
void DroneMovement::SetVelocity(const Vector3& velocity) {
    if (Engine::Rigidbody* body = rigidBodyComp.Get()) body->SetVelocity(velocity);
    if (SwarmController* flock = currentController.Get(); flock && flockSlot != NoSlot)
        flock->members.velocities[flockSlot] = velocity;
}

void DroneMovement::SetPosition(const Vector3& position) {
    GetTransform().SetPosition(position);
    if (SwarmController* flock = currentController.Get(); flock && flockSlot != NoSlot)
        flock->members.positions[flockSlot] = position;
}

// The largest scale axis is used so that the radius covers the drone in every direction: scale (1,
// 2, 1.5) with a collider radius of 0.5 gives 1. Without a collider it is 0.
float DroneMovement::GetBoundingRadius() {
    col.Reset(GetComponent<Engine::SphereCollider>());
    const Engine::SphereCollider* sphere = col.Get();
    if (!sphere) return 0.0f;
    const Vector3 scale = GetTransform().LocalScale();
    return std::max({scale.x, scale.y, scale.z}) * sphere->Radius();
}

// The configuration is checked before anything is changed, so a refused one leaves no subscription
// or routine behind. The state change comes last because the routine it starts already needs the
// controller, configuration, radius and sample buffer.
void DroneMovement::Init(SwarmController& controller, const MovementConfiguration& config) {
    if (const std::vector<std::string> faults = config.Faults(); !faults.empty()) {
        Engine::Log::ErrorFormat("{0} on {1}: the movement configuration cannot be steered ({2}); the drone stays disabled.",
                                 TypeName(), Name(), faults.front());
        return;
    }
    if (Engine::Rigidbody* body = droneBody.Get()) body->SetIsKinematic(false);
    destroyAllSubscription =
        DroneSwarmManager::DestroyAllDrones.In(GetWorld()).Subscribe(Engine::Delegate<>::Bind<&DroneMovement::OnDestroyAllDrones>(this));
    currentController.Reset(&controller);
    activeConfig = config;
    flockStateSubscription =
        controller.FlockStateChanged.Subscribe(Engine::Delegate<FlockState>::Bind<&DroneMovement::OnFlockStateChanged>(this));
    // The names are the other way round from the values: FacingCosine is an angle in degrees, and
    // facingAngle holds its cosine, so 60 becomes 0.5. Faces compares against this cosine.
    facingAngle = std::cos(activeConfig.FlockingChar.FacingCosine * Engine::Mathf::Deg2Rad);
    boundingRadius = GetBoundingRadius();
    // The history of turn smoothing outlives the drone's lives; it only ever grows to the largest
    // sample count it has been asked for, and does so here, never in flight.
    const auto samples = static_cast<std::size_t>(std::max(0, activeConfig.BasicMovement.SmoothingSamples));
    if (velocitySamples.size() < samples) {
        std::vector<Vector3> grown(samples, Vector3(0.0f));
        // Unrolls the ring so that the entry at sampleHead lands at index 0, which is why
        // sampleHead is then reset. With capacity 4, head 3 and three samples, it reads 3, 0, 1.
        for (std::size_t i = 0; i < sampleCount; ++i) grown[i] = velocitySamples[(sampleHead + i) % velocitySamples.size()];
        velocitySamples = std::move(grown);
        sampleHead = 0;
    }
    activeCollisionDetection.Stop();
    activeCollisionDetection = StartRoutine(CheckForCollision());
    OnFlockStateChanged(controller.ActiveState());
}

// A repeat of the current state is ignored; otherwise the ray check, which reports AvoidObjects on
// every step with a hit, would keep restarting the avoidance routine. The generation is raised
// before the new routine starts, so an older loop that is still running finds in Still that it has
// been replaced.
void DroneMovement::OnFlockStateChanged(FlockState state) {
    if (state == currentState) return;
    ++movementGeneration;
    activeMovementProcess.Stop();
    currentState = state;
    if (state == FlockState::Disabled) {
        StopMovement();
        return;
    }
    // Entering Disabled stops the ray check along with the movement, so leaving that state has to
    // start it again.
    if (!activeCollisionDetection.IsRunning()) activeCollisionDetection = StartRoutine(CheckForCollision());
    StartStateRoutine();
}

void DroneMovement::StartStateRoutine() {
    const std::uint32_t generation = movementGeneration;
    Engine::RoutineHandle started;
    switch (currentState) {
        case FlockState::FollowFlock: started = StartRoutine(FollowFlockMovement()); break;
        case FlockState::Scatter: started = StartRoutine(ScatterMovement()); break;
        case FlockState::AvoidObjects: started = StartRoutine(ObjectAvoidanceMovement()); break;
        // Attack has no steering loop: it starts a turn that ends by itself, and
        // activeMovementProcess does not hold its handle.
        case FlockState::Attack: ForceDroneAttackAction(); return;
        default: return;
    }
    // A first step that changed the state again has started the routine that now holds the handle.
    if (generation == movementGeneration) activeMovementProcess = started;
}

// Stopping all routines also ends turns begun by SmoothLookAtTarget, whose handles are not kept.
void DroneMovement::StopMovement() {
    StopAllRoutines();
    activeMovementProcess = {};
    activeCollisionDetection = {};
}

// currentState stays as it was, so being told the same state again does not restart the movement;
// a different one does.
void DroneMovement::DisableDroneMovement() { StopMovement(); }

// Resetting currentState to Disabled matters for reuse: the state passed by the next Init then
// counts as a change and starts its routine. Raising the generation retires loops from this life.
void DroneMovement::OnDeactivate() {
    StopMovement();
    destroyAllSubscription.Reset();
    LeaveFlock();
    ++movementGeneration;
    currentState = FlockState::Disabled;
    facingAngle = 0.0f;
}

void DroneMovement::LeaveFlock() {
    SwarmController* flock = currentController.Get();
    if (!flock) return;
    // Unsubscribing before the controller is told keeps a state change raised during the removal
    // from reaching this drone.
    flockStateSubscription.Reset();
    flock->OnChildDestroyed(*this);
    currentController.Reset();
}

void DroneMovement::SelfDeSpawn() {
    if (!GetGameObject().ActiveInHierarchy()) return;
    QuorvexVR::Application::Pools::PoolMember* member = poolMember.Get();
    if (auto* pool = member ? member->Pool() : nullptr) {
        pool->DeSpawn(*member);
    } else {
        // A copy made outside any pool has nowhere to go back to.
        GetWorld().Destroy(GetGameObject());
    }
}

void DroneMovement::ForceDroneAttackAction() {
    // A kinematic body is not moved by forces, so physics does not disturb the turn that is
    // written to the transform.
    if (Engine::Rigidbody* body = droneBody.Get()) body->SetIsKinematic(true);
    if (const Engine::Camera* camera = GetWorld().MainCamera())
        StartRoutine(SmoothLookAtTarget(camera->GetTransform().Position(), AttackTurnDuration, AttackTurnSearchLimit, false));
}

void DroneMovement::ReturnToFlock() {
    // The call comes a second after a shot, by when the drone may have gone back to its pool.
    const Engine::GameObject* target = currentTarget.Get();
    if (!target || !GetGameObject().ActiveInHierarchy()) return;
    StartRoutine(SmoothLookAtTarget(target->GetTransform().Position(), ReturnTurnDuration, ReturnTurnSearchLimit, true));
}

// The target position is taken by value because the routine outlives the call. The goal rotation
// is worked out once, so the drone turns to where the target was at the start and does not track
// it.
Engine::Routine DroneMovement::SmoothLookAtTarget(Vector3 targetPosition, float duration, float searchLimit,
                                                  bool canResumeFlocking) {
    const Engine::Quaternion look = FlatLook(GetTransform().Position(), targetPosition);
    while (true) {
        const float frameTime = timeline ? static_cast<float>(timeline->DeltaTime()) : 0.0f;
        const TurnResult turn = TurnStep(GetTransform(), look, frameTime, duration, searchLimit);
        if (turn == TurnResult::AlreadyFacing) co_return;
        if (turn == TurnResult::Arrived) {
            if (canResumeFlocking) {
                // Awake, but kinematic still: only Init makes a drone dynamic again.
                if (Engine::Rigidbody* body = droneBody.Get()) body->WakeUp();
                OnFlockStateChanged(FlockState::FollowFlock);
            }
            co_return;
        }
        co_await Engine::NextFrame{};
    }
}

Engine::Routine DroneMovement::CheckForCollision() {
    while (true) {
        const Engine::Transform& transform = GetTransform();
        const CollisionAvoidance& avoid = activeConfig.CollisionAvoidance;
        if (auto hit = Engine::Physics::Raycast(transform.Position(), transform.Forward(), avoid.ForwardAvoidanceDistance,
                                                avoid.AvoidMask)) {
            // The hit is stored before the state change because the avoidance routine can take its
            // first step inside that call and reads these fields at once.
            liveHitData = *hit;
            liveHitStep = GetWorld().GetTime().physicsStepCount;
            hasLiveHit = true;
            OnFlockStateChanged(FlockState::AvoidObjects);
        }
        co_await Engine::NextPhysicsStep{};
    }
}

Vector3 DroneMovement::Seek(const Vector3& target, float acceleration) const {
    return (target - GetTransform().Position()) * acceleration;
}

// Returns the acceleration towards the target, or stops the drone and returns zero once it is
// within the radius. Arrival also decides what follows: avoidance goes back to the controller's
// state, or to Disabled without a controller, and scattering draws its next point. Callers must
// therefore expect currentState to have changed.
Vector3 DroneMovement::Arrive(const Vector3& target) {
    const BasicMovement& basic = activeConfig.BasicMovement;
    const Vector3 offset = target - GetTransform().Position();
    const float distance2 = Vector::SqrMagnitude(offset);
    if (currentState == FlockState::AvoidObjects) {
        const float radius = activeConfig.CollisionAvoidance.AvoidTargetRadius;
        if (distance2 < radius * radius) {
            const SwarmController* flock = currentController.Get();
            OnFlockStateChanged(flock ? flock->ActiveState() : FlockState::Disabled);
            SetVelocity(Vector3(0.0f));
            return Vector3(0.0f);
        }
    } else if (distance2 < basic.TargetRadius * basic.TargetRadius) {
        if (currentState == FlockState::Scatter) GenerateRandomPoint();
        SetVelocity(Vector3(0.0f));
        return Vector3(0.0f);
    }
    return FlockKernel::Approach(offset, distance2, Velocity(), basic);
}

bool DroneMovement::Faces(const Vector3& matePosition) const {
    const Engine::Transform& transform = GetTransform();
    const Vector3 offset = matePosition - transform.Position();
    const float distance2 = Vector::SqrMagnitude(offset);
    // Comparing the dot product with cosine times distance tests the angle without normalising the
    // offset. With a cosine of 0.5, a mate 2 units away must lie at least 1 unit ahead. A mate at
    // the same position is not faced.
    return distance2 > 0.0f && Vector::Dot(transform.Forward(), offset) >= facingAngle * std::sqrt(distance2);
}

FlockKernel::Drone DroneMovement::KernelView() const {
    FlockKernel::Drone drone;
    drone.slot = flockSlot;
    const Engine::Transform& transform = GetTransform();
    drone.position = transform.Position();
    drone.forward = transform.Forward();
    drone.velocity = Velocity();
    drone.radius = boundingRadius;
    drone.facing = facingAngle;
    return drone;
}

// The result points into the controller's own arrays, so fetch it anew for each step and do not
// keep it across an await, when the membership may change. Without a controller it is empty.
FlockKernel::Packed DroneMovement::PackedFlock() {
    SwarmController* flock = currentController.Get();
    if (!flock) return {};
    const SwarmController::Members& members = flock->Refreshed();
    return {members.positions.data(), members.velocities.data(), members.radii.data(), members.Size()};
}

DroneMovement::FlockTerms DroneMovement::FlockSteering() {
    if (!currentController.Get()) return {};
    const FlockKernel::Packed flock = PackedFlock();
    FlockKernel::Drone drone = KernelView();
    const FlockTerms terms = FlockKernel::FlockTerms(flock, drone, activeConfig);
    // The kernel works on a copy of the drone, so a stop it asks for takes effect only when
    // applied here.
    if (drone.stopped) SetVelocity(Vector3(0.0f));
    return terms;
}

// For the group's own target, the body comes from the controller instead of a component look-up. A
// target without a body counts as standing still.
Vector3 DroneMovement::TargetVelocity(const Engine::GameObject& target) const {
    const SwarmController* flock = currentController.Get();
    const Engine::Rigidbody* body = flock && flock->ActiveConfiguration() && flock->ActiveConfiguration()->Target == &target
                                        ? flock->TargetBody()
                                        : target.GetComponent<Engine::Rigidbody>();
    return body ? body->Velocity() : Vector3(0.0f);
}

Vector3 DroneMovement::Follow(Engine::GameObject& target) {
    currentTarget.Reset(&target);
    const FlockKernel::Target pursued{target.GetTransform().Position(), TargetVelocity(target)};
    return FlockKernel::Pursue(KernelView(), pursued, activeConfig.BasicMovement);
}

Vector3 DroneMovement::GenerateRandomPoint() {
    // The step is added to the previous point, not to the drone's position, so the points form a
    // random walk: with a distance of 10, each lies 10 units from the last.
    randomMove += Engine::Random::OnUnitSphere() * activeConfig.BasicMovement.RandomPointDistance;
    return randomMove;
}

Vector3 DroneMovement::RandomMovement() {
    const Vector3 position = GetTransform().Position();
    // With an activation count of 5, four calls return the current position and the fifth returns
    // a jump of RandomSeparation in a random direction. A count of 1 or less jumps on every call.
    if (++randomFrameCount < activeConfig.BasicMovement.RandomMovementFrameActivation) return position;
    randomFrameCount = 0;
    return position + Engine::Random::OnUnitSphere() * activeConfig.BasicMovement.RandomSeparation;
}

void DroneMovement::AvoidObjects(const Engine::RaycastHit& hit) {
    if (!hit.collider) return;
    // The normal moves the point one unit off the surface, and the random offset then spreads it
    // by up to WallAvoidanceDistance.
    avoidanceTarget = hit.normal + hit.point +
                      Engine::Random::InsideUnitSphere() * activeConfig.CollisionAvoidance.WallAvoidanceDistance;
}

void DroneMovement::Steer(const Vector3& acceleration) {
    const float frameTime = timeline ? static_cast<float>(timeline->DeltaTime()) : 0.0f;
    // The acceleration is applied to the velocity as it is now, so a stop made earlier in the
    // step, as in Arrive, is the starting point.
    SetVelocity(FlockKernel::Steered(Velocity(), acceleration, frameTime, activeConfig.BasicMovement.MaxVelocity));
}

void DroneMovement::LookWhereYoureGoing() {
    const BasicMovement& basic = activeConfig.BasicMovement;
    Vector3 direction = Velocity();
    if (basic.TurnSmoothing && !velocitySamples.empty()) {
        const std::size_t capacity = velocitySamples.size();
        // A history left longer by an earlier life's larger count is cut down to this one's.
        const auto limit = std::min(capacity, static_cast<std::size_t>(std::max(1, basic.SmoothingSamples)));
        direction = FlockKernel::Smoothed(velocitySamples.data(), capacity, sampleHead, sampleCount, limit, direction);
    }
    Engine::Transform& transform = GetTransform();
    // The callers run once per physics step, hence the fixed step here. When the kernel returns no
    // rotation, the drone keeps its present one.
    const float step = timeline ? static_cast<float>(timeline->FixedDeltaTime()) : 0.0f;
    if (const auto turned = FlockKernel::Turned(transform.Rotation(), direction, step * basic.TurnSpeed))
        transform.SetRotation(*turned);
}

// The state alone is not enough: it can go from FollowFlock to AvoidObjects and back before an old
// loop wakes, and two loops would then steer the drone. The generation tells them apart.
bool DroneMovement::Still(std::uint32_t generation, FlockState state) const {
    return generation == movementGeneration && currentState == state;
}

void DroneMovement::FollowFlockStep() {
    const SwarmController* flock = currentController.Get();
    const GroupConfiguration* group = flock ? flock->ActiveConfiguration() : nullptr;
    Engine::GameObject* target = group ? group->Target.Get() : nullptr;
    const FlockKernel::Packed packed = PackedFlock();
    FlockKernel::Drone drone = KernelView();
    std::optional<FlockKernel::Target> pursued;
    if (target) {
        // Remembered for ReturnToFlock, which turns the drone towards this target after an attack.
        currentTarget.Reset(target);
        pursued = FlockKernel::Target{target->GetTransform().Position(), TargetVelocity(*target)};
    }
    const Vector3 acceleration = FlockKernel::FollowAcceleration(packed, drone, pursued ? &*pursued : nullptr, activeConfig);
    // The stop has to come before Steer, which builds on the current velocity.
    if (drone.stopped) SetVelocity(Vector3(0.0f));
    if (activeConfig.BasicMovement.canRandomizeMovement) SetPosition(RandomMovement());
    Steer(acceleration);
    LookWhereYoureGoing();
}

Engine::Routine DroneMovement::FollowFlockMovement() {
    const std::uint32_t generation = movementGeneration;
    while (Still(generation, FlockState::FollowFlock)) {
        FollowFlockStep();
        co_await Engine::NextPhysicsStep{};
    }
}

Engine::Routine DroneMovement::ScatterMovement() {
    const std::uint32_t generation = movementGeneration;
    // The first point is drawn before the loop so that Arrive has a goal; later ones are drawn by
    // Arrive on each arrival.
    GenerateRandomPoint();
    while (Still(generation, FlockState::Scatter)) {
        const Vector3 acceleration = Arrive(randomMove);
        SetPosition(RandomMovement());
        Steer(acceleration);
        LookWhereYoureGoing();
        co_await Engine::NextPhysicsStep{};
    }
}

Engine::Routine DroneMovement::ObjectAvoidanceMovement() {
    const std::uint32_t generation = movementGeneration;
    while (Still(generation, FlockState::AvoidObjects)) {
        // A fresh hit (this step's or the last one's) moves the point to steer to; once the ray is
        // clear the drone keeps the last point until it has reached it.
        if (hasLiveHit && liveHitStep + 1 >= GetWorld().GetTime().physicsStepCount) AvoidObjects(liveHitData);
        Vector3 acceleration = Arrive(avoidanceTarget);
        // Arrive may just have left this state on reaching the point, and the extra pull towards
        // it must not be added then.
        if (currentState == FlockState::AvoidObjects)
            acceleration += Seek(avoidanceTarget, activeConfig.CollisionAvoidance.MaxAvoidanceAcceleration);
        Steer(acceleration);
        LookWhereYoureGoing();
        co_await Engine::NextPhysicsStep{};
    }
}

bool DroneMovement::CallNamed(std::string_view name) {
    if (name == "StartAttack") StartAttack();
    else if (name == "DisableDroneMovement") DisableDroneMovement();
    else if (name == "ReturnToFlock") ReturnToFlock();
    else if (name == "SelfDeSpawn") SelfDeSpawn();
    else if (name == "ForceDroneAttackAction") ForceDroneAttackAction();
    else return Component::CallNamed(name);
    // True means that the name was known, not that anything happened: ReturnToFlock without a
    // target still gives true.
    return true;
}

}  // namespace Halvek
