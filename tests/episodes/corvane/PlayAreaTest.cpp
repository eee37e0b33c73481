// The car level's play area as the game runs it: the car staying on the circuit never pauses; the
// car driven off the ground's edge eases the game clocks to a stop without opening the pause menu,
// so the race clock and the track timer stand still while it falls; caught below and respawned at
// the start it is back inside, and the clocks run again.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "episodes/corvane/car/CarUserControl.h"
#include "framework/app/ApplicationManager.h"
#include "framework/app/TimeManager.h"
#include "framework/game/GameManager.h"
#include "framework/app/ClockController.h"
#include "tests/episodes/corvane/support/CorvaneInGame.h"

namespace CorvaneTest {
namespace {

class CorvanePlayArea : public CorvaneInGame {
protected:
    static bool ClocksPaused() {
        auto* application = QuorvexVR::Application::Game::GameManager::ApplicationManager();
        auto* time = application ? application->TimeManager() : nullptr;
        auto* clocks = time ? time->Controller() : nullptr;
        return clocks && clocks->GamePaused();
    }
    Corvane::Car::CarUserControl& Driver() const { return *level.track.player.root->GetComponent<Corvane::Car::CarUserControl>(); }
    Engine::Vector3 CarPosition() const { return level.track.player.root->GetTransform().Position(); }
    // The walls along the edges kept out, so the car steered wide runs off the circuit and the ground.
    void WithoutWalls() {
        adjust = [](CorvaneScene::Level& l) {
            for (const auto& wall : l.walls) wall->SetActive(false);
        };
    }
    // The head turned this far right of the car's heading; the car steers by it.
    void TurnHead(float degrees) { Hold().headRotation = Engine::Quat::Euler(0.0f, degrees, 0.0f); }
};

TEST_F(CorvanePlayArea, StayingOnTheCircuitNeverPauses) {
    ASSERT_TRUE(ReachCorvane());
    const double start = LevelTime();
    for (int frame = 0; frame < 12 * 60; ++frame) {
        world.Step();
        ASSERT_FALSE(ClocksPaused()) << "frame " << frame;
        ASSERT_TRUE(Manager().TotalTrackTimerOn()) << "frame " << frame;
    }
    EXPECT_NEAR(LevelTime() - start, 12.0, 0.05);
    EXPECT_FALSE(Manager().IsPaused());
    EXPECT_GT(Engine::Vector::Distance(CarPosition(), Engine::Vector3(0.0f)), 100.0f);
}

TEST_F(CorvanePlayArea, LeavingTheGroundStopsTheClocksUntilTheCarIsPutBack) {
    WithoutWalls();
    ASSERT_TRUE(ReachCorvane());
    ASSERT_TRUE(RunLevelSeconds(1.0));
    TurnHead(35.0f);
    ASSERT_TRUE(world.RunUntil(ClocksPaused, 10 * 60));
    // Over the ground's edge, and not the pause menu's pause: the controls stay live.
    EXPECT_GT(std::abs(CarPosition().x), 30.0f);
    EXPECT_FALSE(Manager().IsPaused());
    EXPECT_TRUE(Driver().Driving());

    // Eased to a stop within a second, while the car is still falling: the race clock and the track
    // timer stand still.
    TurnHead(0.0f);
    world.RunFrames(75);
    const double held = LevelTime();
    const float track = Manager().TotalTrackTime();
    world.RunFrames(30);
    ASSERT_TRUE(ClocksPaused());
    EXPECT_DOUBLE_EQ(LevelTime(), held);
    EXPECT_FLOAT_EQ(Manager().TotalTrackTime(), track);
    EXPECT_FALSE(Manager().TotalTrackTimerOn());

    // Caught below and put back at the start: inside again, and play goes on by itself.
    ASSERT_TRUE(world.RunUntil([] { return !ClocksPaused(); }, 10 * 60));
    EXPECT_LT(std::abs(CarPosition().x), 5.0f);
    EXPECT_LT(std::abs(CarPosition().z), 10.0f);
    const double back = LevelTime();
    for (int frame = 0; frame < 3 * 60; ++frame) {
        world.Step();
        ASSERT_FALSE(ClocksPaused()) << "frame " << frame;
    }
    EXPECT_GT(LevelTime(), back + 2.0);
    EXPECT_TRUE(Manager().TotalTrackTimerOn());
    EXPECT_GT(Manager().TotalTrackTime(), track);
    EXPECT_FALSE(Manager().IsPaused());
    EXPECT_FALSE(Manager().CalledGameQuit());
}

}  // namespace
}  // namespace CorvaneTest
