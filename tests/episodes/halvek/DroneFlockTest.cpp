// The turret level's drone flocks: a group gathers round its target and keeps its drones apart,
// scatters when its state says so, and disperses back into the pools when destroyed or shot down;
// pursuit aims where the target will be; a definition the steering cannot fly, or one missing its
// parts, never starts; an attack stops a drone and turns it back to the flock, still kinematic.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "episodes/halvek/content/DroneContent.h"
#include "tests/episodes/halvek/support/DroneWorld.h"

namespace {

using namespace HalvekTest;
using Engine::Vector3;
using Halvek::FlockState;

// Flies whole drone groups through the level's swarm manager and checks how they gather, steer,
// attack, fail to start and finish. A flock test first reaches the turret stage, builds a group
// with Define, activates it by index or id, steps the world and then reads the running flock
// through Flock and DronesOf. Define also stores the group's target in the shared `target` member,
// so a later Define replaces it. Spread and Closest reduce a flock to one number each, which lets
// tests compare flocks by ratio instead of by exact positions.
class DroneFlock : public DroneWorld {
protected:
    // With the spawn point 5 further along z, a group defined at this default place has its target
    // at z 8 and its spawn point at z 13.
    static constexpr Vector3 TargetPlace{0.0f, 3.0f, 8.0f};

    // A group defined by the test: a still target of its own at `place` and a spawn point behind it.
    std::shared_ptr<Halvek::GroupConfiguration> Define(const std::string& id, int count, float delay = 0.0f,
                                                       const Vector3& place = TargetPlace) {
        Engine::Scene& scene = level.gameplay->GetScene();
        target = &scene.CreateGameObject(id + " Target");
        target->GetTransform().SetPosition(place);
        auto& body = target->AddComponent<Engine::Rigidbody>();
        // Without gravity and kinematic, the target stays where the test puts it, yet still has a
        // body.
        body.SetUseGravity(false);
        body.SetIsKinematic(true);
        Engine::GameObject* spawnPoint = &scene.CreateGameObject(id + " Spawn");
        spawnPoint->GetTransform().SetPosition(place + Vector3(0.0f, 0.0f, 5.0f));
        auto group = std::make_shared<Halvek::GroupConfiguration>();
        group->GroupID = id;
        group->InitState = FlockState::FollowFlock;
        group->Target.Reset(target);
        group->SpawnPoint.Reset(spawnPoint);
        group->InitialGroupCount = count;
        group->SpawnDelay = delay;
        // Copies the tuning of the first group in the list, so the list must already hold one:
        // front() on an empty list is undefined. Being a copy, it can be changed by a test without
        // altering that first group.
        group->MovementConfig = Swarm().definedGroups.front()->MovementConfig;
        // The manager's list and the caller share one definition. Tests rely on this to adjust or
        // spoil the group after Define and before ActivateGroup.
        Swarm().definedGroups.push_back(group);
        return group;
    }
    // Gives the position in the manager's list that ActivateGroup takes. A group that was never
    // added yields the list's size, an index past the end.
    static int IndexOf(const std::shared_ptr<Halvek::GroupConfiguration>& group) {
        const auto& groups = Swarm().definedGroups;
        return static_cast<int>(std::find(groups.begin(), groups.end(), group) - groups.begin());
    }
    // Null when fewer than i + 1 groups are running, so a caller that dereferences the result
    // needs a flock that is still active.
    static Halvek::SwarmController* Flock(std::size_t i = 0) {
        const auto& groups = Swarm().ActiveGroups();
        return i < groups.size() ? groups[i].Get() : nullptr;
    }
    // Returns a copy of the list, so a caller can keep looping while drones leave the flock, and
    // can still look at them after the flock has finished.
    static std::vector<Halvek::DroneMovement*> DronesOf(const Halvek::SwarmController& flock) {
        std::vector<Halvek::DroneMovement*> out;
        for (const auto& drone : flock.ActiveDrones().drones) out.push_back(drone.Get());
        return out;
    }
    // Mean distance of the drones from their common centre: two drones 4 apart have their centre
    // halfway, each is 2 from it, and the result is 2. The list must not be empty, since both
    // averages divide by its size.
    static float Spread(const std::vector<Halvek::DroneMovement*>& drones) {
        Vector3 mean(0.0f);
        for (auto* d : drones) mean += d->GetTransform().Position();
        mean /= static_cast<float>(drones.size());
        float sum = 0.0f;
        for (auto* d : drones) sum += Engine::Vector::Distance(d->GetTransform().Position(), mean);
        return sum / static_cast<float>(drones.size());
    }
    // Smallest distance between two drones. The inner loop starts at i + 1, so a pair is measured
    // once: six drones make 15 pairs. With fewer than two drones the 1e9 start value comes back.
    static float Closest(const std::vector<Halvek::DroneMovement*>& drones) {
        float closest = 1e9f;
        for (std::size_t i = 0; i < drones.size(); ++i)
            for (std::size_t j = i + 1; j < drones.size(); ++j)
                closest = std::min(closest, Engine::Vector::Distance(drones[i]->GetTransform().Position(),
                                                                     drones[j]->GetTransform().Position()));
        return closest;
    }

    // The target of the group defined last.
    Engine::GameObject* target = nullptr;
};

TEST_F(DroneFlock, AGroupGathersRoundItsTargetItsSeparationKeepingItsDronesApartAndScattersOnItsState) {
    ASSERT_TRUE(ReachTurret());
    Swarm().ActivateGroup(IndexOf(Define("Apart", 6)));
    // The same group beside it, without separation.
    const Vector3 beside = TargetPlace + Vector3(6.0f, 0.0f, 0.0f);
    // 6 to the side, while drones must end within 2 of their own target, so neither flock can pass
    // by gathering at the other's.
    const auto together = Define("Together", 6, 0.0f, beside);
    // Set before activation, so this flock never flies with separation and differs from the first
    // only in that weight and its place.
    together->MovementConfig.FlockingChar.SeparationWeight = 0.0f;
    Swarm().ActivateGroup(IndexOf(together));
    world.RunFrames(600);
    ASSERT_EQ(Swarm().ActiveGroups().size(), 2u);
    const std::vector<Halvek::DroneMovement*> apart = DronesOf(*Flock(0));
    const std::vector<Halvek::DroneMovement*> close = DronesOf(*Flock(1));
    ASSERT_EQ(apart.size(), 6u);
    ASSERT_EQ(close.size(), 6u);
    for (auto* drone : apart) {
        EXPECT_EQ(drone->CurrentState(), FlockState::FollowFlock);
        EXPECT_LT(Engine::Vector::Distance(drone->GetTransform().Position(), TargetPlace), 2.0f);
    }
    for (auto* drone : close) EXPECT_LT(Engine::Vector::Distance(drone->GetTransform().Position(), beside), 2.0f);
    // Kept as the baseline for the scattered spread, so it must be measured before the state
    // changes.
    const float gathered = Spread(apart);
    EXPECT_GT(gathered, 2.0f * Spread(close));
    EXPECT_GT(Closest(apart), 2.0f * Closest(close));

    Flock(0)->SetActiveState(FlockState::Scatter);
    // No frame runs in between: the flock's state has to reach its drones within the call itself.
    for (auto* drone : apart) EXPECT_EQ(drone->CurrentState(), FlockState::Scatter);
    world.RunFrames(600);
    // Each wanders a walk of its own, from one point to the next.
    EXPECT_GT(Spread(apart), 2.0f * gathered);
    for (auto* drone : apart) EXPECT_GT(Engine::Vector::Magnitude(drone->RandomMove()), 0.0f);
}

TEST_F(DroneFlock, DestroyAllSendsEveryStartedDroneBackAndItsFlocksFinish) {
    ASSERT_TRUE(ReachTurret());
    Swarm().ActivateGroup(IndexOf(Define("One", 3)));
    Swarm().ActivateGroup(IndexOf(Define("Two", 4)));
    world.RunFrames(30);
    ASSERT_EQ(Swarm().ActiveGroups().size(), 2u);
    EXPECT_EQ(Drones().SpawnedCount(), 7u);
    // Taken before DestroyAll, because afterwards no group is active and Flock(0) would be null.
    std::vector<Halvek::DroneMovement*> drones = DronesOf(*Flock(0));
    Swarm().DestroyAll();
    EXPECT_EQ(Drones().SpawnedCount(), 0u);
    EXPECT_EQ(Controllers().SpawnedCount(), 0u);
    EXPECT_TRUE(Swarm().ActiveGroups().empty());
    for (auto* drone : drones) {
        EXPECT_EQ(drone->CurrentState(), FlockState::Disabled);
        EXPECT_EQ(drone->CurrentController(), nullptr);
    }
    // Nothing listens any more: a second call finds no drone.
    Swarm().DestroyAll();
    EXPECT_EQ(Drones().SpawnedCount(), 0u);
}

TEST_F(DroneFlock, ShotDownDronesLeaveTheFlockOneByOneAndTheLastFinishesIt) {
    ASSERT_TRUE(ReachTurret());
    Swarm().ActivateGroup(IndexOf(Define("Three", 3)));
    world.RunFrames(30);
    Halvek::SwarmController* flock = Flock();
    ASSERT_NE(flock, nullptr);
    // Declared before the subscription, so it is destroyed after it and the callback never writes
    // to a dead list.
    std::vector<int> left;
    const Engine::Subscription counting = flock->DroneDestroyed.Subscribe(
        Engine::Delegate<int>::Make(nullptr, nullptr, [&](int remaining) { left.push_back(remaining); }));
    // Loops over a copy, since a killed drone leaves the flock's own list during the loop.
    for (auto* drone : DronesOf(*flock)) {
        // 100 is more than a drone's full health, so one hit is enough.
        Health(drone->GetGameObject()).takeDamage(100);
        world.Step();
    }
    // The callback gets the number of drones left, not the number lost: three drones give 2, then
    // 1, then 0.
    EXPECT_EQ(left, (std::vector<int>{2, 1, 0}));
    EXPECT_TRUE(Swarm().ActiveGroups().empty());
    EXPECT_EQ(Controllers().SpawnedCount(), 0u);
    EXPECT_EQ(Score().enemyKills, 3);
}

TEST_F(DroneFlock, AFlockWhoseDronesAllLeftWhileItWasStillCreatingFinishesAndCreatesNoMore) {
    ASSERT_TRUE(ReachTurret());
    // One second between drones, so after 5 frames only the first of three exists.
    Swarm().ActivateGroup(IndexOf(Define("Slow", 3, 1.0f)));
    world.RunFrames(5);
    ASSERT_EQ(Drones().SpawnedCount(), 1u);
    // Empties the flock while two of its drones are still due.
    Health(DronesOf(*Flock()).front()->GetGameObject()).takeDamage(100);
    // Four seconds, longer than the two remaining one-second delays, so a creation that had
    // carried on would show here.
    world.RunFrames(240);
    EXPECT_EQ(Drones().SpawnedCount(), 0u);
    EXPECT_EQ(Controllers().SpawnedCount(), 0u);
}

TEST_F(DroneFlock, AFlockTheDronePoolCannotFillGivesItsControllerBack) {
    ASSERT_TRUE(ReachTurret());
    std::vector<Engine::GameObject*> singles;
    // Spawns until the pool hands back null, which leaves no drone for the flock.
    while (Engine::GameObject* drone = Drones().Spawn(Vector3(0.0f, 2.0f, 30.0f), Engine::Quat::Identity()))
        singles.push_back(drone);
    ASSERT_FALSE(singles.empty());
    Swarm().ActivateGroup(IndexOf(Define("Starved", 3)));
    world.RunFrames(10);
    EXPECT_TRUE(Swarm().ActiveGroups().empty());
    EXPECT_EQ(Controllers().SpawnedCount(), 0u);
    // Once drones are back, the same group flies.
    for (Engine::GameObject* drone : singles) DeSpawn(*drone);
    // The failed start leaves the definition in the manager's list, so it can be activated again
    // by its id.
    Swarm().ActivateGroup(std::string("Starved"));
    world.RunFrames(10);
    ASSERT_EQ(Swarm().ActiveGroups().size(), 1u);
    EXPECT_EQ(Flock()->ActiveDrones().Size(), 3u);
}

TEST_F(DroneFlock, PursuitSeeksWhereTheTargetWillBeLookingAheadAtMostMaxPrediction) {
    ASSERT_TRUE(ReachTurret());
    Engine::GameObject& drone = SpawnDrone(Vector3(0.0f, 3.0f, 4.0f));
    Halvek::DroneMovement& movement = Movement(drone);
    // The drone was spawned alone, without a flock to configure it, so the test gives it a tuning
    // and then sets the two values the expected numbers depend on.
    movement.activeConfig = Halvek::Content::DroneContent::Flying(0);
    movement.activeConfig.BasicMovement.maxPrediction = 1.0f;
    movement.activeConfig.BasicMovement.MaxAcceluration = 2.0f;
    Engine::GameObject& moving = level.gameplay->GetScene().CreateGameObject("Moving Target");
    auto& targetBody = moving.AddComponent<Engine::Rigidbody>();
    targetBody.SetUseGravity(false);
    moving.GetTransform().SetPosition(Vector3(0.0f, 3.0f, 8.0f));
    targetBody.SetVelocity(Vector3(1.0f, 0.0f, 0.0f));
    auto* droneBody = drone.GetComponent<Engine::Rigidbody>();
    // 4 m apart (distance squared 16): up to speed 4 the look-ahead is maxPrediction, beyond it
    // distance squared over speed squared, read as its square root.
    struct Case {
        float droneSpeed;
        float lookAhead;  // seconds
    };
    // At speed 8, 16 / 64 is 0.25 and its root 0.5; at 16, 16 / 256 is 0.0625 and its root 0.25.
    // Speed 4 is the border, where 16 / 16 gives 1 and both rules agree.
    for (const Case& c : {Case{0.0f, 1.0f}, Case{2.0f, 1.0f}, Case{4.0f, 1.0f}, Case{8.0f, 0.5f}, Case{16.0f, 0.25f}}) {
        SCOPED_TRACE(c.droneSpeed);
        droneBody->SetVelocity(Vector3(0.0f, 0.0f, c.droneSpeed));
        // The target moves at 1 along x, so the look-ahead in seconds is also its future x. For
        // 0.5 the offset is (0.5, 0, 4), and scaled by the acceleration limit of 2 it becomes (1,
        // 0, 8).
        const Vector3 expected = (Vector3(c.lookAhead, 3.0f, 8.0f) - Vector3(0.0f, 3.0f, 4.0f)) * 2.0f;
        // Called directly with no world step in the loop, so both objects keep their places and
        // only the drone's speed differs between cases.
        const Vector3 seek = movement.Follow(moving);
        EXPECT_NEAR(seek.x, expected.x, 1e-4f);
        EXPECT_NEAR(seek.z, expected.z, 1e-4f);
        EXPECT_EQ(movement.CurrentTarget(), &moving);
    }
}

TEST_F(DroneFlock, ADefinitionMissingAPartOrWithTuningTheSteeringCannotFlyNeverStarts) {
    ASSERT_TRUE(ReachTurret());
    struct Case {
        const char* id;
        // Runs on the finished, registered definition, so each case breaks exactly one thing in an
        // otherwise flyable group.
        void (*spoil)(Halvek::GroupConfiguration&);
        const char* message;
    };
    // The ids must differ, because earlier cases stay in the manager's list and activation goes by
    // id. The last case also needs smoothing to be on in the copied tuning, as its message says.
    const Case cases[] = {
        {"NoTarget", [](Halvek::GroupConfiguration& g) { g.Target.Reset(); }, "Failed Init : Missing Target Object : NoTarget"},
        {"NoSpawn", [](Halvek::GroupConfiguration& g) { g.SpawnPoint.Reset(); },
         "Failed Init : Missing SpawnPoint Object : NoSpawn"},
        {"NoTime", [](Halvek::GroupConfiguration& g) { g.MovementConfig.BasicMovement.TimeToTarget = 0.0f; },
         "Failed Init : Invalid MovementConfig (TimeToTarget must be above 0) : NoTime"},
        {"NoLookAhead", [](Halvek::GroupConfiguration& g) { g.MovementConfig.BasicMovement.maxPrediction = 0.0f; },
         "Failed Init : Invalid MovementConfig (maxPrediction must be above 0) : NoLookAhead"},
        {"NoSamples", [](Halvek::GroupConfiguration& g) { g.MovementConfig.BasicMovement.SmoothingSamples = 0; },
         "Failed Init : Invalid MovementConfig (SmoothingSamples must be above 0 while TurnSmoothing is on) : NoSamples"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Emptied for each case, so a message found below was logged by this one.
        Engine::Log::Clear();
        const auto group = Define(c.id, 2);
        c.spoil(*group);
        Swarm().ActivateGroup(std::string(c.id));
        world.RunFrames(10);
        EXPECT_TRUE(Engine::Log::Contains(c.message));
        EXPECT_TRUE(Swarm().ActiveGroups().empty());
        // A refused start must not keep a controller or drone out of its pool.
        EXPECT_EQ(Controllers().SpawnedCount(), 0u);
        EXPECT_EQ(Drones().SpawnedCount(), 0u);
    }
    // A definition without a template takes the manager's.
    const auto group = Define("NoTemplate", 1);
    Swarm().ActivateGroup(std::string("NoTemplate"));
    // Define leaves Template unset, so activation has to write the manager's into the shared
    // definition.
    EXPECT_EQ(group->Template.Get(), Swarm().mainTemplate.Get());
    EXPECT_EQ(Swarm().ActiveGroups().size(), 1u);
}

TEST_F(DroneFlock, DronesTooCloseForTheirRadiiAndDronesOnOneSpotStayFinite) {
    ASSERT_TRUE(ReachTurret());
    const auto group = Define("Packed", 4);
    // Exactly two radii: the separation's denominator is 0 for every pair.
    group->MovementConfig.FlockingChar.MaxSeparationDistance = 2.0f * Halvek::Content::DroneContent::DroneRadius;
    Swarm().ActivateGroup(IndexOf(group));
    // Checked after every step, so a failure reports the first frame at which a value stopped
    // being finite.
    for (int frame = 0; frame < 120; ++frame) {
        world.Step();
        for (auto* drone : DronesOf(*Flock())) {
            ASSERT_TRUE(Engine::Vector::IsFinite(drone->GetTransform().Position())) << frame;
            ASSERT_TRUE(Engine::Vector::IsFinite(drone->GetComponent<Engine::Rigidbody>()->Velocity())) << frame;
            // The terms are checked apart from the body's velocity, so a failure shows which part
            // of the steering broke.
            const Halvek::DroneMovement::FlockTerms terms = drone->FlockSteering();
            ASSERT_TRUE(Engine::Vector::IsFinite(terms.separation)) << frame;
            ASSERT_TRUE(Engine::Vector::IsFinite(terms.cohesion)) << frame;
        }
    }
    EXPECT_EQ(DronesOf(*Flock()).size(), 4u);
}

TEST_F(DroneFlock, AWallAheadTurnsDronesAsideUntilTheyReachTheirAvoidancePointThenTheyFlockAgain) {
    ASSERT_TRUE(ReachTurret());
    // Between the spawn point and the target, on the layer the forward rays see.
    Engine::GameObject& wall = level.gameplay->GetScene().CreateGameObject("Wall");
    wall.SetLayer(world.GetLayers().NameToLayer(Halvek::Content::HalvekScene::EnvironmentLayer));
    // Halfway: the target is at z 8, the wall at 10.5 and the spawn point at 13.
    wall.GetTransform().SetPosition(TargetPlace + Vector3(0.0f, 0.0f, 2.5f));
    wall.AddComponent<Engine::BoxCollider>().SetSize(Vector3(8.0f, 8.0f, 0.2f));
    Swarm().ActivateGroup(IndexOf(Define("Walled", 3)));
    int avoiding = 0, returned = 0;
    // One entry per drone, matched by its place in the flock's list, which works as long as the
    // three drones stay in the flock in the same order.
    std::vector<FlockState> last(3, FlockState::Disabled);
    for (int frame = 0; frame < 600; ++frame) {
        world.Step();
        const std::vector<Halvek::DroneMovement*> drones = DronesOf(*Flock());
        for (std::size_t i = 0; i < drones.size(); ++i) {
            const FlockState now = drones[i]->CurrentState();
            // Counts entries into the state, not frames spent in it.
            if (now == FlockState::AvoidObjects && last[i] != now) ++avoiding;
            if (now == FlockState::FollowFlock && last[i] == FlockState::AvoidObjects) {
                ++returned;
                // It turned back within reach of the point it steered to.
                EXPECT_LT(Engine::Vector::Distance(drones[i]->GetTransform().Position(), drones[i]->AvoidanceTarget()), 1.0f);
            }
            // Updated last, since both checks above compare with the previous frame's state.
            last[i] = now;
        }
    }
    EXPECT_GT(avoiding, 0);
    EXPECT_GT(returned, 0);
}

TEST_F(DroneFlock, AnAttackingDroneHoversKinematicAndTurnsBackToFollowTheFlockStillKinematic) {
    ASSERT_TRUE(ReachTurret());
    Swarm().ActivateGroup(IndexOf(Define("Attackers", 2)));
    world.RunFrames(240);
    Halvek::DroneMovement& drone = *DronesOf(*Flock()).front();
    auto* body = drone.GetComponent<Engine::Rigidbody>();
    // Makes sure the drone was flying under physics before the attack; otherwise the kinematic
    // checks below would prove nothing.
    ASSERT_FALSE(body->IsKinematic());
    Shooter(drone.GetGameObject()).ForceAttack();
    EXPECT_EQ(drone.CurrentState(), FlockState::Attack);
    EXPECT_TRUE(body->IsKinematic());
    // The shot leaves after the telegraph, the flight resumes a second later, and the turn back
    // ends in the flock.
    // Off to the side, so the turn back has somewhere to turn to.
    target->GetTransform().SetPosition(TargetPlace + Vector3(-5.0f, 0.0f, 0.0f));
    // Up to five seconds, to cover the telegraph, the second after the shot and the turn back.
    ASSERT_TRUE(world.RunUntil([&] { return drone.CurrentState() == FlockState::FollowFlock; }, 300));
    EXPECT_TRUE(body->IsKinematic());
    // The drone resumes with the target it had before the attack, although that target has moved.
    EXPECT_EQ(drone.CurrentTarget(), target);
}

}  // namespace
