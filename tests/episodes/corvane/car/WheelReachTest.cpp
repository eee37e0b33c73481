// A hand reaching the steering wheel (DistanceReaction), in the game with a single controller too,
// and what shows the steering: the wheel's blend, the angle indicator and the line between two points.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/render/LineRenderer.h"
#include "episodes/corvane/DistanceReaction.h"
#include "episodes/corvane/animator/SteeringWheelControl.h"
#include "episodes/corvane/car/CarUserControl.h"
#include "episodes/corvane/car/CorvaneSteeringAngleIndicator.h"
#include "episodes/corvane/car/CorvaneSteeringConnection.h"
#include "episodes/corvane/car/QD_corvaneSceneManager.h"
#include "tests/episodes/corvane/support/TrackInGame.h"
#include "tests/episodes/corvane/support/TrackWorld.h"

namespace CorvaneTest {
namespace {

using Corvane::Car::CorvaneSteeringAngleIndicator;
using Corvane::Car::CorvaneSteeringConnection;
using Engine::Vector3;
using Lines = std::vector<std::string>;

// Checks when a hand's distance to the wheel raises DistanceReaction's two events, and how a
// steering value shows on the display components. A watch subscribes to both events and notes them
// in order; its callbacks hold its address, so it must stay in place once it listens. The track
// tests build their objects in setUp, which runs as the track loads, so anything it reads has to
// be set before Load. The single-controller test loads a scene of its own after the track and
// starts listening before the first frame runs.
struct ReachWatch {
    std::vector<std::string> heard;
    std::vector<Engine::Subscription> links;
    void Listen(DistanceReaction& reach) {
        links.push_back(reach.withinRange.Subscribe(Engine::Delegate<>::Make(this, "in", [this] { heard.emplace_back("within"); })));
        links.push_back(reach.LeaveRange.Subscribe(Engine::Delegate<>::Make(this, "out", [this] { heard.emplace_back("left"); })));
    }
};

class WheelReach : public TrackWorld {
protected:
    WheelReach() {
        tuning.enemies = 0;
        tuning.playerDrives = false;
        setUp = [this](Engine::Scene& scene) {
            hand = &scene.CreateGameObject("Hand");
            wheel = &scene.CreateGameObject("Wheel");
            reach = &scene.CreateGameObject("Reach").AddComponent<DistanceReaction>();
            reach->objectA = hand;
            reach->objectB = wheel;
            reach->distanceRange = 0.3f;
            reach->checkRange = check;
            // The hand starts at the case's first distance, so no check sees it at the wheel
            // before the test moves it.
            hand->GetTransform().SetPosition(Vector3(start, 0, 0));
            watch.Listen(*reach);
        };
    }
    Engine::GameObject* hand = nullptr;
    Engine::GameObject* wheel = nullptr;
    DistanceReaction* reach = nullptr;
    float start = 1.0f;  // the hand's distance from the wheel when the track loads
    DistanceReaction::CheckRange check = DistanceReaction::CheckRange::Below;
    ReachWatch watch;
};

TEST_F(WheelReach, EachWayIsToldOnceInTurnAndExactlyTheRangeDoesNeither) {
    struct Case {
        DistanceReaction::CheckRange check;
        std::vector<float> distances;
        Lines heard;
    };
    using Check = DistanceReaction::CheckRange;
    // With Below and a range of 0.3, 1.0 says nothing as the hand was never within, 0.2 enters,
    // 0.1 repeats, 0.3 is exactly the range and changes nothing, 0.5 leaves, 0.6 repeats and 0.2
    // enters again. Above mirrors this: 0.5 enters and 0.2 leaves.
    const Case cases[] = {
        {Check::Below, {1.0f, 0.2f, 0.1f, 0.3f, 0.5f, 0.6f, 0.2f}, {"within", "left", "within"}},
        {Check::Above, {0.1f, 0.5f, 0.6f, 0.3f, 0.2f}, {"within", "left"}},
    };
    for (const Case& c : cases) {
        start = c.distances.front();
        check = c.check;
        // Emptied before Load, because setUp subscribes during the load; clearing it afterwards
        // would drop the new subscriptions.
        watch = ReachWatch{};
        Load();
        for (float d : c.distances) {
            hand->GetTransform().SetPosition(Vector3(d, 0, 0));
            // One step for each distance, so that each gets a check of its own.
            world.Step();
        }
        EXPECT_EQ(watch.heard, c.heard);
        Unload();
    }
}

TEST_F(WheelReach, TheWheelBlendTheIndicatorAndTheLineFollowTheSteering) {
    Engine::GameObject* shown = nullptr;
    // Replaces the fixture's setUp, so hand, wheel and reach stay null in this test.
    setUp = [&](Engine::Scene& scene) {
        shown = &scene.CreateGameObject("Steering Display");
        auto wheelAnimation = std::make_shared<Engine::AnimatorController>("Steering Wheel");
        wheelAnimation->AddFloat("Blend");
        shown->AddComponent<Engine::Animator>(wheelAnimation);
        auto* driver = track.player.root->GetComponent<Corvane::Car::CarUserControl>();
        shown->AddComponent<Corvane::Animator::SteeringWheelControl>().carUserControl = driver;
        auto& indicator = shown->AddComponent<CorvaneSteeringAngleIndicator>();
        indicator.carUserControl = driver;
        indicator.rotationMult = 90.0f;
        shown->AddComponent<Engine::LineRenderer>();
        auto& line = shown->AddComponent<CorvaneSteeringConnection>();
        line.a = &scene.CreateGameObject("From");
        line.b = &scene.CreateGameObject("To");
        line.b->GetTransform().SetPosition(Vector3(4, 0, 0));
    };
    Load();
    auto& driver = *track.player.root->GetComponent<Corvane::Car::CarUserControl>();
    // The blend is the steering plus 0.5, held between 0 and 1: -0.5 gives 0, 0 gives 0.5, and 0.9
    // would give 1.4 but stops at 1.
    for (const auto& [steer, blend] : {std::pair{-0.5f, 0.0f}, {0.0f, 0.5f}, {0.5f, 1.0f}, {0.9f, 1.0f}}) {
        driver.SetHeadRotation(steer);
        world.RunFrames(3);
        EXPECT_FLOAT_EQ(shown->GetComponent<Engine::Animator>()->GetFloat("Blend"), blend) << steer;
    }
    driver.SetHeadRotation(0.5f);
    world.Step();
    // Steering 0.5 times rotationMult 90 turns the indicator 45 degrees about z.
    EXPECT_NEAR(Engine::Quat::EulerAngles(shown->GetTransform().LocalRotation()).z, 45.0f, 1e-3f);
    const auto* line = shown->GetComponent<Engine::LineRenderer>();
    ASSERT_EQ(line->PositionCount(), 4);
    // The line runs from x = 0 to x = 4, and its two inner points lie one unit in from either end.
    EXPECT_EQ(line->GetPosition(1), Vector3(1, 0, 0));
    EXPECT_EQ(line->GetPosition(2), Vector3(3, 0, 0));
}

class SingleControllerReach : public TrackInGame {
protected:
    SingleControllerReach() : TrackInGame(true) {}
};

TEST_F(SingleControllerReach, TheWheelIsReachedAndLeftOnceOnTheFirstFrameAndTheCarMaySteer) {
    DistanceReaction* reach = nullptr;
    ReachWatch watch;
    world.GetRegistry().Register("Reach", [&](Engine::Scene& scene) {
        // No hand or wheel is assigned, so the events expected below do not come from a measured
        // distance.
        reach = &scene.CreateGameObject("Reach").AddComponent<DistanceReaction>();
    });
    LoadTrack();
    world.GetSceneManager().LoadScene("Reach");
    // Has to come before any frame runs, as both events are raised on the first one and would
    // otherwise be missed.
    watch.Listen(*reach);
    ASSERT_FALSE(Corvane::Car::QD_corvaneSceneManager::Instance()->canSteer);
    RunSeconds(0.5);
    // Half a second of frames still yields a single pair, so the reach does not repeat itself.
    EXPECT_EQ(watch.heard, (Lines{"within", "left"}));
    EXPECT_TRUE(Corvane::Car::QD_corvaneSceneManager::Instance()->canSteer);
}

}  // namespace
}  // namespace CorvaneTest
