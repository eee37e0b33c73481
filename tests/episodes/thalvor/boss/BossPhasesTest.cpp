// The boss in the running level: each phase's plan and goal, the stun, and the ends of the chase
// (the end cave's volume, the escape), driven as the game drives them: play begun from the hub, the
// player swimming down the tunnel and touching the lit weak points.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "episodes/thalvor/boss/BossEndgameTrigger.h"
#include "episodes/thalvor/eventssystem/BossAIPhaseGoalsEvent.h"
#include "episodes/thalvor/eventssystem/BossEscapeEvent.h"
#include "episodes/thalvor/eventssystem/BossStunEffectEvent.h"
#include "episodes/thalvor/eventssystem/BossTargetHitEvent.h"
#include "episodes/thalvor/eventssystem/PhaseChangeEvent.h"
#include "common/game/VelmoraScore.h"
#include "episodes/thalvor/fx/StunEffect.h"
#include "episodes/thalvor/player/PlayerBossIndicator.h"
#include "episodes/thalvor/player/ObstacleRam.h"
#include "episodes/thalvor/prototype/DeviceController.h"
#include "tests/episodes/thalvor/boss/BossWorld.h"

namespace {

using namespace ThalvorTest;
using Thalvor::EventsSystem::BossAIPhaseGoalsEvent;
using Thalvor::EventsSystem::BossEscapeEvent;
using Thalvor::EventsSystem::BossStunEffectEvent;

// Runs the built level frame by frame and checks how the boss plans its distance, counts hits, is
// stunned and ends the chase. Each test reaches the underwater level with ReachThalvor, brings the
// boss to the wanted phase by play or by changePhase, then swims until a condition holds and reads
// the boss's state. Changes to the scene go into adjust, and changes to the settings into tuning,
// before ReachThalvor is called. The completed phases reported by the boss gather in goals, in the
// order raised, so comparing the whole vector also catches a phase reported twice.
class BossPhases : public BossWorld {
protected:
    BossPhases() {
        Hear<BossAIPhaseGoalsEvent>("goal", [this](BossAIPhaseGoalsEvent& e) { goals.push_back(e.bossPhaseCompleted); });
    }
    // Swims until the boss has run out to its plan's distance.
    bool RunOut() {
        // Both sides are read again each frame, so the test follows a target that changes on the
        // way. The limit of 20 seconds is 1200 steps, and a boss already far enough out returns
        // true without a step.
        return SwimUntil([&] { return Movement().distanceToPlayer >= Movement().targetDistance; }, 20.0);
    }
    // Swims until the point is lit, then touches it.
    bool TouchWhenLit(const Thalvor::Boss::BossHitWeak& point) {
        // An unlit point has its collider disabled, so a touch made too early would meet nothing.
        // If the point stays dark for 600 steps the player is left where it is and the caller gets
        // false.
        if (!SwimUntil([&] { return Lit(point); }, 10.0)) return false;
        Touch(point);
        return true;
    }
    std::vector<int> goals;
};

TEST_F(BossPhases, PhaseOneLightsItsWeakPointsAfterEightSecondsRunsOutAndClosesInAndTwoKillsEndIt) {
    ASSERT_TRUE(ReachThalvor());
    ASSERT_EQ(AI().currentPhase, 1);
    // BossTime reads the boss's own timeline, while the limit given to SwimUntil counts steps at
    // 60 a second. The checks at 7.8 and 8.1 stand on either side of eight seconds, which leaves
    // room for the length of a frame.
    ASSERT_TRUE(SwimUntil([&] { return BossTime() > 7.8; }, 10.0));
    for (const auto& point : Points(1)) EXPECT_FALSE(Lit(*point)) << "not before eight seconds";
    EXPECT_FLOAT_EQ(Movement().targetDistance, 150.0f) << "the countdown's plan";
    ASSERT_TRUE(SwimUntil([&] { return BossTime() > 8.1; }, 1.0));
    for (const auto& point : Points(1)) EXPECT_TRUE(Lit(*point));
    EXPECT_FLOAT_EQ(Movement().targetDistance, 500.0f);
    EXPECT_FLOAT_EQ(Movement().nearSpeed, 2.5f);
    ASSERT_TRUE(RunOut());
    // From 500 towards 175 over 30 s: 10.83 units a second of the boss's clock.
    world.RunFrames(5);
    // The start is sampled a few frames into the approach, so the measurement doesn't depend on
    // the exact frame in which closing in began.
    const float from = Movement().targetDistance;
    const double at = BossTime();
    ASSERT_TRUE(SwimUntil([&] { return BossTime() >= at + 3.0; }, 4.0));
    // The last frame overshoots the three seconds a little, so the expected change uses the time
    // that really passed. For exactly 3.0 seconds it is 325 / 30 * 3 = 32.5 units.
    EXPECT_NEAR(from - Movement().targetDistance, (500.0f - 175.0f) / 30.0f * static_cast<float>(BossTime() - at), 0.5f);

    Touch(*Points(1)[0]);
    // The count is read while phase one still runs, because completing the phase sets it back to
    // zero, as the end of this test checks.
    EXPECT_EQ(AI().numberOfHitsOnBoss, 1);
    EXPECT_FLOAT_EQ(Movement().targetDistance, 500.0f) << "a kill sends the boss back out";
    ASSERT_TRUE(RunOut());
    Touch(*Points(1)[1]);
    // Two kills meet the goal, but the report is held back until the boss has run out again. The
    // phase therefore can't be expected to change in the frames of the touch itself.
    EXPECT_TRUE(goals.empty()) << "the second kill's run out comes first";
    ASSERT_TRUE(SwimUntil([&] { return !goals.empty(); }, 20.0));
    EXPECT_EQ(goals, std::vector<int>{1});
    EXPECT_EQ(Controller().phase, 2);
    EXPECT_EQ(AI().currentPhase, 2);
    EXPECT_EQ(AI().numberOfHitsOnBoss, 0) << "the count starts again";
}

// The phase must end on reaching or passing its goal. A comparison for exactly two hits would
// never hold here, since the count goes from 0 to 3 between two updates of the boss.
TEST_F(BossPhases, KillsPastTheCountInOneFrameStillEndTheFirstPhase) {
    // A scene with a third weak point in the first phase.
    adjust = [](ThalvorScene::Level& l) { l.bossParts.spots->phaseOneWeakSpots.emplace_back(l.bossParts.weakPoints[2][0]); };
    ASSERT_TRUE(ReachThalvor());
    ASSERT_TRUE(SwimUntil([&] { return Lit(*Points(1)[0]); }, 10.0));
    ASSERT_TRUE(RunOut());
    world.RunFrames(2);
    // Hit is called directly because Touch steps the world twice for each point, which would let
    // the boss see the count at two. The third point is the phase three one that adjust added to
    // the first phase's list.
    for (const auto& point : {Points(1)[0], Points(1)[1], Points(3)[0]}) point->Hit();
    EXPECT_EQ(AI().numberOfHitsOnBoss, 3);
    ASSERT_TRUE(SwimUntil([&] { return !goals.empty(); }, 20.0)) << "three kills pass the goal of two";
    EXPECT_EQ(goals, std::vector<int>{1});
    EXPECT_EQ(Controller().phase, 2);
}

TEST_F(BossPhases, PhaseTwoWaitsForAWideCaveThenSwimsBackwardsClosesInAndThreeEyesEndIt) {
    // The counting controller has to be in place while the level is being set up, so that the
    // closing of the eyes in the first step of phase two is already counted.
    adjust = [this](ThalvorScene::Level& l) { CountTriggers(l); };
    ASSERT_TRUE(ReachThalvor());
    Controller().changePhase(2);
    world.Step();
    EXPECT_FLOAT_EQ(Movement().targetDistance, 500.0f);
    EXPECT_EQ(Triggered("eyesClose"), 1) << "the first step closes the eyes";
    // In a wide cave it turns to face the player.
    const std::string warning = "Distance: ";
    // How soon a wide cave comes depends on the tunnel, so the wait may last up to 120 seconds, or
    // 7200 steps.
    ASSERT_TRUE(SwimUntil([&] { return level.boss->GetComponent<Thalvor::Boss::BossAnimationControl>()->isBackwards; }, 120.0));
    EXPECT_EQ(Follower().currentWaypoint->moduleType, Thalvor::Environment::ModuleType::Wide);
    std::vector<std::string> warnings;
    for (const std::string& line : Engine::Log::Lines(Engine::LogLevel::Warning))
        if (line.find(warning) != std::string::npos) warnings.push_back(line);
    // Exactly one such line shows that the turn was decided once and not again in each frame of
    // the wide cave. The size is asserted because the next line reads the first element.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(", CurrentModule: Wide, Safe? "), std::string::npos) << warnings[0];
    EXPECT_TRUE(level.boss->GetComponent<Thalvor::Boss::BossAnimationControl>()->isBackwards);
    // The approach: from 500 towards 100 at 20 units a second of frame time.
    world.RunFrames(3);
    const float from = Movement().targetDistance;
    world.RunFrames(120);
    // 120 frames are two seconds at 60 a second, and 2 * 20 gives 40 units.
    EXPECT_NEAR(from - Movement().targetDistance, 40.0f, 0.5f);
    EXPECT_GE(Triggered("fireRocketFish"), 1) << "the first volley goes at once";

    for (int eye = 0; eye < 3; ++eye) {
        ASSERT_TRUE(TouchWhenLit(*Points(2)[static_cast<std::size_t>(eye)])) << eye;
        // The third eye completes the phase, so the count and the retreat are checked only after
        // the first two. The run out between eyes lets the boss finish its retreat before the next
        // eye is awaited.
        if (eye < 2) {
            EXPECT_EQ(AI().numberOfHitsOnBoss, eye + 1);
            EXPECT_FLOAT_EQ(Movement().targetDistance, 500.0f) << "the boss retreats after an eye";
            ASSERT_TRUE(RunOut()) << eye;
        }
    }
    world.Step();
    EXPECT_EQ(goals, std::vector<int>{2});
    EXPECT_EQ(Controller().phase, 3);
    // Ending phase two multiplies the starting speed of 2.5 by 1.5, which gives 3.75.
    EXPECT_FLOAT_EQ(Movement().nearSpeed, 2.5f * 1.5f) << "it flees faster";
    // Facing the player, it reacts to each eye with the backwards reaction (a trigger set in the frame
    // of another may be taken by the animator with it).
    EXPECT_GE(Triggered("backwardsHitReaction"), 2);
    EXPECT_EQ(Triggered("forwardHitReaction"), 0);
    EXPECT_EQ(Triggered("turnAwayFromPlayer"), 1);
}

TEST_F(BossPhases, PhaseThreeKeepsThreeHundredAheadInTheCavesAStunBringsItCloseAndAKillEndsTheStun) {
    ASSERT_TRUE(ReachThalvor());
    Controller().changePhase(3);
    world.Step();
    EXPECT_TRUE(level.player->GetComponentInChildren<Thalvor::Prototype::DeviceController>(true)->isOutro)
        << "taps no longer boost";
    // Unlike phase one, there is no countdown here: the points are lit after the single step that
    // follows the phase change.
    for (const auto& point : Points(3)) EXPECT_TRUE(Lit(*point));
    ASSERT_TRUE(SwimUntil([&] { return Follower().moduleType == Thalvor::Environment::ModuleType::Branching; }, 60.0));
    world.Step();
    EXPECT_FLOAT_EQ(Movement().targetDistance, 300.0f);
    EXPECT_FLOAT_EQ(Movement().nearSpeed, 2.75f);

    // The results are checked with no step in between, so the event has to act on the movement
    // while Raise is still running.
    EventsJunction::instance(world).Raise(BossStunEffectEvent(4.0f));
    EXPECT_TRUE(Movement().bossIsStunned);
    EXPECT_TRUE(Engine::Log::Contains(" BOSS STUNNED - TK_Boss_Movement"));
    EXPECT_FLOAT_EQ(Movement().targetDistance, 200.0f);
    EventsJunction::instance(world).Raise(BossStunEffectEvent(4.0f));
    // The target distance would read 200 after a second stun as well, so the number of log lines
    // is what tells an ignored stun from a restarted one.
    EXPECT_EQ(Engine::Log::Count(" BOSS STUNNED - TK_Boss_Movement"), 1u) << "a second stun during the first is ignored";
    Touch(*Points(3)[0]);
    EXPECT_FALSE(Movement().bossIsStunned) << "a kill ends the stun at once";
    EXPECT_TRUE(Engine::Log::Contains(" BOSS Done BEING STUNNED - TK_Boss_Movement"));
    // The target goes from the stun's 200 back to the 300 that the caves ask for, well before the
    // four seconds are over.
    EXPECT_FLOAT_EQ(Movement().targetDistance, 300.0f);
    EXPECT_TRUE(goals.empty()) << "the last phase reports no goal";
}

TEST_F(BossPhases, TheRamStunsTheBossForFourSecondsOfItsClockWithTheSphereRoundThePlayersHead) {
    ASSERT_TRUE(ReachThalvor());
    // The boss held where it is, so its ram volume stays where the player is put.
    Movement().SetEnabled(false);
    std::vector<float> stuns;
    Hear<BossStunEffectEvent>("stun", [&](BossStunEffectEvent& e) { stuns.push_back(e.timeStun); });
    Engine::GameObject& ram = level.bossParts.ram->GetGameObject();
    // Swum into while not dashing: nothing.
    level.player->GetTransform().SetPosition(ram.GetTransform().Position());
    world.RunFrames(2);
    EXPECT_TRUE(stuns.empty());
    // Moving 60 units off for two frames takes the player out of the volume, so the dash that
    // follows is a new entry and not a continued overlap.
    level.player->GetTransform().SetPosition(ram.GetTransform().Position() + Engine::Vector3(0.0f, 0.0f, 60.0f));
    world.RunFrames(2);
    Swim().dashing = true;
    level.player->GetTransform().SetPosition(ram.GetTransform().Position());
    world.RunFrames(2);
    // One entry in the vector means that staying inside the volume for a second frame raised no
    // further stun.
    EXPECT_EQ(stuns, std::vector<float>{4.0f});
    EXPECT_TRUE(Engine::Log::Contains("Player stuns Boss!"));
    EXPECT_TRUE(AI().bossHasBeenStunned);
    // The movement component is disabled in this test, yet its target still changes, so it has to
    // go on hearing the stun event while switched off.
    EXPECT_FLOAT_EQ(Movement().targetDistance, 200.0f);
    // The stun sphere: a copy of its template, swelling at the camera for its two seconds.
    std::vector<Thalvor::FX::StunEffect*> spheres;
    world.FindObjectsOfType(spheres);
    ASSERT_EQ(spheres.size(), 1u);
    world.Step();
    EXPECT_LT(Engine::Vector::Distance(spheres[0]->GetTransform().Position(), level.head->GetTransform().Position()), 0.5f);
    ASSERT_TRUE(RunLevelSeconds(2.2));
    spheres.clear();
    world.FindObjectsOfType(spheres);
    EXPECT_TRUE(spheres.empty()) << "the sphere goes after its two seconds";
    EXPECT_TRUE(AI().bossHasBeenStunned);
    // Together with the 2.2 seconds already run this makes 4.2, just past the stun's four. The
    // sphere and the stun thus end separately, at two and at four seconds.
    ASSERT_TRUE(RunLevelSeconds(2.0));
    EXPECT_FALSE(AI().bossHasBeenStunned) << "four seconds of the boss's clock";
    EXPECT_TRUE(Engine::Log::Contains(" BOSS Done BEING STUNNED - TK_Boss_Movement"));
}

TEST_F(BossPhases, TheEndGameVolumeStopsTheBossOnceTheBossSwimsIntoItAndNothingElseDoes) {
    std::vector<int> phases;
    // Each phase change is recorded, including the one that starts phase one. That is why the wait
    // below looks for a second entry and the loop over the announcements begins at index 1.
    Hear<Thalvor::EventsSystem::PhaseChangeEvent>("phase", [&](auto& e) { phases.push_back(e.currentPhase); });
    adjust = [this](ThalvorScene::Level& l) {
        CountTriggers(l);
        // A volume across the starting cave ahead of the boss, another behind it that only the
        // player swims through.
        for (float z : {ThalvorScene::StartDepth + 400.0f, ThalvorScene::StartDepth + 60.0f}) {
            Engine::GameObject& volume = levelScene->CreateGameObject("End Game Volume");
            volume.GetTransform().SetPosition({0.0f, 0.0f, z});
            auto& box = volume.AddComponent<Engine::BoxCollider>();
            box.SetSize({200.0f, 200.0f, 10.0f});
            // As triggers the volumes report what enters them without blocking the way, so the
            // player can swim on through the nearer one.
            box.SetIsTrigger(true);
            volume.AddComponent<Thalvor::Boss::BossEndgameTrigger>();
        }
    };
    ASSERT_TRUE(ReachThalvor());
    ASSERT_TRUE(SwimUntil([&] { return phases.size() > 1; }, 10.0));
    ASSERT_EQ(phases.front(), 1);
    // Every collider of the boss on its layer (body, tail) announces it.
    for (std::size_t i = 1; i < phases.size(); ++i) EXPECT_EQ(phases[i], 4);
    EXPECT_EQ(Controller().phase, 1) << "the level controller does not hear it";
    EXPECT_FALSE(Movement().Enabled());
    const Engine::Vector3 stopped = level.boss->GetTransform().Position();
    // Three seconds of further swimming would show a boss that still drifts. They also carry the
    // player past its own volume at 60, while it stays short of the boss's volume at 400.
    for (int frame = 0; frame < 180; ++frame) SwimStep();
    EXPECT_EQ(level.boss->GetTransform().Position(), stopped);
    EXPECT_LT(level.player->GetTransform().Position().z, ThalvorScene::StartDepth + 400.0f);
    EXPECT_GT(level.player->GetTransform().Position().z, ThalvorScene::StartDepth + 60.0f)
        << "the player swam through its own volume, which announced nothing";
    EXPECT_EQ(Triggered("cavernEnding"), 1);
    // The event is raised by hand with the same phase, 4, which the boss has already acted on. The
    // counter staying at one shows that the ending is not started twice.
    EventsJunction::instance(world).Raise(Thalvor::EventsSystem::PhaseChangeEvent(4, 3.0f));
    world.RunFrames(3);
    EXPECT_EQ(Triggered("cavernEnding"), 1) << "announced again, the phase starts nothing";
}

// One run of the escape test: the phase to be in and whether the boss may get away in it. The text
// in what becomes part of the test's name, so it has to be unique and made of letters, digits or
// underscores.
struct EscapeCase {
    const char* what;
    int phase;
    bool escapes;
};

class Escape : public BossPhases, public ::testing::WithParamInterface<EscapeCase> {};

TEST_P(Escape, ABossMoreThanTheEscapeDistanceAwayGetsAwayOnlyUpToThePhaseOfTheEyes) {
    // The player's distance indicator, which loses the level at the same distance by its own path,
    // disarmed.
    adjust = [](ThalvorScene::Level& l) { l.player->GetComponentInChildren<Thalvor::Player::PlayerBossIndicator>()->Info.Reset(); };
    // The distance is set before the level is reached and lies above the 500 units that the boss's
    // plans ask for, so ordinary running out doesn't count as an escape.
    tuning.escapeDistance = 700.0f;
    std::vector<double> escapes;
    Hear<BossEscapeEvent>("escape", [&](BossEscapeEvent&) { escapes.push_back(BossTime()); });
    ASSERT_TRUE(ReachThalvor());
    // Play already begins in phase one, so only the later phases need the jump.
    if (GetParam().phase != 1) Controller().changePhase(GetParam().phase);
    // The player turned back: the boss draws away.
    Input().Frame().headRotation = Engine::Quat::Euler(0.0f, 180.0f, 0.0f);
    // The wait aims 100 units past the limit, at 800, so that a boss in phase three is clearly
    // beyond the distance when the test finds that it did not escape.
    world.RunUntil([&] { return Movement().distanceToPlayer > AI().escapeDistance + 100.0f; }, 60 * 60);
    world.RunFrames(30);
    if (!GetParam().escapes) {
        EXPECT_TRUE(escapes.empty());
        EXPECT_FALSE(Thalvor::ThalvorGameManager::isDemoComplete.In(world));
        return;
    }
    ASSERT_FALSE(escapes.empty());
    EXPECT_TRUE(Thalvor::ThalvorGameManager::isDemoComplete.In(world)) << "the player's side ends the level lost";
    EXPECT_FALSE(Manager().GetScore<Common::Game::VelmoraScore>().Win);
    // The 30 frames run after the wait give a repeated escape the time to show itself.
    EXPECT_EQ(escapes.size(), 1u) << "once play is over the boss no longer gets away";
}

// Phases two and three stand on either side of the limit: the boss can still escape in the second
// and no longer in the third.
INSTANTIATE_TEST_SUITE_P(Phases, Escape,
                         ::testing::Values(EscapeCase{"chase", 1, true}, EscapeCase{"eyes", 2, true}, EscapeCase{"caves", 3, false}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
