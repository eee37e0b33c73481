// Slow motion eases the level clock and the listed local clocks over one duration; the clock
// accessor sets and reads global clocks by key. Both run in the game's own first scene.
#include <gtest/gtest.h>

#include "common/ClockTimeController.h"
#include "common/game/VelmoraSlowMotion.h"
#include "common/time/VelmoraClockController.h"
#include "engine/core/GameObject.h"
#include "engine/timecontrol/LocalClock.h"
#include "framework/app/TimeManager.h"
#include "tests/common/support/GameWorld.h"

namespace {

using Common::Time::VelmoraClockController;

// Runs the slow-motion component and the clock accessor against the real level clock of level 5.
// SetUp has to reach the level before it can fetch that clock, which the tests then share through
// one pointer. A test configures a component, calls Execute, steps a counted number of frames and
// compares the clocks' own time scales with the point the ease should have reached.
class SlowMotion : public CommonTest::GameWorld {
protected:
    void SetUp() override {
        ASSERT_TRUE(ReachLevel(5));
        level = app->TimeManager()->GetClockController<VelmoraClockController>().LevelClock();
        ASSERT_NE(level, nullptr);
    }
    // The clock is keyed to the level clock, but the tests read its own local scale, which stays 1
    // until something sets it.
    Engine::LocalClock& AddLocal(const char* name) {
        auto& clock = world.CreateGameObject(name).AddComponent<Engine::LocalClock>();
        clock.SetGlobalClockKey("Level");
        return clock;
    }
    void Steps(int frames) {
        for (int i = 0; i < frames; ++i) world.Step();
    }
    Engine::GlobalClock* level = nullptr;
};

TEST_F(SlowMotion, ExecuteEasesTheLevelClockAndEachLocalClockPerUnitOfChange) {
    struct Row {
        const char* name;
        float global, duration, local;
        int localClocks;
        int frames;
        // In the first row the level change of 0.75 takes 90 frames, so after 45 it is halfway, at
        // 0.625; the local change of 0.2 takes 24 frames and has already ended at 0.8. In the
        // second row 15 of 30 frames give 0.75, and localAfter is not read because there are no
        // local clocks.
        float levelAfter, localAfter;
    } rows[] = {
        // 1 -> 0.25 over 2 s per unit is 1.5 s long; 1 -> 0.8 is 0.4 s long.
        {"two local clocks", 0.25f, 2.0f, 0.8f, 2, 45, 0.625f, 0.8f},
        {"no local clocks", 0.5f, 1.0f, 0.0f, 0, 15, 0.75f, 1.0f},
        {"a zero duration sets at once", 0.3f, 0.0f, 0.6f, 1, 0, 0.3f, 0.6f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The rows share the level clock, and the row before leaves it slowed. The expected values
        // count from 1, so it is put back first.
        level->SetLocalTimeScale(1.0f);
        auto& motion = world.CreateGameObject("Slow Motion").AddComponent<Common::Game::VelmoraSlowMotion>();
        motion.gameManager.Reset(CurrentGameManager());
        motion.targetGlobalTimeScale = row.global;
        motion.durationToTargetTimeScale = row.duration;
        motion.targetLocalTimeScale = row.local;
        std::vector<Engine::LocalClock*> locals;
        for (int i = 0; i < row.localClocks; ++i) {
            locals.push_back(&AddLocal("Slowed"));
            motion.localClocks.emplace_back(locals.back());
        }
        Engine::LocalClock& unlisted = AddLocal("Unlisted");

        motion.Execute();
        // The zero-duration row steps no frames, so its values must already be in place when
        // Execute returns.
        Steps(row.frames);
        EXPECT_NEAR(level->LocalTimeScale(), row.levelAfter, 1e-4);
        for (auto* clock : locals) EXPECT_NEAR(clock->LocalTimeScale(), row.localAfter, 1e-4);
        // Compared exactly, since a clock outside the list must not be touched at all.
        EXPECT_EQ(unlisted.LocalTimeScale(), 1.0f);
    }
    EXPECT_TRUE(Engine::Log::Lines(Engine::LogLevel::Error).empty());
}

TEST_F(SlowMotion, WithoutAGameManagerItLogsOnceAndLeavesTheClocksAlone) {
    auto& motion = world.CreateGameObject("Slow Motion").AddComponent<Common::Game::VelmoraSlowMotion>();
    motion.targetGlobalTimeScale = 0.1f;
    motion.durationToTargetTimeScale = 1.0f;
    auto& local = AddLocal("Slowed");
    motion.localClocks.emplace_back(&local);
    motion.Execute();
    // The second call repeats the failure, yet the error count below stays at one.
    motion.Execute();
    Steps(30);
    EXPECT_EQ(level->LocalTimeScale(), 1.0f);
    EXPECT_EQ(local.LocalTimeScale(), 1.0f);
    EXPECT_EQ(Engine::Log::Lines(Engine::LogLevel::Error).size(), 1u);

    // A listed local clock that was destroyed is passed over.
    motion.gameManager.Reset(CurrentGameManager());
    // The component's list still holds an entry for this clock when Execute runs again.
    world.Destroy(local.GetGameObject());
    world.Step();
    motion.Execute();
    // The change from 1 to 0.1 at one second per unit takes 54 frames, so 60 are enough to reach
    // the target.
    Steps(60);
    EXPECT_NEAR(level->LocalTimeScale(), 0.1f, 1e-4);
}

TEST_F(SlowMotion, TheClockAccessorSetsAtOnceReadsTimeAndLogsAnUnknownKeyOnce) {
    // Starts an ease towards a different value, so that if setting 0.5 did not end it, the scale
    // would move on to 0.2.
    level->Ease(0.2f, 1.0f);
    Common::ClockTimeController::TimeScale("Level", 0.5f);
    EXPECT_EQ(level->LocalTimeScale(), 0.5f);
    EXPECT_FALSE(level->IsEasing()) << "setting at once ends a running ease";
    Steps(3);
    EXPECT_FLOAT_EQ(Common::ClockTimeController::Time("Level"), static_cast<float>(level->Time()));
    EXPECT_GT(Common::ClockTimeController::Time("Level"), 0.0f);

    Engine::Log::Clear();
    Common::ClockTimeController::TimeScale("Nowhere", 0.5f);
    // An unknown key reads as time 0 instead of failing. The set before it and this read share one
    // logged line.
    EXPECT_EQ(Common::ClockTimeController::Time("Nowhere"), 0.0f);
    EXPECT_EQ(Engine::Log::Lines(Engine::LogLevel::Error),
              std::vector<std::string>{"No global clock is keyed Nowhere; its time scale and time are not available."});
}

}  // namespace
