// The flying level's timed behaviour with the level's clock at half speed and stopped: every timer of
// this episode reads the level's timelines (the streak's windows, the play timer, the boost, the
// hits' slow-down, the beam's burn and stun, the enemies' death wait, escape time and gun bursts, the
// spawn cycle's waits), so a slowed clock stretches each and a stopped one holds it.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <tuple>

#include "engine/timecontrol/Timeline.h"
#include "episodes/kestamir/HeatVision.h"
#include "episodes/kestamir/KestamirController.h"
#include "episodes/kestamir/KT_EnemyManager.h"
#include "episodes/kestamir/KT_SpawnManager.h"
#include "episodes/kestamir/KmirWaypointFollower.h"
#include "episodes/kestamir/SkarnidAttack.h"
#include "episodes/kestamir/SkarnidHealth.h"
#include "framework/blocks/Pool.h"
#include "framework/blocks/RayBasedProjectile.h"
#include "framework/blocks/ObjectHealth.h"
#include "tests/common/support/LevelClockCase.h"
#include "tests/episodes/kestamir/support/FlyingWorld.h"

namespace KestamirTest {
namespace {

using CommonTest::ClockSetting;
using CommonTest::ExpectTimedAt;
using CommonTest::Follows;
using Engine::Vector3;

class FlyingClock : public FlyingWorld {
public:
    using FlyingWorld::Hold;
    using FlyingWorld::level;
    using FlyingWorld::LevelTime;
    using FlyingWorld::Manager;
    using FlyingWorld::Press;
    using FlyingWorld::RigPosition;
    using FlyingWorld::SwipeUp;
    using FlyingWorld::tuning;
    using FlyingWorld::world;

    void Timed(const ClockSetting& s, double seconds, const std::function<void()>& start, const std::function<bool()>& done,
               double tolerance = 0.05) {
        ExpectTimedAt(world, s, Follows::LevelClock, seconds, start, done, tolerance);
    }
    Kestamir::KestamirController& Flight() const { return *level.controller; }
    // Turned round so the player hovers while looking along +z, where enemies wait without a path.
    void Hover() {
        Manager().SetCurrentForwardLevelRotation(Engine::Quat::Euler(0.0f, 180.0f, 0.0f));
        world.RunFrames(2);
    }
    Engine::GameObject& EnemyAt(const Vector3& offset) {
        Engine::GameObject* enemy = level.pool->Spawn(RigPosition() + offset, Engine::Quat::Identity());
        enemy->GetComponent<Kestamir::KmirWaypointFollower>()->SpawnAt(nullptr);
        return *enemy;
    }
};

using Case = CommonTest::ClockCase<FlyingClock>;

const Case Cases[] = {
    {"StreakStepWindow",
     [](FlyingClock& t, const ClockSetting& s) {
         t.Manager().SkarnidKilled(Kestamir::DamageType::HeatVision);
         t.Manager().SkarnidKilled(Kestamir::DamageType::HeatVision);
         t.world.Step();
         ASSERT_EQ(t.Manager().CurrentKillMultiplier(), 1);
         // The step's window runs from the step-up; the streak ends at the first end of frame past it.
         t.Timed(s, t.Manager().scoreSettings.Multipliers[1].Time, [] {}, [&] { return !t.Manager().KillStreakProcessing(); }, 0.06);
     }},
    {"PlayTimer",
     [](FlyingClock& t, const ClockSetting& s) {
         CommonTest::SetLevelClock(t.world, s.scale);
         const float from = t.Manager().gameTimer;
         t.world.RunFrames(60);
         EXPECT_NEAR(t.Manager().gameTimer - from, s.scale, 1e-3f) << "a second of the engine at the level clock's scale";
     }},
    {"Boost",
     [](FlyingClock& t, const ClockSetting& s) {
         // Its two seconds counted on the timeline's physics steps (the easing at its end takes its
         // step from the engine, but the count does not).
         t.SwipeUp();
         ASSERT_TRUE(t.Flight().Boosting());
         t.Timed(s, 2.0, [] {}, [&] { return !t.Flight().Boosting(); }, 0.08);
     }},
    {"HitSlowDown",
     [](FlyingClock& t, const ClockSetting& s) {
         auto& health = *t.level.rig->GetComponent<QuorvexVR::Application::Game::ObjectHealth>();
         t.Timed(s, 3.0, [&] { health.SetHealth(health.Health() - 5); }, [&] { return t.Flight().DamageSlowVelocity() == 0.0f; }, 0.06);
     }},
    {"BeamBurnTick",
     [](FlyingClock& t, const ClockSetting& s) {
         t.Hover();
         Kestamir::SkarnidHealth& enemy = *t.EnemyAt({0.0f, 0.0f, 60.0f}).GetComponent<Kestamir::SkarnidHealth>();
         t.Hold().headRotation = Engine::Quat::LookRotation(Vector3(0.0f, 0.0f, 1.0f));
         t.world.Step();
         const int full = enemy.Health();
         // Half a second of aim on the timeline's physics steps.
         t.Timed(s, 0.5, [&] { t.Press(); }, [&] { return enemy.Health() < full; }, 0.06);
     }},
    {"BeamStun",
     [](FlyingClock& t, const ClockSetting& s) {
         t.Hover();
         t.Press();
         ASSERT_TRUE(t.level.heatVision->Burning());
         t.Timed(s, 1.0, [&] {
             t.level.heatVision->ApplyStunToHeatVision();
             t.world.Step();
             ASSERT_TRUE(t.level.heatVision->IsStunned());
         }, [&] { return !t.level.heatVision->IsStunned(); }, 0.06);
     }},
    {"EnemyDeathWait",
     [](FlyingClock& t, const ClockSetting& s) {
         t.Hover();
         Engine::GameObject& enemy = t.EnemyAt({0.0f, 0.0f, 60.0f});
         auto& health = *enemy.GetComponent<Kestamir::SkarnidHealth>();
         t.Timed(s, 1.0, [&] { health.EnvironmentKill(); }, [&] { return !enemy.ActiveSelf(); }, 0.06);
     }},
    {"EnemyEscapeTime",
     [](FlyingClock& t, const ClockSetting& s) {
         t.Hover();
         Kestamir::KmirWaypointFollower* enemy = nullptr;
         // Its flying time counted on the timeline's physics steps.
         t.Timed(s, Kestamir::KT_EnemyManager::Instance()->TimeToEscape(),
                 [&] { enemy = t.EnemyAt({0.0f, 0.0f, 60.0f}).GetComponent<Kestamir::KmirWaypointFollower>(); },
                 [&] { return enemy->escapeTimeUp; }, 0.06);
     }},
    {"FirstWaveWait",
     [](FlyingClock& t, const ClockSetting& s) {
         Kestamir::KT_SpawnManager& spawns = *t.level.spawnManager;
         spawns.initWaitToSpawn = 1.0f;
         const int before = spawns.currentNumEnemies;
         CommonTest::SetLevelClock(t.world, s.scale);
         // A spawn cycle's first wait counts the timeline's physics steps: its wave comes after about
         // a second of the level's time, whatever the engine's time has been.
         const double start = t.LevelTime();
         spawns.BeginSpawns();
         const double took = CommonTest::SecondsUntil(t.world, [&] { return spawns.currentNumEnemies > before; }, 4.0);
         if (s.scale > 0.0f) {
             ASSERT_LT(took, 4.0);
             EXPECT_NEAR(t.LevelTime() - start, 1.0, 0.1);
         } else {
             EXPECT_TRUE(std::isinf(took));
         }
     }},
    {"WaveInterval",
     [](FlyingClock& t, const ClockSetting& s) {
         Kestamir::KT_SpawnManager& spawns = *t.level.spawnManager;
         int out = spawns.currentNumEnemies;
         auto wave = [&] {
             const bool more = spawns.currentNumEnemies > out;
             out = spawns.currentNumEnemies;
             return more;
         };
         ASSERT_TRUE(t.world.RunUntil(wave, 60 * 4));
         t.Timed(s, spawns.spawnInterval, [] {}, wave, 0.06);
     },
     [](FlyingClock& t) { t.tuning.firstWaveSeconds = 1.0f; }},
    {"GunBurst",
     [](FlyingClock& t, const ClockSetting& s) {
         t.Hover();
         Engine::GameObject& enemy = t.EnemyAt({20.0f, 0.0f, 0.0f});
         auto& attack = *enemy.GetComponentInChildren<Kestamir::SkarnidAttack>();
         ASSERT_TRUE(t.world.RunUntil([&] { return attack.Engaged(); }, 30));
         auto& gun = *attack.rayBasedProjectile;
         // The routine's first burst starts a quarter second after its first step and lasts its
         // fire time.
         t.Timed(s, 0.25 + attack.fireTime, [] {}, [&] { return !gun.IsFiringContinuously(); }, 0.06);
     }},
};

using FlyingClockCases = CommonTest::ClockCaseTest<FlyingClock>;

TEST_P(FlyingClockCases, FollowsItsOwnClock) {
    const auto& [c, setting] = GetParam();
    if (c.prepare) c.prepare(*this);
    ASSERT_TRUE(ReachKestamir());
    c.run(*this, setting);
}

INSTANTIATE_TEST_SUITE_P(Flying, FlyingClockCases, CommonTest::AtHalfSpeedAndStopped(Cases), CommonTest::ClockCaseName());

}  // namespace
}  // namespace KestamirTest
