// The car level's timed behaviour on the test track with the level's clock at half speed and
// stopped: the kill multiplier's window, the bridge collisions' second, the enemy cars' start, the
// down force's restore and the timed events follow the level's timeline; the track timer, the ram's
// collision gap, the spin filter, the delayed events, the self-disabling objects and the respawns
// count on the engine's time and do not. The respawn volumes carry no timeline of their own, so their waits run
// on the engine's clock: leaving the play area pauses the game's clocks, and the catch below the
// ground must still put the car back for them to run again.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>

#include "engine/timecontrol/Timeline.h"
#include "episodes/corvane/CorvaneGameManager.h"
#include "episodes/corvane/TimerDisable.h"
#include "episodes/corvane/TimerEvents.h"
#include "episodes/corvane/car/CarRespawn.h"
#include "episodes/corvane/car/CarUserControl.h"
#include "episodes/corvane/car/health/CollisionDamage.h"
#include "episodes/corvane/game/EventDelay.h"
#include "tests/common/support/LevelClockCase.h"
#include "tests/episodes/corvane/support/CorvaneInGame.h"
#include "tests/episodes/corvane/support/TrackWorld.h"

namespace CorvaneTest {
namespace {

using CommonTest::ClockSetting;
using CommonTest::ExpectTimedAt;
using CommonTest::Follows;
using Engine::Vector3;

class CarClock : public TrackWorld {
public:
    using TrackWorld::Place;
    using TrackWorld::PlayerBody;
    using TrackWorld::PlayerCar;
    using TrackWorld::RunSeconds;
    using TrackWorld::track;
    using TrackWorld::tuning;
    using TrackWorld::world;

    CarClock() {
        tuning.enemies = 2;
        tuning.playerDrives = false;
        tuning.enemiesDrive = false;
        setUp = [this](Engine::Scene&) {
            track.playerDriver->SetEnabled(false);
            cruise = &track.player.root->AddComponent<Cruise>();
        };
    }
    Corvane::CorvaneGameManager& Game() const { return *track.manager; }
    void Timed(const ClockSetting& s, Follows follows, double seconds, const std::function<void()>& start,
               const std::function<bool()>& done, double tolerance = 0.05) {
        ExpectTimedAt(world, s, follows, seconds, start, done, tolerance);
    }
    void Drive(const Vector3& place, float mph) {
        cruise->SetMph(mph);
        Place(*track.player.root, place, Vector3(0, 0, 1));
    }
    bool AtRespawn() const {
        return Engine::Vector::Distance(track.player.root->GetTransform().Position(), track.respawnStart->GetTransform().Position()) < 3.0f;
    }
    // An object of the track on the level's clock, inactive until the case switches it on.
    Engine::GameObject& OnTheLevelClock(const char* name) {
        Engine::GameObject& object = track.manager->GetGameObject().GetScene().CreateGameObject(name);
        object.SetActive(false);
        object.AddComponent<Engine::Timeline>().SetGlobalClockKey("Level");
        return object;
    }

    // A timed event a second after its timer is switched on, on the timer's timeline or, told to
    // ignore it, on the engine's clock.
    void TimedEventAfterASecond(const ClockSetting& s, bool ignoreTimeline) {
        Engine::GameObject& object = OnTheLevelClock("Timer");
        auto& timer = object.AddComponent<TimerEvents>();
        timer.timeline = object.GetComponent<Engine::Timeline>();
        timer.ignoreTimeline = ignoreTimeline;
        int fired = 0;
        TimerEvents::instanceList entry;
        entry.duration = 1.0f;
        entry.thisEvent.AddListener([&] { ++fired; });
        timer.InstanceList.push_back(std::move(entry));
        Timed(s, ignoreTimeline ? Follows::OtherClock : Follows::LevelClock, 1.0, [&] { object.SetActive(true); },
              [&] { return fired > 0; });
    }

    Cruise* cruise = nullptr;
};

using Case = CommonTest::ClockCase<CarClock>;

const Case Cases[] = {
    {"MultiplierWindow",
     [](CarClock& t, const ClockSetting& s) {
         t.Timed(s, Follows::LevelClock, t.Game().multiplier2time, [&] {
             t.Game().IncrementGunKills();
             ASSERT_EQ(t.Game().Multiplier(), 2);
         }, [&] { return t.Game().Multiplier() == 1; });
     }},
    {"BridgeCollisionSecond",
     [](CarClock& t, const ClockSetting& s) {
         t.Timed(s, Follows::LevelClock, 1.0, [&] { t.Game().IncrementScoreBridgeCollision(); },
                 [&] { return t.Game().BridgeCollisions() == 1; });
     }},
    {"EnemyCarsStart",
     [](CarClock& t, const ClockSetting& s) {
         // A little over its two seconds: the first end of frame past them.
         t.Timed(s, Follows::LevelClock, 2.0 + 1.0 / 60.0, [&] { t.Game().CountDownStarted(); },
                 [&] { return t.track.enemies[0].driver->Driving(); }, 0.06);
     }},
    {"VolumeRespawn",
     [](CarClock& t, const ClockSetting& s) {
         auto* respawn = t.track.stuckVolume->GetComponent<Corvane::Car::CarRespawn>();
         t.Drive(t.track.stuckVolume->GetTransform().Position() + Vector3(0, 0, -4), 5.0f);
         ASSERT_TRUE(t.world.RunUntil([&] { return respawn->PendingRespawns() == 1; }, 30));
         // Behind the black screen's 0.3 s.
         t.Timed(s, Follows::OtherClock, 0.3, [] {}, [&] { return t.AtRespawn(); }, 0.04);
     }},
    {"ObstacleRespawn",
     [](CarClock& t, const ClockSetting& s) {
         auto* respawn = t.track.crashBlock->GetComponent<Corvane::Car::CarRespawn>();
         // Pushed into the block from just short of its near face; once the contact has begun, the
         // car goes when it has lasted its half second.
         t.Drive(t.track.crashBlock->GetTransform().Position() + Vector3(0, 0, -3.3f), 4.0f);
         ASSERT_TRUE(t.world.RunUntil([&] { return respawn->Controller() != nullptr; }, 60));
         t.Timed(s, Follows::OtherClock, respawn->waitTime, [] {}, [&] { return t.AtRespawn(); }, 0.06);
     }},
    {"TeleportGateBlack",
     [](CarClock& t, const ClockSetting& s) {
         t.Drive(t.track.teleportGate->GetTransform().Position() - Vector3(0, 0, 4.0f), 20.0f);
         ASSERT_TRUE(t.world.RunUntil([&] { return t.AtRespawn(); }, 30));
         t.cruise->metresPerSecond = 0.0f;
         // Black at once with the move, then its 0.3 s before the fade back begins.
         t.Timed(s, Follows::OtherClock, 0.3, [] {}, [&] { return t.track.blackScreen->RendererAlpha() < 1.0f; }, 0.04);
     }},
    {"CaughtBelow",
     [](CarClock& t, const ClockSetting& s) {
         t.cruise->SetEnabled(false);
         t.track.player.root->GetTransform().SetPosition(Vector3(0, -25, 0));
         ASSERT_TRUE(t.world.RunUntil([&] { return t.track.blackScreen->RendererAlpha() > 0.0f; }, 120));
         // The black screen comes in over 0.3 s, and the move comes 0.3 s after the car fell in.
         t.Timed(s, Follows::OtherClock, 0.3 - 1.0 / 60.0, [] {}, [&] { return t.AtRespawn(); }, 0.04);
     }},
    {"DownForceRestore",
     [](CarClock& t, const ClockSetting& s) {
         Corvane::Car::CarController& car = t.PlayerCar();
         const float own = car.downforce;
         // Past its two seconds on the timeline, at the first end of frame beyond them.
         t.Timed(s, Follows::LevelClock, 2.0 + 1.0 / 60.0, [&] { car.ApplyDownForceModifierProperty(static_cast<int>(own) + 50, 2); },
                 [&] { return car.downforce == own; }, 0.04);
     }},
    {"TimedEvent",
     [](CarClock& t, const ClockSetting& s) { t.TimedEventAfterASecond(s, false); }},
    {"TimedEventIgnoringTheTimeline",
     [](CarClock& t, const ClockSetting& s) { t.TimedEventAfterASecond(s, true); }},
    {"TrackTimer",
     [](CarClock& t, const ClockSetting& s) {
         ASSERT_TRUE(t.Game().TotalTrackTimerOn());
         CommonTest::SetLevelClock(t.world, s.scale);
         const float from = t.Game().TotalTrackTime();
         t.RunSeconds(1.0);
         EXPECT_NEAR(t.Game().TotalTrackTime() - from, 1.0f, 1e-3f) << "a second of the engine's frame time";
     }},
    {"RamCollisionGap",
     [](CarClock& t, const ClockSetting& s) {
         auto& ram = t.track.player.root->AddComponent<Corvane::Car::Health::CollisionDamage>();
         ram.Damage = 1;
         ram.registerCollisionDelay = 1.0f;
         ram.CorvaneGameManager = t.track.manager;
         const float ahead = t.tuning.car.bodySize.z + 0.3f;
         t.Place(*t.track.enemies[0].car.root, Vector3(0, 0, ahead), Vector3(0, 0, 1));
         t.Drive(Vector3(0, 0, 0), 6.0f);
         ASSERT_TRUE(t.world.RunUntil([&] { return !ram.RegistersCollisions(); }, 60));
         t.Timed(s, Follows::OtherClock, ram.registerCollisionDelay, [] {}, [&] { return ram.RegistersCollisions(); }, 0.04);
     }},
    {"SpinFilter",
     [](CarClock& t, const ClockSetting& s) {
         auto& driver = *t.track.player.root->GetComponent<Corvane::Car::CarUserControl>();
         auto& body = t.PlayerBody();
         t.RunSeconds(0.5);
         t.track.manager->BeginGame();
         // Slow, the filter holds the car's turning from its first check on; the checks come every
         // half second of the engine's physics steps.
         ASSERT_TRUE(t.world.RunUntil([&] { return body.AngularDrag() == driver.jitterFilterAngularDrag; }, 60));
         t.Timed(s, Follows::OtherClock, driver.speedCheckFrequency, [&] { t.cruise->metresPerSecond = 31.0f; },
                 [&] { return body.AngularDrag() == driver.OriginalAngularDrag(); }, 0.04);
     }},
    {"DelayedEvent",
     [](CarClock& t, const ClockSetting& s) {
         Engine::GameObject& object = t.OnTheLevelClock("Delay");
         object.SetActive(true);
         auto& delay = object.AddComponent<Corvane::Game::EventDelay>();
         int fired = 0;
         delay.timedEvent.AddListener([&] { ++fired; });
         t.Timed(s, Follows::OtherClock, delay.delay, [&] { delay.StartDelay(); }, [&] { return fired > 0; });
     }},
    {"SelfDisablingObject",
     [](CarClock& t, const ClockSetting& s) {
         Engine::GameObject& object = t.OnTheLevelClock("Timed");
         object.AddComponent<TimerDisable>().lifeTime = 0.5f;
         t.Timed(s, Follows::OtherClock, 0.5, [&] { object.SetActive(true); }, [&] { return !object.ActiveSelf(); }, 0.04);
     }},
};

// The level before may have left the level's clock slowed: the car level's set-up puts it back to
// full speed.
using CarLevelClock = CorvaneInGame;

TEST_F(CarLevelClock, TheLevelBeginsWithTheLevelClockAtFullSpeed) {
    CommonTest::ExpectTheLevelToResetItsClock(world, [&] { return ReachLevel(0); }, [&] { return ReachCorvane(); });
}

using CarClockCases = CommonTest::ClockCaseTest<CarClock>;

TEST_P(CarClockCases, FollowsItsOwnClock) {
    Load();
    const auto& [c, setting] = GetParam();
    c.run(*this, setting);
}

INSTANTIATE_TEST_SUITE_P(Car, CarClockCases, CommonTest::AtHalfSpeedAndStopped(Cases), CommonTest::ClockCaseName());

}  // namespace
}  // namespace CorvaneTest
