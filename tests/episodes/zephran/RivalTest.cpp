// The rival runner: its rubber-band target, the arrival test made before each move, the end of its
// route with and without cycling, its frozen timeline, and going back to the last waypoint passed.
#include <gtest/gtest.h>

#include "common/SharedTreeVariables.h"
#include "engine/behaviourtree/BehaviourTree.h"
#include "engine/core/Transform.h"
#include "engine/physics/SphereCollider.h"
#include "episodes/zephran/SurgeController.h"
#include "tests/episodes/zephran/support/ClockWorld.h"

namespace ZephranTest {
namespace {

using Engine::Vector3;
namespace Vars = Common::SharedTreeVariables;

class RivalTest : public ClockWorld {
protected:
    // A rival at the origin facing +z, with a tree holding the three variables it reads.
    Zephran::SurgeController& Rival(std::initializer_list<Vector3> route, float radius = 1.0f) {
        Engine::GameObject& rival = Timed("Surge");
        tree = &rival.AddComponent<Engine::BehaviourTree>();
        tree->AddVariable(Vars::IsPlayerTooFarAhead, false);
        tree->AddVariable(Vars::IsPlayerTooFarBehind, false);
        tree->AddVariable(Vars::SurgeTolerance, 0.0f);
        auto& surge = rival.AddComponent<Zephran::SurgeController>();
        int i = 0;
        for (const Vector3& at : route) {
            Engine::GameObject& point = world.CreateGameObject("Waypoint " + std::to_string(++i));
            point.GetTransform().SetPosition(at);
            auto& sphere = point.AddComponent<Engine::SphereCollider>();
            sphere.SetRadius(radius);
            sphere.SetIsTrigger(true);
            surge.waypoints.emplace_back(&sphere);
        }
        world.Step();  // begun: the tree's variables bound
        return surge;
    }
    void Set(bool ahead, bool behind, float tolerance) {
        tree->Set(tree->Find(Vars::IsPlayerTooFarAhead), ahead);
        tree->Set(tree->Find(Vars::IsPlayerTooFarBehind), behind);
        tree->Set(tree->Find(Vars::SurgeTolerance), tolerance);
    }
    Engine::BehaviourTree* tree = nullptr;
};

TEST_F(RivalTest, TheSpeedTargetFollowsTheTreeAheadFirst) {
    Zephran::SurgeController& rival = Rival({Vector3(0, 0, 100)});
    struct Case {
        const char* what;
        bool ahead, behind;
        float target;
    };
    const Case cases[] = {
        {"player too far ahead", true, false, 2.7f + 0.3f},
        {"player too far behind", false, true, 1.8f + 0.3f},
        {"both: ahead wins", true, true, 2.7f + 0.3f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Set(c.ahead, c.behind, 0.3f);
        EXPECT_NEAR(rival.CalculateRubberBanding(), c.target, 1e-6f);
    }
    // Otherwise the base plus the meander, renewed now and then within [-0.2, 0.5].
    Set(false, false, 0.3f);
    for (int i = 0; i < 20; ++i) {
        world.RunFrames(50);
        EXPECT_GE(rival.CalculateRubberBanding(), 1.8f);
        EXPECT_LE(rival.CalculateRubberBanding(), 2.5f);
    }

    // The factor eases toward the target at 0.3 a second; at 2 and acceleration 2, 4 units a second.
    rival.speedMultiplier = 2.0f;
    rival.SetSurgeBaseSpeed(2.0f);
    rival.randomSpeedOffset = 0.0f;
    rival.SetSurgeLagAmount(0.0f);
    Set(false, true, 0.0f);
    rival.StartMovement();
    world.RunFrames(50);
    // The first step comes at once, then one a frame: 51 of 0.08.
    EXPECT_NEAR(rival.GetTransform().Position().z, 4.08f, 0.01f);

    // Writing the acceleration adds to it.
    rival.SetAcceleration(0.5f);
    EXPECT_EQ(rival.Acceleration(), 2.5f);
    rival.SetAcceleration(0.5f);
    EXPECT_EQ(rival.Acceleration(), 3.0f);
}

TEST_F(RivalTest, AWaypointIsPassedWhenAStepStartsInsideItsUnscaledRadius) {
    Zephran::SurgeController& rival = Rival({Vector3(0, 0, 0.9f), Vector3(0, 0, 3), Vector3(0, 0, 6)});
    // The scale of the waypoint's object does not enlarge its radius.
    rival.waypoints[1]->GetTransform().SetLocalScale(Vector3(10.0f));
    rival.StartMovement();
    EXPECT_EQ(rival.PassedCount(), 1u);  // the first step, at once: 0.9 from it
    world.RunFrames(10);
    EXPECT_EQ(rival.PassedCount(), 1u);

    // A paused timeline freezes it where it is, with its speed factor.
    clock->SetLocalTimeScale(0.0f);
    const Vector3 held = rival.GetTransform().Position();
    const float factor = rival.speedMultiplier;
    world.RunFrames(50);
    EXPECT_EQ(rival.GetTransform().Position(), held);
    EXPECT_EQ(rival.speedMultiplier, factor);
    clock->SetLocalTimeScale(1.0f);

    // Without cycling it stops at the last one and stays, its route held.
    world.RunFrames(600);
    EXPECT_EQ(rival.PassedCount(), 3u);
    const Vector3 end = rival.GetTransform().Position();
    // Within one step past the point where it came inside the last radius.
    EXPECT_GT(end.z, 5.0f);
    EXPECT_LT(end.z, 5.0f + 0.02f * 2.0f * 3.2f);
    world.RunFrames(100);
    EXPECT_EQ(rival.GetTransform().Position(), end);
    rival.StartMovement();
    EXPECT_EQ(rival.GetTransform().Position(), end);
}

TEST_F(RivalTest, CyclingHeadsForTheFirstWaypointAgain) {
    Zephran::SurgeController& rival = Rival({Vector3(0, 0, 2), Vector3(0, 0, 8)}, 0.5f);
    rival.cycleWaypoints = true;
    rival.speedMultiplier = 2.0f;
    rival.StartMovement();
    ASSERT_TRUE(world.RunUntil([&] { return rival.GetTransform().Position().z > 7.0f; }, 300));
    ASSERT_TRUE(world.RunUntil([&] { return rival.GetTransform().Position().z < 2.5f; }, 300));
    EXPECT_EQ(rival.ActiveWaypoints().size() + rival.PassedCount(), 2u);
}

TEST_F(RivalTest, ResettingGoesBackToTheLastWaypointPassedAndKeepsTheRestOfTheRoute) {
    Zephran::SurgeController& rival = Rival({Vector3(0, 0, 2), Vector3(2, 0, 4), Vector3(2, 0, 8), Vector3(0, 0, 12)});
    rival.speedMultiplier = 2.0f;
    rival.StartMovement();
    // Before any waypoint is passed there is nowhere to go back to: it runs on undisturbed.
    world.RunFrames(5);
    const Vector3 early = rival.GetTransform().Position();
    rival.ResetToLast();
    EXPECT_EQ(rival.GetTransform().Position(), early);
    EXPECT_TRUE(rival.MovementHeld());

    ASSERT_TRUE(world.RunUntil([&] { return rival.PassedCount() == 2u; }, 600));
    world.RunFrames(20);
    rival.ResetToLast();
    // Put on waypoint 2, and its first step toward waypoint 3 taken at once.
    EXPECT_EQ(rival.GetTransform().Position().x, 2.0f);
    EXPECT_NEAR(rival.GetTransform().Position().z, 4.0f, 0.1f);
    EXPECT_NEAR(rival.GetTransform().Forward().z, 1.0f, 1e-5f);  // facing waypoint 3, straight ahead
    ASSERT_EQ(rival.ActiveWaypoints().size(), 2u);
    EXPECT_EQ(rival.ActiveWaypoints().front().Get(), rival.waypoints[2].Get());
    world.RunFrames(30);
    EXPECT_GT(rival.GetTransform().Position().z, 4.0f);
    EXPECT_NEAR(rival.GetTransform().Position().x, 2.0f, 1e-4f);
}

TEST_F(RivalTest, WithoutWaypointsItSaysSoAndStandsDown) {
    Zephran::SurgeController& rival = Rival({});
    rival.StartMovement();
    EXPECT_EQ(Engine::Log::Count("Waypoints are empty Surge"), 1u);
    EXPECT_FALSE(rival.Enabled());
}

}  // namespace
}  // namespace ZephranTest
