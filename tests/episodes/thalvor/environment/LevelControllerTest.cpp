// The level controller in the running level: phases from play beginning and the boss's goals, each
// announced before its speed easing starts; the easing itself on the level timeline; the fog and the
// camera's background fading to the phase's; phase 4 and its status report; and the phase-skip key,
// which only a development build honours.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/time/VelmoraClockController.h"
#include "engine/core/Application.h"
#include "engine/core/Camera.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RenderSettings.h"
#include "episodes/thalvor/eventssystem/BossAIPhaseGoalsEvent.h"
#include "episodes/thalvor/eventssystem/GameStatusEvent.h"
#include "episodes/thalvor/eventssystem/PhaseChangeEvent.h"
#include "episodes/thalvor/player/PlayerControl.h"
#include "framework/app/TimeManager.h"
#include "tests/episodes/thalvor/support/ThalvorWorld.h"

namespace {

using namespace ThalvorTest;
using Thalvor::EventsSystem::BossAIPhaseGoalsEvent;
using Thalvor::EventsSystem::GameStatusEvent;
using Thalvor::EventsSystem::PhaseChangeEvent;
using Strings = std::vector<std::string>;

// Turns the events into short strings in one shared list, so a test can compare which came, in
// what order and with what values.
class LevelPhases : public ThalvorWorld {
protected:
    void SetUp() override {
        // The entry is already in the list when the callback runs, which then overwrites it.
        // Cutting the number to four characters turns 1.000000 into 1.00.
        Hear<PhaseChangeEvent>("", [this](PhaseChangeEvent& e) {
            heard.back() = "Phase " + std::to_string(e.currentPhase) + " at " + std::to_string(e.currentPhaseSpeed).substr(0, 4);
        });
        // Flags appear only when set: a score of 100 with both gives "Status 100 over won",
        // followed by the event's message.
        Hear<GameStatusEvent>("", [this](GameStatusEvent& e) {
            heard.back() = "Status " + std::to_string(e.currentScore) + (e.gameOver ? " over" : "") + (e.gameWon ? " won" : "") + e.message;
        });
    }
    // The key goes down before the first step. The second step brings a reaction that comes one
    // frame later into the same call.
    void ReleaseP() {
        world.GetSubsystem<Engine::InputSystem>().Frame().AddKeyDown(Engine::KeyCode::P);
        world.Step();
        world.Step();
    }
    // Scaling this clock to zero stops the level's time while the world goes on stepping, which
    // the tests use to tell the two apart.
    Engine::GlobalClock* LevelClock() {
        return app->TimeManager()->GetClockController<Common::Time::VelmoraClockController>().LevelClock();
    }
    Engine::SceneRenderSettings& Fog() { return world.GetSubsystem<Engine::RenderSettings>().For(*levelScene); }
};

TEST_F(LevelPhases, PlayBeginningEntersPhaseOneAndEachPhaseEasesItsSpeedInOverTwoSecondsOfTheLevelClock) {
    ASSERT_TRUE(ReachThalvor());
    // The whole list is compared, so an extra phase or status event on the way into play would
    // fail as well.
    EXPECT_EQ(heard, Strings{"Phase 1 at 1.00"}) << "announced with the speed before the easing";
    EXPECT_EQ(level.player->GetComponent<Thalvor::Player::PlayerControl>()->TK_LevelControl_Ref.Get(), &Controller());
    ASSERT_TRUE(RunLevelSeconds(2.1));
    EXPECT_FLOAT_EQ(Controller().currentPhaseSpeed, 2.0f);

    // A phase of speed 3: the first pass changes nothing, then the pull grows with the time run, and
    // the factor lands on the target exactly once two seconds have run.
    Controller().phaseTwoSpeed = 3.0f;
    Controller().changePhase(2);
    // The call itself moves nothing; the easing acts from the following steps on.
    EXPECT_FLOAT_EQ(Controller().currentPhaseSpeed, 2.0f);
    std::vector<float> speeds;
    // 110 frames are about 1.83 s, which stops short of the end so that the curve can be looked at
    // before it lands.
    for (int frame = 0; frame < 110; ++frame) {
        world.Step();
        speeds.push_back(Controller().currentPhaseSpeed);
    }
    // The speed may never fall back on its way up from 2 to 3.
    EXPECT_TRUE(std::is_sorted(speeds.begin(), speeds.end()));
    EXPECT_GT(speeds[0], 2.0f);
    EXPECT_LT(speeds[0] - 2.0f, speeds[1] - speeds[0]) << "the second step pulls harder than the first";
    EXPECT_LT(speeds[30], 3.0f);
    // Twelve more frames make 122 in all, about 2.03 s, just past the end of the easing.
    RunSeconds(12.0 / 60.0);
    EXPECT_FLOAT_EQ(Controller().currentPhaseSpeed, 3.0f);
}

TEST_F(LevelPhases, WithTheLevelClockStoppedTheEasingNeitherMovesNorEnds) {
    ASSERT_TRUE(ReachThalvor());
    // Long enough for the easing of phase 1 to finish, so that it cannot be mistaken for movement
    // after the clock stops.
    ASSERT_TRUE(RunLevelSeconds(3.0));
    LevelClock()->SetLocalTimeScale(0.0f);
    Controller().changePhase(3);
    const float before = Controller().currentPhaseSpeed;
    RunSeconds(5.0);
    EXPECT_FLOAT_EQ(Controller().currentPhaseSpeed, before);
    LevelClock()->SetLocalTimeScale(1.0f);
    // Five seconds of stopped clock count for nothing: the full two seconds still have to run
    // after the restart.
    ASSERT_TRUE(RunLevelSeconds(2.1));
    EXPECT_FLOAT_EQ(Controller().currentPhaseSpeed, Controller().phaseThreeSpeed);
}

TEST_F(LevelPhases, TheBossGoalsAdvanceThePhasesAndOtherGoalsAreIgnored) {
    ASSERT_TRUE(ReachThalvor());
    ASSERT_TRUE(RunLevelSeconds(2.1));
    heard.clear();
    // Goals on either side of the valid ones must bring neither an event nor a change of phase.
    for (int goal : {0, 5, -1}) EventsJunction::instance(world).Raise(BossAIPhaseGoalsEvent(goal));
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(Controller().phase, 1);
    EventsJunction::instance(world).Raise(BossAIPhaseGoalsEvent(1));
    ASSERT_TRUE(RunLevelSeconds(2.1));
    EventsJunction::instance(world).Raise(BossAIPhaseGoalsEvent(2));
    // Phase 3 is announced with 2.00 because the event carries the speed reached in phase 2, not
    // the 1.2 it is about to ease to.
    EXPECT_EQ(heard, (Strings{"Phase 2 at 2.00", "Phase 3 at 2.00"}));
    EXPECT_EQ(Controller().phase, 3);
    EXPECT_EQ(Builder().phase, 3);
    ASSERT_TRUE(RunLevelSeconds(2.1));
    EXPECT_FLOAT_EQ(Controller().currentPhaseSpeed, 1.2f);
}

TEST_F(LevelPhases, PhaseFourReportsTheGameWonAfterItsAnnouncementAndKeepsTheSpeed) {
    ASSERT_TRUE(ReachThalvor());
    ASSERT_TRUE(RunLevelSeconds(2.1));
    heard.clear();
    Controller().PhaseThreeCompleted();
    // Both events have come by the time the call returns, and their order in the list is part of
    // the check.
    EXPECT_EQ(heard, (Strings{"Phase 4 at 2.00", "Status 100 over won"}));
    ASSERT_TRUE(RunLevelSeconds(2.1));
    EXPECT_FLOAT_EQ(Controller().currentPhaseSpeed, 2.0f) << "phase 4 has no speed of its own";
    // Beyond the phases: announced, nothing else changes.
    const Engine::Color fogTarget = Controller().currentFogColor;
    Controller().changePhase(5);
    EXPECT_EQ(heard.back(), "Phase 5 at 2.00");
    EXPECT_EQ(Controller().currentFogColor, fogTarget);
}

TEST_F(LevelPhases, TheEndGameTriggersPhaseFourReachesTheTrackButNotTheController) {
    ASSERT_TRUE(ReachThalvor());
    // Raised directly, without going through the controller. The track listens to this event and
    // follows it, while the controller keeps its own phase.
    PhaseChangeEvent end(4, 3.0f);
    EventsJunction::instance(world).Raise(end);
    EXPECT_EQ(Builder().phase, 4);
    EXPECT_EQ(Controller().phase, 1);
}

TEST_F(LevelPhases, TheFogAndTheBackgroundFadeTowardsThePhasesOnTheLevelClock) {
    ASSERT_TRUE(ReachThalvor());
    Controller().phaseTwoFogColor = {1.0f, 0.0f, 0.0f, 1.0f};
    Controller().phaseTwoFogDensity = 0.05f;
    Fog().fogColor = {0.0f, 0.0f, 0.0f, 1.0f};
    Fog().fogDensity = 0.0f;
    Controller().changePhase(2);
    world.Step();
    const float delta = static_cast<float>(LevelTimeline().DeltaTime());
    // From black to red the way is 1, so after one step the red value equals the step's time. The
    // density covers the same share of its way to 0.05.
    EXPECT_NEAR(Fog().fogColor.r, delta, 1e-6f) << "one frame's share of the way";
    EXPECT_NEAR(Fog().fogDensity, 0.05f * delta, 1e-7f);
    EXPECT_EQ(Engine::Camera::Main()->backgroundColor, Fog().fogColor);
    RunSeconds(10.0);
    // Each step closes a share of what is left, so the fade nears its target without a fixed end;
    // hence the bounds in place of an exact value.
    EXPECT_GT(Fog().fogColor.r, 0.99f);
    EXPECT_NEAR(Fog().fogDensity, 0.05f, 1e-3f);
    // Stopped with the level clock.
    LevelClock()->SetLocalTimeScale(0.0f);
    // Gives the fade a new target while the clock stands, since at the old one it would hardly
    // move anyway.
    Controller().changePhase(1);
    const Engine::Color held = Fog().fogColor;
    RunSeconds(1.0);
    EXPECT_EQ(Fog().fogColor, held);
}

TEST_F(LevelPhases, ThePhaseKeyOnlySkipsAheadInADevelopmentBuild) {
    ASSERT_TRUE(ReachThalvor());
    ASSERT_TRUE(RunLevelSeconds(2.1));
    heard.clear();
    ReleaseP();
    EXPECT_EQ(Controller().phase, 1) << "the build players get ignores the key";
    EXPECT_TRUE(heard.empty());
    // The same key press is repeated with nothing but this flag changed, so the flag alone
    // accounts for the difference.
    world.GetApplication().developmentBuild = true;
    ReleaseP();
    EXPECT_EQ(Controller().phase, 2);
    EXPECT_EQ(heard, Strings{"Phase 2 at 2.00"});
    EXPECT_TRUE(Engine::Log::Contains("Phase 2"));
}

}  // namespace
