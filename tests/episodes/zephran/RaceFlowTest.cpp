// The running level's manager and track volumes, through the level as the game runs it: passive
// scoring in multiplier steps, the score routine across a pause and after quitting, the finish's
// first result, obstacle, pull-back and train volumes, and the score record.
#include <gtest/gtest.h>

#include "common/game/VelmoraScore.h"
#include "engine/audio/AudioMiddleware.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "episodes/zephran/BonusTrigger.h"
#include "episodes/zephran/WallRunning.h"
#include "episodes/zephran/ZephranEvent.h"
#include "episodes/zephran/ZephranPoint.h"
#include "episodes/zephran/content/Course.h"
#include "framework/blocks/InteractionEvents.h"
#include "tests/episodes/zephran/support/ZephranWorld.h"

namespace ZephranTest {
namespace {

namespace Course = Zephran::Content::Course;

class RaceFlowTest : public ZephranWorld {
protected:
    RaceFlowTest() {
        tuning.rival = false;
        tuning.obstacles = false;
    }
};

TEST_F(RaceFlowTest, HitFreeRunningScoresInMultiplierStepsAndAHitStartsThemOver) {
    ASSERT_TRUE(ReachZephran());
    Zephran::ZephranManager& manager = Manager();
    EXPECT_TRUE(manager.ScoreRoutineRunning());
    EXPECT_TRUE(Path().IsPlaying());

    // The first increment comes a whole passive period after play began, not at once.
    ASSERT_TRUE(RunLevelSeconds(0.9));
    EXPECT_EQ(manager.currentScore, 0.0f);
    ASSERT_TRUE(RunLevelSeconds(0.2));
    EXPECT_EQ(manager.currentScore, 10000.0f);

    // Each entry's time is the whole hit-free time: x1 to 10 s, x2 from 10 s, x4 from 20 s.
    struct Step {
        double until;
        float multiplier;
    };
    for (const Step& s : {Step{9.8, 1.0f}, Step{10.3, 2.0f}, Step{19.8, 2.0f}, Step{20.3, 4.0f}}) {
        SCOPED_TRACE(s.until);
        ASSERT_TRUE(RunLevelSeconds(s.until - manager.timeSinceHit));
        EXPECT_EQ(manager.CurrentMultiplier(), s.multiplier);
    }
    const float before = manager.currentScore;
    ASSERT_TRUE(RunLevelSeconds(1.0));
    EXPECT_EQ(manager.currentScore - before, 40000.0f);

    // A hit counted through the runner's event: back to the first entry, its time from zero.
    Runner().ObjectHit(0.001f);
    EXPECT_EQ(manager.collisionOccurrences, 1);
    EXPECT_EQ(manager.CurrentMultiplier(), 1.0f);
    ASSERT_TRUE(RunLevelSeconds(5.0));
    EXPECT_EQ(manager.CurrentMultiplier(), 1.0f);
    EXPECT_NEAR(manager.timeSinceHit, 5.0f, 0.05f);
}

TEST_F(RaceFlowTest, APauseKeepsTheCountdownAndAQuitEndsTheScoring) {
    ASSERT_TRUE(ReachZephran());
    Zephran::ZephranManager& manager = Manager();
    auto& audio = world.GetSubsystem<Engine::AudioMiddleware>();
    ASSERT_TRUE(RunLevelSeconds(1.6));
    const float score = manager.currentScore;
    const float track = manager.totalTrackTime;

    manager.SetIsPaused(true);
    EXPECT_FALSE(manager.ScoreRoutineRunning());
    EXPECT_TRUE(manager.ScoreRoutineHeld());
    EXPECT_TRUE(audio.IsPaused());
    EXPECT_TRUE(audio.IsMuted());
    EXPECT_TRUE(audio.IsMixerPaused());
    world.RunFrames(120);
    EXPECT_EQ(manager.currentScore, score);
    EXPECT_EQ(manager.totalTrackTime, track);

    // Resumed: the same countdown goes on, so the next increment comes 0.4 s of play later.
    manager.SetIsPaused(false);
    EXPECT_TRUE(manager.ScoreRoutineRunning());
    EXPECT_FALSE(audio.IsPaused());
    EXPECT_FALSE(audio.IsMuted());
    ASSERT_TRUE(RunLevelSeconds(0.3));
    EXPECT_EQ(manager.currentScore, score);
    ASSERT_TRUE(RunLevelSeconds(0.2));
    EXPECT_EQ(manager.currentScore, score + 10000.0f);

    // After the quit nothing is added any more, and a second quit saves nothing more.
    manager.GameQuit();
    const float final = manager.currentScore;
    EXPECT_FALSE(manager.ScoreRoutineHeld());
    manager.GameQuit();
    world.RunFrames(120);
    EXPECT_EQ(manager.currentScore, final);
    EXPECT_EQ(Engine::Log::Count("Final score " + std::to_string(manager.GetScore<Common::Game::VelmoraScore>().FinalScore) +
                                 " of Zephran entered the hero's table at place 1."),
              1u);
}

TEST_F(RaceFlowTest, WithoutMultiplierEntriesEveryIncrementCountsOnce) {
    adjust = [](ZephranScene::Level& l) { l.manager->multiplierWaitTimes.clear(); };
    ASSERT_TRUE(ReachZephran());
    ASSERT_TRUE(RunLevelSeconds(3.1));
    EXPECT_EQ(Manager().currentScore, 30000.0f);
    EXPECT_EQ(Manager().CurrentMultiplier(), 1.0f);
}

TEST_F(RaceFlowTest, TheFinishKeepsTheFirstResultItSees) {
    tuning.rival = true;
    ASSERT_TRUE(ReachZephran());
    // The rival is put past the line first: a loss, and the level is quit.
    Rival().StopMovement();
    Rival().GetTransform().SetPosition(Engine::Vector3(1.2f, -3.0f, Course::FinishDistance));
    ASSERT_TRUE(world.RunUntil([&] { return Manager().ResultDecided(); }, 60));
    EXPECT_FALSE(Manager().ZephranWins());
    const auto& score = Manager().GetScore<Common::Game::VelmoraScore>();
    EXPECT_FALSE(score.Win);
    EXPECT_LE(score.Negatives, -15000);
    EXPECT_EQ(score.TimeBonus, 0);

    // The runner crossing afterwards changes nothing.
    PlaceRunner(Course::FinishDistance - 1.0f);
    Path().Play();
    RunPhysicsSteps(40);
    EXPECT_GT(Path().Distance(), Course::FinishDistance);
    EXPECT_FALSE(Manager().ZephranWins());
}

TEST_F(RaceFlowTest, ScoresAreWorkedOutFromTheRaceAsItEnded) {
    struct Case {
        const char* what;
        bool won;
        float trackTime;
        int hits;
        int trains;
        int negatives, bonus, timeBonus;
    };
    const Case cases[] = {
        {"won in 85.7 s", true, 85.7f, 0, 0, 0, 0, 2000},
        {"won at 90 s", true, 90.0f, 0, 0, 0, 0, 0},
        {"won late", true, 120.0f, 2, 1, -3, 1000, 0},
        {"lost with three hits (4.5 rounds to 4)", false, 40.0f, 3, 0, -15004, 0, 0},
        {"won with two trains (59.8 s under: 59 whole)", true, 30.2f, 0, 2, 0, 2000, 29500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::World w;
        Engine::GameObject& object = w.CreateGameObject("Zephran Manager");
        auto& manager = object.AddComponent<Zephran::ZephranManager>();
        manager.zephranWins = c.won;
        manager.totalTrackTime = c.trackTime;
        manager.collisionOccurrences = c.hits;
        manager.TrainBonusCounter = c.trains;
        manager.currentScore = 12345.5f;
        manager.ProcessScores();
        const auto& score = manager.GetScore<Common::Game::VelmoraScore>();
        EXPECT_EQ(score.Win, c.won);
        EXPECT_EQ(score.BaseScore, 12346);
        EXPECT_EQ(score.Negatives, c.negatives);
        EXPECT_EQ(score.Bonus, c.bonus);
        EXPECT_EQ(score.TimeBonus, c.timeBonus);
        EXPECT_EQ(score.FinalScore, 12346 + c.negatives + c.bonus + c.timeBonus);
        // Once only.
        manager.currentScore = 0.0f;
        manager.ProcessScores();
        EXPECT_EQ(score.BaseScore, 12346);
    }
}

class TrackVolumesTest : public ZephranWorld {
protected:
    TrackVolumesTest() { tuning.rival = false; }
};

TEST_F(TrackVolumesTest, BarriersHitPullBacksPullAndTrainsCountOnLeaving) {
    int firstObstacle = 0;
    adjust = [&](ZephranScene::Level& l) {
        l.runner->hitFirstObstacle.AddListener([&] { ++firstObstacle; });
        // Volumes the scene forgot to give their manager.
        Engine::GameObject& loose = l.manager->GetGameObject().GetScene().CreateGameObject("Loose Barrier");
        loose.AddComponent<Zephran::ZephranEvent>();
        Engine::GameObject& train = l.manager->GetGameObject().GetScene().CreateGameObject("Loose Train");
        train.AddComponent<QuorvexVR::Application::Game::InteractionEvents>();
        train.AddComponent<Zephran::BonusTrigger>();
    };
    ASSERT_TRUE(ReachZephran());
    EXPECT_EQ(Engine::Log::Count("Loose Barrier :: Missing ZephranManager"), 1u);
    EXPECT_EQ(Engine::Log::Count("Loose Train :: Missing ZephranManager"), 1u);
    Zephran::ZephranManager& manager = Manager();
    EXPECT_EQ(manager.TotalPossibleCollisions, static_cast<int>(Course::Obstacles.size() + Course::Resets.size()));

    // Through the first barrier on the floor: an entry and a hit, and the first-obstacle event.
    PlaceRunner(Course::Obstacles[0].distance - 2.0f);
    RunPhysicsSteps(40);
    EXPECT_EQ(manager.CollisionOccurrences, 1);
    EXPECT_EQ(manager.collisionOccurrences, 1);
    EXPECT_EQ(firstObstacle, 1);

    // Round to a pull-back volume's angle: an entry but no hit, and after its delay the runner is
    // sent back along the path.
    const Course::Gate pull = Course::Resets[0];
    level.runner->wallRunningComponent->GetTransform().SetLocalRotation(Engine::Quat::Euler(0.0f, 0.0f, pull.angle));
    PlaceRunner(pull.distance - 1.0f);
    ASSERT_TRUE(world.RunUntil([&] { return manager.CollisionOccurrences == 2; }, 60));
    EXPECT_EQ(manager.collisionOccurrences, 1);
    EXPECT_EQ(firstObstacle, 1);
    const float entered = Path().Distance();
    world.RunFrames(15);  // 0.25 s: not yet
    EXPECT_GT(Path().Distance(), entered);
    world.RunFrames(5);  // 0.33 s, at 4 units a second
    EXPECT_NEAR(Path().Distance(), entered + 4.0f / 3.0f - 10.0f, 0.2f);

    // A train counts when the runner leaves its volume, not on entering; a locked one not at all.
    const float train = Course::Trains[1];
    PlaceRunner(train - 4.0f);
    RunPhysicsSteps(1);
    const int trains = manager.TrainBonusCounter;
    PlaceRunner(train);
    RunPhysicsSteps(2);
    EXPECT_EQ(manager.TrainBonusCounter, trains);
    PlaceRunner(train + 5.0f);
    RunPhysicsSteps(2);
    EXPECT_EQ(manager.TrainBonusCounter, trains + 1);
    std::vector<Zephran::BonusTrigger*> bonuses;
    world.FindObjectsOfType(bonuses);
    for (auto* b : bonuses) b->SetCrashLock(true);
    PlaceRunner(Course::Trains[2]);
    RunPhysicsSteps(2);
    PlaceRunner(Course::Trains[2] + 5.0f);
    RunPhysicsSteps(2);
    EXPECT_EQ(manager.TrainBonusCounter, trains + 1);
}

}  // namespace
}  // namespace ZephranTest
