// The turret level's timed behaviour with the level's clock at half speed and stopped: the arm
// cannons' fire rate, stops and Sonic effect, the end of play, the play-time clock, the enemies'
// shots, shields, damage events and laser blinks, the wall cannon, the turret, the trigger switch
// and the flocks' spawn delay wait on the episode's timeline; a released Sonic's recharge, the
// drones' telegraph and regeneration and the lone shooter's reset count on the engine's clock and do
// not.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "episodes/halvek/DroneSwarmManager.h"
#include "episodes/halvek/EnemyGazeHandler.h"
#include "episodes/halvek/GroupConfiguration.h"
#include "episodes/halvek/SwarmController.h"
#include "episodes/halvek/EnemyHealth.h"
#include "episodes/halvek/HalvekEnemy.h"
#include "episodes/halvek/HalvekEnemyProjectile.h"
#include "episodes/halvek/LaserCollisionCheck.h"
#include "episodes/halvek/ShotController.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "episodes/halvek/HalvekEnemyCannon.h"
#include "episodes/halvek/HalvekTurretController.h"
#include "episodes/halvek/PlayAnimator4.h"
#include "episodes/halvek/WeaponType.h"
#include "episodes/halvek/content/TurretContent.h"
#include "framework/blocks/Pool.h"
#include "tests/common/support/LevelClockCase.h"
#include "tests/episodes/halvek/support/DroneWorld.h"

namespace {

using namespace HalvekTest;
using CommonTest::ClockSetting;
using CommonTest::ExpectTimedAt;
using CommonTest::Follows;
using Engine::Vector3;

class TurretClock : public DroneWorld {
public:
    using DroneWorld::adjust;
    using DroneWorld::adjustDrone;
    using DroneWorld::Body;
    using DroneWorld::Click;
    using DroneWorld::Game;
    using DroneWorld::Director;
    using DroneWorld::Health;
    using DroneWorld::Hub;
    using DroneWorld::level;
    using DroneWorld::PassTheReticlesFirstStop;
    using DroneWorld::Player;
    using DroneWorld::Press;
    using DroneWorld::Release;
    using DroneWorld::Right;
    using DroneWorld::Score;
    using DroneWorld::Shooter;
    using DroneWorld::SpawnDrone;
    using DroneWorld::SwipeRight;
    using DroneWorld::tuning;
    using DroneWorld::world;

    void Timed(const ClockSetting& s, Follows follows, double seconds, const std::function<void()>& start,
               const std::function<bool()>& done, double tolerance = 0.05) {
        ExpectTimedAt(world, s, follows, seconds, start, done, tolerance);
    }
    // True once `pool` has handed out another member since the last call.
    static std::function<bool()> NextTakenFrom(QuorvexVR::Application::Pools::Pool& pool) {
        return [&pool, out = pool.SpawnedCount()]() mutable {
            const std::size_t now = pool.SpawnedCount();
            const bool taken = now > out;
            out = now;
            return taken;
        };
    }
    Vector3 Head() const { return level.head->GetTransform().Find("HeadCollider")->Position(); }
    Halvek::HalvekEnemyProjectile& Fire(const Vector3& from, const Vector3& to) {
        Engine::GameObject* shot = Hub().EnemyProjectilePool->Spawn(from, Engine::Quat::LookRotation(to - from));
        return *shot->GetComponent<Halvek::HalvekEnemyProjectile>();
    }
    // A laser volume round `at` that blinks its own collider.
    Halvek::LaserCollisionCheck& Laser(const Vector3& at) {
        Engine::GameObject& beam = level.gameplay->GetScene().CreateGameObject("Boss Laser");
        beam.GetTransform().SetPosition(at);
        beam.AddComponent<Engine::Rigidbody>().SetIsKinematic(true);
        auto& box = beam.AddComponent<Engine::BoxCollider>();
        box.SetSize(Vector3(0.6f, 0.6f, 6.0f));
        box.SetIsTrigger(true);
        auto& laser = beam.AddComponent<Halvek::LaserCollisionCheck>();
        laser.timeline.Reset(Hub().GetTimeline());
        laser.hideOnShieldHit = {Engine::Ref<Engine::GameObject>(&beam)};
        return laser;
    }
};

using Case = CommonTest::ClockCase<TurretClock>;

const Case Cases[] = {
    {"BeamFireRate",
     [](TurretClock& t, const ClockSetting& s) {
         auto next = TurretClock::NextTakenFrom(*t.Hub().PlayerBeamPlayerProjectilePool);
         t.Press();
         ASSERT_TRUE(t.world.RunUntil(next, 5));
         // The fire rate on the timeline, then the frame the routine steps on.
         t.Timed(s, Follows::LevelClock, t.Right().CurrentWeapon()->fireRate + 1.0 / 60.0, [] {}, next);
     }},
    {"ReleasedSonicRecharge",
     [](TurretClock& t, const ClockSetting& s) {
         t.SwipeRight();
         ASSERT_TRUE(t.Right().Holds(Halvek::WeaponType::Sonic));
         auto next = TurretClock::NextTakenFrom(*t.Hub().PlayerWhiteNoisePlayerProjectilePool);
         t.Press();
         ASSERT_TRUE(next());
         // A delayed call on the engine's time makes it ready one fire rate after the release; the
         // release and the press take three frames of it.
         t.Timed(s, Follows::OtherClock, t.Right().CurrentWeapon()->fireRate - 3.0 / 60.0, [&] {
             t.Release();
             t.Press();
         }, next, 0.06);
     }},
    {"IdleStop",
     [](TurretClock& t, const ClockSetting& s) {
         t.Right().StartFiring();
         t.Right().TimedStopFiring(Halvek::HalvekWeapon::State::Dwell);
         t.Timed(s, Follows::LevelClock, t.Right().StopFiringTimer, [&] { t.Right().TimedStopFiring(Halvek::HalvekWeapon::State::Idle); },
                 [&] { return !t.Right().IsFiring(); });
     }},
    {"GazeBurst",
     [](TurretClock& t, const ClockSetting& s) {
         Engine::GameObject& target = t.level.gameplay->GetScene().CreateGameObject("Gaze Target");
         target.AddComponent<Halvek::EnemyGazeHandler>();
         ASSERT_TRUE(t.PassTheReticlesFirstStop());
         t.Timed(s, Follows::LevelClock, 2.25, [&] { ASSERT_TRUE(TurretClock::Click(&target)); }, [&] { return !t.Right().IsFiring(); });
     }},
    {"EndOfPlay",
     [](TurretClock& t, const ClockSetting& s) {
         ASSERT_TRUE(t.world.RunUntil([&] { return t.Hub().GameIsOver; }, 600));
         t.Timed(s, Follows::LevelClock, 2.0, [] {}, [&] { return t.Game().CalledGameQuit(); });
     },
     [](TurretClock& t) { t.tuning.scriptSeconds = 1.0f; }},
    {"PlayTimeClock",
     [](TurretClock& t, const ClockSetting& s) {
         const int from = t.Score().currentTimeInSeconds;
         t.Timed(s, Follows::LevelClock, 2.0, [] {}, [&] { return t.Score().currentTimeInSeconds >= from + 2; }, 0.6);
     }},
    {"EnemyShotVolume",
     [](TurretClock& t, const ClockSetting& s) {
         Halvek::HalvekEnemyProjectile* shot = nullptr;
         t.Timed(s, Follows::LevelClock, 0.1, [&] { shot = &t.Fire(t.Head() + Vector3(0.0f, 0.0f, 6.0f), t.Head()); },
                 [&] { return shot->colliderActivate->Enabled(); }, 0.04);
     }},
    {"EnemyShotLife",
     [](TurretClock& t, const ClockSetting& s) {
         Halvek::HalvekEnemyProjectile* shot = nullptr;
         // Aimed past the head into the open, it goes back to its pool when its life is out.
         const Vector3 from = t.Head() + Vector3(0.4f, 0.0f, 3.0f);
         t.Timed(s, Follows::LevelClock, 8.0, [&] { shot = &t.Fire(from, from + Vector3(0.0f, 0.0f, -6.0f)); },
                 [&] { return !shot->GetGameObject().ActiveSelf(); }, 0.06);
     }},
    {"DroneTelegraph",
     [](TurretClock& t, const ClockSetting& s) {
         Engine::GameObject& drone = t.SpawnDrone(Vector3(2.0f, 2.0f, 4.0f));
         t.world.Step();
         auto next = TurretClock::NextTakenFrom(*t.Hub().EnemyProjectilePool);
         t.Timed(s, Follows::OtherClock, TurretClock::Shooter(drone).telegraphTime, [&] { TurretClock::Shooter(drone).ForceAttack(); },
                 next, 0.04);
     }},
    {"DroneRegeneration",
     [](TurretClock& t, const ClockSetting& s) {
         Engine::GameObject& drone = t.SpawnDrone(Vector3(0.0f, 2.0f, 9.0f));
         t.world.Step();
         t.Timed(s, Follows::OtherClock, 2.0, [&] { TurretClock::Health(drone).takeDamage(50); },
                 [&] { return !TurretClock::Shooter(drone).HasRegenerated() && TurretClock::Health(drone).currentHealth == 50; }, 0.06);
     },
     [](TurretClock& t) {
         t.adjustDrone = [](Engine::GameObject& drone) { TurretClock::Shooter(drone).regenerationTime = 2.0f; };
     }},
    {"DroneShieldWait",
     [](TurretClock& t, const ClockSetting& s) {
         Engine::GameObject* drone = nullptr;
         t.Timed(s, Follows::LevelClock, 1.0, [&] { drone = &t.SpawnDrone(Vector3(0.0f, 2.0f, 9.0f)); },
                 [&] { return TurretClock::Shooter(*drone).shieldOn; }, 0.06);
     },
     [](TurretClock& t) {
         t.adjustDrone = [](Engine::GameObject& drone) {
             Halvek::HalvekEnemy& shooter = TurretClock::Shooter(drone);
             shooter.shieldWaitBegin = 1.0f;
             shooter.shieldDuration = 2.0f;
             Engine::GameObject& shield = TurretClock::Body(drone).CreateChild("Drone Shield");
             shield.SetActive(false);
             shooter.shieldObject.Reset(&shield);
         };
     }},
    {"LoneShooterReset",
     [](TurretClock& t, const ClockSetting& s) {
         // The director waits on the timeline for its shot cycles, but the mark that keeps a lone
         // shooter from attacking twice running is cleared five seconds later on the engine's clock.
         const Engine::Transform& head = t.world.MainCamera()->GetTransform();
         t.SpawnDrone(head.Position() + head.Forward() * 3.0f);
         t.Director().EnableDroneShooting(true);
         ASSERT_TRUE(t.world.RunUntil([&] { return t.Director().canResetShooter; }, 60 * 4));
         t.Timed(s, Follows::OtherClock, 5.0, [] {}, [&] { return !t.Director().canResetShooter; }, 0.06);
     }},
    {"SonicEffectReturn",
     [](TurretClock& t, const ClockSetting& s) {
         t.SwipeRight();
         auto& effects = *t.Hub().WhiteNoiseFXPool;
         // The shot's effect goes back to its pool a second of the timeline later; the release
         // takes two frames of it.
         t.Timed(s, Follows::LevelClock, 1.0 - 2.0 / 60.0, [&] {
             t.Press();
             ASSERT_EQ(effects.SpawnedCount(), 1u);
             t.Release();
         }, [&] { return effects.SpawnedCount() == 0; }, 0.05);
     }},
    {"DamageEventGap",
     [](TurretClock& t, const ClockSetting& s) {
         Engine::GameObject& drone = t.SpawnDrone(Vector3(0.0f, 2.0f, 9.0f));
         t.world.Step();
         Halvek::EnemyHealth& health = TurretClock::Health(drone);
         health.eventWaitBetween = 1.0f;
         int events = 0;
         health.damageEvent.AddListener([&] { ++events; });
         t.Timed(s, Follows::LevelClock, health.eventWaitBetween, [&] { health.takeDamage(1); }, [&] { return events > 0; }, 0.04);
     }},
    {"WallCannonOpens",
     [](TurretClock& t, const ClockSetting& s) {
         Halvek::HalvekEnemyCannon* cannon = nullptr;
         t.Timed(s, Follows::LevelClock, 2.0, [&] {
             Engine::GameObject& holder = t.level.gameplay->GetScene().CreateGameObject("Fixed Enemies");
             cannon = &Halvek::Content::TurretContent::WallCannon(holder, t.Head() + Vector3(1.0f, 0.0f, 6.0f), t.Head(), false);
         }, [&] { return cannon->anim->GetBool("cannonOpen"); }, 0.06);
     }},
    {"TurretDecision",
     [](TurretClock& t, const ClockSetting& s) {
         Halvek::Content::TurretTiming timing;
         timing.initDelay = 1.0f;
         timing.fireInterval = 1.0f;
         timing.pauseTime = 1.0f;
         Engine::GameObject& holder = t.level.gameplay->GetScene().CreateGameObject("Fixed Enemies");
         Halvek::HalvekTurretController& turret =
             Halvek::Content::TurretContent::Turret(holder, t.Head() + Vector3(0.0f, 1.0f, 8.0f), t.Head(), false, timing);
         int decisions = 0;
         turret.fireEvent.AddListener([&] { ++decisions; });
         t.world.Step();
         // Its start delay, then its interval, both on the timeline.
         t.Timed(s, Follows::LevelClock, 2.0, [&] { turret.ActivateTurret(true); }, [&] { return decisions > 0; }, 0.06);
     }},
    {"TriggerSwitchThreshold",
     [](TurretClock& t, const ClockSetting& s) {
         auto controller = std::make_shared<Engine::AnimatorController>("Rig");
         controller->AddTrigger("open");
         controller->AddState("Idle");
         Engine::GameObject& rig = t.level.gameplay->GetScene().CreateGameObject("Rig");
         rig.AddComponent<Engine::Animator>(controller);
         Engine::GameObject& holder = t.level.gameplay->GetScene().CreateGameObject("Switch");
         holder.SetActive(false);
         auto& trigger = holder.AddComponent<Halvek::PlayAnimator4>();
         trigger.animObject = {Engine::Ref<Engine::GameObject>(&rig)};
         trigger.triggera = "open";
         // The trigger is held for its threshold on the timeline, then the switch closes.
         t.Timed(s, Follows::LevelClock, trigger.threshold, [&] { holder.SetActive(true); }, [&] { return !holder.ActiveSelf(); }, 0.06);
     }},
    {"SwarmSpawnDelay",
     [](TurretClock& t, const ClockSetting& s) {
         Engine::Scene& scene = t.level.gameplay->GetScene();
         Engine::GameObject& target = scene.CreateGameObject("Flock Target");
         target.GetTransform().SetPosition({0.0f, 3.0f, 8.0f});
         auto& body = target.AddComponent<Engine::Rigidbody>();
         body.SetUseGravity(false);
         body.SetIsKinematic(true);
         Engine::GameObject& spawnPoint = scene.CreateGameObject("Flock Spawn");
         spawnPoint.GetTransform().SetPosition({0.0f, 3.0f, 13.0f});
         Halvek::DroneSwarmManager& swarm = *Halvek::DroneSwarmManager::Instance();
         auto group = std::make_shared<Halvek::GroupConfiguration>();
         group->GroupID = "Delayed";
         group->InitState = Halvek::FlockState::FollowFlock;
         group->Target.Reset(&target);
         group->SpawnPoint.Reset(&spawnPoint);
         group->InitialGroupCount = 2;
         group->SpawnDelay = 1.0f;
         group->MovementConfig = swarm.definedGroups.front()->MovementConfig;
         swarm.definedGroups.push_back(group);
         auto drones = [&] { return swarm.ActiveGroups().empty() ? 0u : swarm.ActiveGroups().front()->ActiveDrones().drones.size(); };
         // The next drone after the group's spawn delay on the timeline.
         swarm.ActivateGroup(static_cast<int>(swarm.definedGroups.size()) - 1);
         ASSERT_TRUE(t.world.RunUntil([&] { return drones() == 1u; }, 10));
         t.Timed(s, Follows::LevelClock, 1.0, [] {}, [&] { return drones() == 2u; }, 0.06);
     }},
    {"LaserDamageGap",
     [](TurretClock& t, const ClockSetting& s) {
         t.Laser(t.Head());
         ASSERT_TRUE(t.world.RunUntil([&] { return t.Player().CurrentHp <= 90; }, 10));
         // The blink's 0.3 s on the timeline, then the physics step that finds the head again.
         t.Timed(s, Follows::LevelClock, 0.3 + 0.02, [] {}, [&] { return t.Player().CurrentHp <= 80; }, 0.05);
     }},
};

// The level before may have left the level's clock slowed: the level's set-up puts it back to full
// speed.
TEST_F(TurretClock, TheLevelBeginsWithTheLevelClockAtFullSpeed) {
    CommonTest::ExpectTheLevelToResetItsClock(world, [&] { return ReachLevel(0); }, [&] { return ReachTurret(); });
}

using TurretClockCases = CommonTest::ClockCaseTest<TurretClock>;

TEST_P(TurretClockCases, FollowsItsOwnClock) {
    const auto& [c, setting] = GetParam();
    if (c.prepare) c.prepare(*this);
    ASSERT_TRUE(ReachTurret());
    c.run(*this, setting);
}

INSTANTIATE_TEST_SUITE_P(Turret, TurretClockCases, CommonTest::AtHalfSpeedAndStopped(Cases), CommonTest::ClockCaseName());

}  // namespace
