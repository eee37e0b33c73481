// The underwater game manager through the level flow: the countdown starts the boss, play begins with
// the bus's start event and phase 1, weak-point hits score on the bus, the world shifts back once the
// camera reaches the shift depth, and a quit fills the score record, saves the final score once into
// the hero's table, and puts back the time scales the level may have left slowed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/game/VelmoraScore.h"
#include "common/time/VelmoraClockController.h"
#include "engine/core/Camera.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "episodes/thalvor/boss/BossMovement.h"
#include "episodes/thalvor/eventssystem/BossTargetHitEvent.h"
#include "episodes/thalvor/eventssystem/GameBeginEvent.h"
#include "episodes/thalvor/eventssystem/WorldShiftEvent.h"
#include "episodes/thalvor/player/PlayerControl.h"
#include "framework/app/TimeManager.h"
#include "framework/save/ScoringManager.h"
#include "tests/episodes/thalvor/support/ThalvorWorld.h"

namespace {

using namespace ThalvorTest;
using Thalvor::ThalvorGameManager;
using Thalvor::EventsSystem::BossTargetHitEvent;
using Thalvor::EventsSystem::WorldShiftEvent;

class ThalvorManager : public ThalvorWorld {
protected:
    const Common::Game::VelmoraScore& Record() { return Manager().GetScore<Common::Game::VelmoraScore>(); }
    std::vector<int> HeroTable() {
        const auto* table = app->ScoringManager()->GameSaveDataTracker.GetFinalScoreForLevel(
            QuorvexVR::Application::Game::Scoring::SaveLocation::Thalvor);
        return table ? *table : std::vector<int>{};
    }
    Engine::GlobalClock* LevelClock() {
        return app->TimeManager()->GetClockController<Common::Time::VelmoraClockController>().LevelClock();
    }
};

TEST_F(ThalvorManager, TheCountdownStartsTheBossAndPlayBeginsInPhaseOne) {
    int countdowns = 0;
    adjust = [&](ThalvorScene::Level& l) { l.manager->CountDownStart.AddListener([&] { ++countdowns; }); };
    Hear<Thalvor::EventsSystem::GameBeginEvent>("GameBegin");
    Hear<Thalvor::EventsSystem::PhaseChangeEvent>("PhaseChange");
    ThalvorGameManager::isDemoComplete.In(world) = true;
    ASSERT_TRUE(ReachThalvor());
    EXPECT_EQ(countdowns, 1);
    EXPECT_TRUE(level.boss->GetComponent<Thalvor::Boss::BossMovement>()->GameHasBegun());
    EXPECT_TRUE(Manager().bGameHasBegun);
    EXPECT_FALSE(ThalvorGameManager::isDemoComplete.In(world)) << "a run begins with play not over";
    EXPECT_EQ(heard, (std::vector<std::string>{"GameBegin", "PhaseChange"}));
    EXPECT_EQ(Controller().phase, 1);
    ASSERT_NE(LevelClock(), nullptr);
    EXPECT_FLOAT_EQ(LevelClock()->LocalTimeScale(), 1.0f);
    ExpectNoErrors();
}

TEST_F(ThalvorManager, EveryHitOnTheBossScoresItsWeakPointPoints) {
    ASSERT_TRUE(ReachThalvor());
    Manager().pointsAddedPerWeakpoint = 7;
    BossTargetHitEvent hit("Weak Point", Engine::Vector3(0.0f), false);
    EventsJunction::instance(world).Raise(hit);
    hit.isKilled = true;
    EventsJunction::instance(world).Raise(hit);
    EXPECT_EQ(Manager().CurrentPointsAddedPerWeakpoint, 14);
    Manager().RocketFishDeath(false);
    Manager().RocketFishDeath(true);
    Manager().RocketFishDeath(true);
    EXPECT_EQ(Manager().CurrentPointsAddedPerRocketFishHit, 5);
    EXPECT_EQ(Manager().CurrentPointsDeductedPerCollidingWithRocketFish, 10);
}

struct ScoreCase {
    const char* what;
    int dashHits, hits, fishDown, tailHits, escapes, fishHits, rocks, shockwaves;
    int base, negatives, bonus, final;
};

class ThalvorScoring : public ThalvorManager, public ::testing::WithParamInterface<ScoreCase> {};

TEST_P(ThalvorScoring, AQuitFillsTheRecordFromTheCountersAndSavesTheFinalScoreOnce) {
    const ScoreCase& c = GetParam();
    ASSERT_TRUE(ReachThalvor());
    ThalvorGameManager& m = Manager();
    m.CurrentPointsAddedPerWeakpointDash = 5 * c.dashHits;
    m.CurrentPointsAddedPerWeakpoint = 5 * c.hits;
    m.CurrentPointsAddedPerRocketFishHit = 5 * c.fishDown;
    m.CurrentPointsDeductedPerCollidingWithTail = 5 * c.tailHits;
    m.CurrentPointsCreatureEscapes = 5 * c.escapes;
    m.CurrentPointsDeductedPerCollidingWithRocketFish = 5 * c.fishHits;
    m.CurrentPointsAddedPerDestructible = -5 * c.rocks;
    m.CurrentPointsForShockwave = 5 * c.shockwaves;
    m.GetScore<Common::Game::VelmoraScore>().Win = c.shockwaves > 0;
    m.GameQuit();
    // A second quit (the shockwave after an escape, say) neither refills nor saves again.
    m.CurrentPointsForShockwave += 100;
    m.GameQuit();
    EXPECT_EQ(Record().BaseScore, c.base);
    EXPECT_EQ(Record().Negatives, c.negatives);
    EXPECT_EQ(Record().Bonus, c.bonus);
    EXPECT_EQ(Record().TimeBonus, 0);
    EXPECT_EQ(Record().FinalScore, c.final);
    EXPECT_EQ(Record().Win, c.shockwaves > 0);
    const std::vector<int> table = HeroTable();
    ASSERT_EQ(table.size(), 5u);
    EXPECT_EQ(std::count(table.begin(), table.end(), c.final), c.final == 0 ? 5 : (c.final > 0 ? 1 : 0));
    // The table starts at five zeros: only a score above zero takes a place, the first.
    const std::string where = c.final > 0 ? "entered the hero's table at place 1." : "did not enter the hero's table.";
    EXPECT_EQ(Engine::Log::Count("Final score " + std::to_string(c.final) + " of Thalvor " + where), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Moments, ThalvorScoring,
    ::testing::Values(
        // Two dash hits (each also a plain hit), a fish shot down, a tail hit, two rocks, the shockwave.
        ScoreCase{"finale", 2, 2, 1, 1, 0, 0, 2, 1, 25, -15, 5, 15},
        ScoreCase{"nothing", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        // Broken rocks alone: the final score goes below zero (and stays out of the table).
        ScoreCase{"rocks", 0, 0, 0, 0, 0, 0, 3, 0, 0, -15, 0, -15},
        ScoreCase{"escape", 0, 3, 2, 0, 1, 2, 0, 0, 25, -15, 0, 10}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(ThalvorManager, TheWorldShiftsBackOnceWhenTheCameraReachesTheShiftDepth) {
    std::vector<float> shifts;
    Hear<WorldShiftEvent>("WorldShift", [&](WorldShiftEvent& e) { shifts.push_back(e.shiftAmount.z); });
    ASSERT_TRUE(ReachThalvor());
    ASSERT_TRUE(RunLevelSeconds(1.0));
    // The rig held still (as a reset holds it, still hearing the bus), so the camera stands exactly
    // where the test puts it.
    level.player->GetComponent<Thalvor::Player::PlayerControl>()->isResetting = true;
    level.player->GetComponent<Engine::Rigidbody>()->SetVelocity(Engine::Vector3(0.0f));
    Engine::Transform& rig = level.player->GetTransform();
    Engine::Transform& head = level.head->GetTransform();
    const float depth = Manager().MaxZForShift;
    rig.SetPosition(rig.Position() + Engine::Vector3(0.0f, 0.0f, depth - 0.01f - head.Position().z));
    world.Step();
    EXPECT_TRUE(shifts.empty()) << head.Position().z;

    rig.SetPosition(rig.Position() + Engine::Vector3(0.0f, 0.0f, depth - head.Position().z));
    const Engine::Vector3 at = rig.Position();
    const Engine::Vector3 start = level.track.start->GetTransform().Position();
    const Engine::Vector3 spawned = Builder().currentModules.back()->GetTransform().Position();
    world.Step();
    ASSERT_EQ(shifts, std::vector<float>{-depth}) << "the test is at least the depth";
    EXPECT_FLOAT_EQ(rig.Position().z, at.z - depth);
    EXPECT_FLOAT_EQ(rig.Position().x, at.x);
    EXPECT_FLOAT_EQ(level.track.start->GetTransform().Position().z, start.z - depth);
    EXPECT_FLOAT_EQ(Builder().currentModules.back()->GetTransform().Position().z, spawned.z - depth);
    world.Step();
    EXPECT_EQ(shifts.size(), 1u) << "back below the depth, the world stays";
}

TEST_F(ThalvorManager, AQuitAndAnUnloadPutBackTheEngineAndLevelTimeScales) {
    ASSERT_TRUE(ReachThalvor());
    Engine::Time::SetTimeScale(0.3f);
    LevelClock()->SetLocalTimeScale(0.25f);
    Manager().GameQuit();
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 1.0f);
    EXPECT_FLOAT_EQ(LevelClock()->LocalTimeScale(), 1.0f);

    // A level torn down with its slow motion on leaves the next scene at full speed too.
    Engine::Time::SetTimeScale(0.5f);
    LevelClock()->SetLocalTimeScale(0.25f);
    ASSERT_TRUE(world.RunUntil([&] { return !LevelLoaded(); }, 6000));
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 1.0f);
    EXPECT_FLOAT_EQ(LevelClock()->LocalTimeScale(), 1.0f);
}

}  // namespace
