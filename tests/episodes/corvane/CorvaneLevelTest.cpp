// The car level as the game runs it, from the hub through the briefing: the race clock starts with
// the car's first drive and its end wins, stops the car and quits into the scoring screen with the
// score in the hero's table; a dead car loses at once; a rammed enemy car is a ram kill and leaves
// the race.
#include <gtest/gtest.h>

#include <string>

#include "common/game/VelmoraScore.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "episodes/corvane/TimerEvents.h"
#include "episodes/corvane/car/CarUserControl.h"
#include "episodes/corvane/car/ai/CarAiControl.h"
#include "framework/blocks/ObjectHealth.h"
#include "tests/episodes/corvane/support/CorvaneInGame.h"

namespace CorvaneTest {
namespace {

using Engine::Vector3;

class CorvaneLevel : public CorvaneInGame {
protected:
    Corvane::Car::CarUserControl& Driver() const { return *level.track.player.root->GetComponent<Corvane::Car::CarUserControl>(); }
    const Common::Game::VelmoraScore& Score() { return Manager().GetScore<Common::Game::VelmoraScore>(); }
};

TEST_F(CorvaneLevel, TheRaceClockEndsInAWinAndTheScoringScreenWithTheScoreSaved) {
    tuning.raceSeconds = 6.0f;
    ASSERT_TRUE(ReachCorvane());
    EXPECT_TRUE(Driver().Driving());
    EXPECT_TRUE(level.raceClock->ActiveSelf());
    // The enemy cars were let go during the countdown.
    for (const auto& enemy : level.track.enemies) EXPECT_TRUE(enemy.driver->Driving());
    const Vector3 start = level.track.player.root->GetTransform().Position();

    ASSERT_TRUE(RunLevelSeconds(5.5));
    EXPECT_FALSE(Manager().CalledGameQuit());
    EXPECT_GT(Engine::Vector::Distance(start, level.track.player.root->GetTransform().Position()), 20.0f);
    // The race is over: won, the car held, and the game quits a few seconds later.
    ASSERT_TRUE(RunLevelSeconds(1.0));
    EXPECT_TRUE(Score().Win);
    EXPECT_FALSE(Driver().Driving());
    EXPECT_FALSE(Manager().CalledGameQuit());
    ASSERT_GT(FramesUntil([&] { return Manager().CalledGameQuit(); }, 4 * 60), 2 * 60);
    const int final = Score().FinalScore;
    EXPECT_GT(final, 0);
    EXPECT_EQ(Engine::Log::Count("Final score " + std::to_string(final) + " of Corvane entered the hero's table at place 1."), 1u);
    EXPECT_GT(FramesUntilLogged("Level quit: Corvane", 600), -1);
}

TEST_F(CorvaneLevel, ACarThatLosesAllItsHealthLosesAtOnce) {
    ASSERT_TRUE(ReachCorvane());
    ASSERT_TRUE(RunLevelSeconds(1.0));
    auto& health = *level.track.player.root->GetComponent<QuorvexVR::Application::Game::ObjectHealth>();
    health.SetHealth(0);
    EXPECT_TRUE(Manager().CalledGameQuit());
    EXPECT_FALSE(Score().Win);
    // A lost car earns no share of the health it is refilled with.
    EXPECT_EQ(Score().BaseScore, 0);
    EXPECT_FALSE(level.raceClock->GetComponent<TimerEvents>()->ReadyToClose());
}

TEST_F(CorvaneLevel, ARammedEnemyCarIsARamKillAndLeavesTheRace) {
    // One enemy car, parked on the line ahead of the player's car; the others are kept out.
    adjust = [](CorvaneScene::Level& l) {
        for (std::size_t k = 0; k + 1 < l.track.enemies.size(); ++k) l.track.enemies[k].car.root->SetActive(false);
        const Engine::Transform& player = l.track.player.root->GetTransform();
        l.track.enemies.back().car.root->GetTransform().SetPositionAndRotation(player.Position() + player.Forward() * 40.0f,
                                                                             player.Rotation());
    };
    ASSERT_TRUE(ReachCorvane());
    Corvane::Car::Ai::CarAiControl& parked = *level.track.enemies.back().driver;
    parked.driving = false;
    ASSERT_TRUE(world.RunUntil([&] { return Manager().RamKills() > 0; }, 10 * 60));
    EXPECT_EQ(Manager().RamKills(), 1);
    EXPECT_FALSE(parked.GetGameObject().ActiveSelf());
    EXPECT_EQ(Manager().Multiplier(), 2);
    // The race goes on without it; the score counts the kill.
    ASSERT_TRUE(RunLevelSeconds(1.0));
    EXPECT_TRUE(level.track.player.root->GetComponent<Corvane::Car::CarUserControl>()->Driving());
    EXPECT_EQ(Manager().CurrentScore(), Corvane::CorvaneGameManager::RamKillPoints);
}

}  // namespace
}  // namespace CorvaneTest
