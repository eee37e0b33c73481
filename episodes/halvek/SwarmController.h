#pragma once
// One flock of drones: taken from the gameplay hub's controller pool, started with a group
// definition, it creates its drones one after another and keeps the live ones. Its drones read each
// other every physics step, so it keeps what they read (positions, velocities, bounding radii) side
// by side in arrays, refreshed once a step and written through by the drones' own moves. When its
// last drone has left it tells the swarm manager and goes back to its pool.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Math.h"
#include "episodes/halvek/FlockState.h"
#include "episodes/halvek/GroupConfiguration.h"

namespace Engine {
class Rigidbody;
class Timeline;
}  // namespace Engine

namespace QuorvexVR::Application::Pools {
class PoolMember;
}

namespace Halvek {

class DroneMovement;
class HalvekGameplayManager;

class SwarmController : public Engine::Component {
public:
    // The live drones of a flock and what their steering reads of each one, in the order they joined
    // (the steering's sums follow it, so runs repeat).
    struct Members {
        std::vector<Engine::Handle<DroneMovement>> drones;
        std::vector<Engine::Vector3> positions;
        std::vector<Engine::Vector3> velocities;
        std::vector<float> radii;
        // The physics step the arrays were last read from the drones in.
        std::uint64_t refreshedStep = ~std::uint64_t{0};

        std::size_t Size() const { return drones.size(); }
    };

    // Scene settings.
    Engine::Ref<QuorvexVR::Application::Pools::PoolMember> poolMember;

    // Not read.
    FlockState targetState = FlockState::Disabled;

    // Checks the definition and starts the flock; false, with an error and the controller back in its
    // pool, when the definition is incomplete.
    bool Init(const std::shared_ptr<GroupConfiguration>& inboundConfig);
    FlockState ActiveState() const { return activeFlockState; }
    // Raises FlockStateChanged when the state changes.
    void SetActiveState(FlockState value);
    GroupConfiguration* ActiveConfiguration() const { return activeConfiguration.get(); }
    const Members& ActiveDrones() const { return members; }
    bool Contains(const DroneMovement& drone) const;
    // A new creation run of `amount` drones; a running one is cancelled.
    void AddToFlock(int amount) { Spawn(amount); }
    // A drone of the flock was switched off.
    void OnChildDestroyed(DroneMovement& child);
    // The target's body, whose velocity pursuit reads; none when the target has none.
    Engine::Rigidbody* TargetBody() const { return targetBody.Get(); }
    bool IsCreating() const { return activeProcess.IsRunning(); }

    // The packed state as of this physics step: read from the drones at the step's first use.
    Members& Refreshed();
    // Reads every member's position and velocity into the packed state now.
    void Refresh();

    Engine::Event<FlockState> FlockStateChanged;
    // The number of drones left, each time one leaves.
    Engine::Event<int> DroneDestroyed;

private:
    friend class DroneMovement;

    void Spawn(int count);
    Engine::Routine CreateDrones(int count);
    void Add(DroneMovement& drone);
    void Finish();
    void ReturnToPool();
    // Logs the failed start, goes back to the pool and answers false.
    bool Fail(const char* what, const GroupConfiguration& group);

    FlockState activeFlockState = FlockState::FollowFlock;
    std::shared_ptr<GroupConfiguration> activeConfiguration;
    Members members;
    Engine::Ref<Engine::Rigidbody> targetBody;
    Engine::Ref<Engine::Timeline> timeline;
    Engine::Ref<HalvekGameplayManager> halvekGameplaymanagerRef;
    Engine::RoutineHandle activeProcess;
};

}  // namespace Halvek
