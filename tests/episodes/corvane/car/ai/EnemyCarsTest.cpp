// The enemy cars on the test track: lapping the circuit behind and ahead of the player with their
// guns on the player, what their sensors write into their trees, and what two touching cars do.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "common/SharedTreeVariables.h"
#include "engine/behaviourtree/BehaviourTree.h"
#include "engine/timecontrol/Timeline.h"
#include "episodes/corvane/NavRayCaster.h"
#include "episodes/corvane/car/ai/CarAiControl.h"
#include "episodes/corvane/waypointsystem/WaypointCircuit.h"
#include "episodes/corvane/waypointsystem/WaypointProgressTracker.h"
#include "tests/episodes/corvane/support/TrackWorld.h"

namespace CorvaneTest {
namespace {

using Corvane::NavRayCaster;
using Engine::Vector3;
namespace Shared = Common::SharedTreeVariables;

class EnemyCars : public TrackWorld {
protected:
    Corvane::Content::CarContent::EnemyParts& Enemy(int k) { return track.enemies[static_cast<std::size_t>(k)]; }
    template <class T>
    static T Read(Engine::BehaviourTree& tree, Engine::VariableName<T> name) {
        return tree.Get(tree.Find(name));
    }
    Engine::BehaviourTree& SpeedTree(int k) { return *Enemy(k).driver->speedBehaviorTree.Get(); }
    Engine::BehaviourTree& SteeringTree(int k) { return *Enemy(k).driver->steeringBehaviorTree.Get(); }
};

TEST_F(EnemyCars, EightEnemiesLapTheCircuitOnTheTrackWithTheirGunsOnThePlayer) {
    Load();
    const float length = track.circuit->Length();
    // A lap at the trees' speeds takes about 40 s.
    const bool lapped = world.RunUntil(
        [&] {
            for (auto& enemy : track.enemies)
                if (enemy.tracker->ProgressDistance() < length + 20.0f) return false;
            return true;
        },
        90 * 60);
    EXPECT_TRUE(lapped);
    const Vector3 player = track.player.root->GetTransform().Position();
    for (int k = 0; k < tuning.enemies; ++k) {
        SCOPED_TRACE(Enemy(k).car.root->Name());
        const Vector3 at = Enemy(k).car.root->GetTransform().Position();
        // Still on the circuit: within its half width of the centre line, on the ground.
        const float along = Enemy(k).tracker->ProgressDistance();
        EXPECT_LT(Engine::Vector::Distance(at, TestTrack::CentreLine(tuning, along) + Vector3(0, at.y, 0)), 25.0f);
        EXPECT_NEAR(at.y, CarHeight(), 0.5f);
        // The gun turns about its up axis only, straight at the player.
        const Engine::Transform& gun = Enemy(k).gun->GetTransform();
        Vector3 toPlayer = player - gun.Position();
        toPlayer.y = 0.0f;
        EXPECT_GT(Engine::Vector::Dot(gun.Forward(), Engine::Vector::Normalize(toPlayer)), 0.99f);
        EXPECT_NEAR(gun.Forward().y, 0.0f, 1e-3f);
    }
    EXPECT_EQ(Engine::Log::Lines(Engine::LogLevel::Error).size(), 0u);
}

// Nobody drives: the cars stand where the test puts them.
class StandingCars : public EnemyCars {
protected:
    StandingCars() {
        tuning.enemies = 2;
        tuning.playerDrives = false;
        tuning.enemiesDrive = false;
    }
};

TEST_F(StandingCars, LocatePlayerTellsTheSpeedTreeWhereThePlayerIs) {
    Load();
    Place(*Enemy(0).car.root, Vector3(0, 0, 0), Vector3(0, 0, 1));
    Place(*Enemy(1).car.root, Vector3(-30, 0, 0), Vector3(0, 0, 1));
    struct Case {
        Vector3 player;
        float dot, squaredDistance;
    };
    const Case cases[] = {{{0, 0, -20}, -1.0f, 400.0f}, {{0, 0, 30}, 1.0f, 900.0f}, {{10, 0, 0}, 0.0f, 100.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.player.x << "," << c.player.z);
        Place(*track.player.root, c.player, Vector3(0, 0, 1));
        world.RunFrames(2);
        EXPECT_NEAR(Read(SpeedTree(0), Shared::DotToPlayer), c.dot, 1e-3f);
        EXPECT_NEAR(Read(SpeedTree(0), Shared::DistanceToPlayer), c.squaredDistance, 0.5f);
    }
}

// Records the physics steps (counted by the sensor's tree) in which the ray caster's centre distance
// changed: with the car creeping towards a wall, those are the steps in which the rays fired.
struct RayWatch : Engine::Component {
    Engine::Handle<NavRayCaster> rays;
    Engine::Handle<Engine::BehaviourTree> tree;
    float last = -1.0f;
    std::vector<std::uint64_t> fired;
    void PhysicsTick() override {
        if (rays->CenterDistance() != last) fired.push_back(tree->TickCount());
        last = rays->CenterDistance();
    }
};

TEST_F(StandingCars, TheRaysFireEverySixthStepFromTheirPlacesAhead) {
    Load();
    auto& cruise = Enemy(0).car.root->AddComponent<Cruise>();
    cruise.metresPerSecond = 0.5f;
    // Facing the north barrier, its near face 24.5 m ahead of the sensors (2 m ahead of the car's centre):
    // the side rays start beside the sensors, the centre one 10 m ahead of them.
    const float face = tuning.straight / 2.0f + tuning.radius + tuning.width - 0.5f;
    Place(*Enemy(0).car.root, Vector3(0, 0, face - 24.5f - 2.0f), Vector3(0, 0, 1));
    auto* rays = Enemy(0).sensors->GetComponent<NavRayCaster>();
    auto& watch = Enemy(0).car.root->AddComponent<RayWatch>();
    watch.rays = Engine::Handle<NavRayCaster>(rays);
    watch.tree = Engine::Handle<Engine::BehaviourTree>(&SteeringTree(0));
    RunSeconds(8.0);

    ASSERT_GE(watch.fired.size(), 10u);
    for (std::size_t i = 2; i < watch.fired.size(); ++i) EXPECT_EQ(watch.fired[i] - watch.fired[i - 1], 6u) << i;
    const float sensors = Enemy(0).sensors->GetTransform().Position().z;
    EXPECT_NEAR(rays->LeftDistance(), face - sensors, 0.07f);
    EXPECT_NEAR(rays->RightDistance(), face - sensors, 0.07f);
    EXPECT_NEAR(rays->CenterDistance(), face - sensors - 10.0f, 0.07f);
    EXPECT_FLOAT_EQ(rays->RayDistance(), 25.0f);
    EXPECT_TRUE(Read(SteeringTree(0), Shared::IsLeftHitting));
    EXPECT_TRUE(Read(SteeringTree(0), Shared::IsRightHitting));
    EXPECT_TRUE(Read(SteeringTree(0), Shared::IsCenterHitting));
}

TEST_F(StandingCars, TheSteeringTreeSteersAwayFromTheSideWhoseRayIsBlocked) {
    Load();
    // The pillar beside the second straight: 4 m to the car's left puts it under the left ray only.
    const Vector3 pillar = track.pillar->GetTransform().Position();
    struct Case {
        float side;  // of the car's centre from the pillar, along x
        Vector3 heading;
        float steer;
    };
    // Facing +z with the pillar 4 m to the left (-x), behind it: the left ray hits.
    const Case cases[] = {{4.0f, {0, 0, 1}, tuning.enemy.steerAway}, {-4.0f, {0, 0, 1}, -tuning.enemy.steerAway}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        Place(*Enemy(0).car.root, Vector3(pillar.x + c.side, 0, pillar.z - 30.0f), c.heading);
        RunSeconds(0.5);
        EXPECT_FLOAT_EQ(Read(SteeringTree(0), Shared::SteerOffset), c.steer);
    }
}

TEST_F(StandingCars, TwoTouchingEnemiesAvoidEachOtherForASecond) {
    Load();
    // The one behind creeps into the one ahead, which stands half a metre to its right.
    auto& cruise = Enemy(0).car.root->AddComponent<Cruise>();
    cruise.SetMph(3.0f);
    Place(*Enemy(0).car.root, Vector3(0, 0, 0), Vector3(0, 0, 1));
    Place(*Enemy(1).car.root, Vector3(0.5f, 0, tuning.car.bodySize.z + 0.3f), Vector3(0, 0, 1));
    Corvane::Car::Ai::CarAiControl& behind = *Enemy(0).driver;
    Corvane::Car::Ai::CarAiControl& ahead = *Enemy(1).driver;
    ASSERT_TRUE(world.RunUntil([&] { return behind.AvoidOtherCarTime() > 0.0f && ahead.AvoidOtherCarTime() > 0.0f; }, 120));
    EXPECT_FLOAT_EQ(behind.AvoidOtherCarSlowdown(), 0.5f);
    EXPECT_FLOAT_EQ(ahead.AvoidOtherCarSlowdown(), 1.0f);
    EXPECT_FLOAT_EQ(behind.AvoidPathOffset(), -behind.lateralWanderDistance);  // the other is on its right
    EXPECT_FLOAT_EQ(ahead.AvoidPathOffset(), ahead.lateralWanderDistance);
    const auto* clock = Enemy(0).car.root->GetComponent<Engine::Timeline>();
    EXPECT_NEAR(behind.AvoidOtherCarTime(), clock->Time() + 1.0, 0.05);
}

TEST_F(StandingCars, ACircuitOfOneWaypointLeavesItsCarIdleAndSaysSoOnce) {
    setUp = [this](Engine::Scene& scene) {
        Engine::GameObject& lone = scene.CreateGameObject("Lone Circuit");
        auto& circuit = lone.AddComponent<Corvane::WaypointSystem::WaypointCircuit>();
        circuit.waypointList.items.emplace_back(&lone.CreateChild("Waypoint"));
        Enemy(0).tracker->circuit = &circuit;
        Enemy(0).driver->driving = true;
    };
    Load();
    const Vector3 target = Enemy(0).driver->target->GetTransform().Position();
    RunSeconds(1.0);
    EXPECT_EQ(Engine::Log::Count("WaypointProgressTracker on 'Enemy Car 1' has no route to follow (a circuit needs two waypoints)."), 1u);
    EXPECT_EQ(Enemy(0).driver->target->GetTransform().Position(), target);
    EXPECT_EQ(Enemy(0).tracker->ProgressDistance(), 0.0f);
}

}  // namespace
}  // namespace CorvaneTest
