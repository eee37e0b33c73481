// The underwater level's timed behaviour with the level's clock at half speed and stopped: the
// swimmer's dash, cooldown, knock-back and hit vignette, the phases' easing, the trident's rest, the
// weak points' glow, the boss's stun, the module triggers, the rocket fish, the drifting
// projectiles and the outro follow the level's timelines; the weak point's burst effect, the boost
// streak's hold, the ink over the view, the check for a safe place and the sound of a pause count
// on the engine's time and do not.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "common/time/VelmoraClockController.h"
#include "engine/audio/AudioMiddleware.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/ui/Canvas.h"
#include "episodes/thalvor/OutroTransition.h"
#include "episodes/thalvor/boss/BossAttack.h"
#include "episodes/thalvor/boss/BossProjectileControl.h"
#include "episodes/thalvor/boss/BossProjectileSpawn.h"
#include "episodes/thalvor/boss/HomingFishControl.h"
#include "episodes/thalvor/boss/HomingFishSpawner.h"
#include "episodes/thalvor/boss/InkSplashScript.h"
#include "episodes/thalvor/boss/LevelModuleBossTrigger.h"
#include "episodes/thalvor/content/BossAttackContent.h"
#include "episodes/thalvor/eventssystem/BoostPlayerEvent.h"
#include "episodes/thalvor/eventssystem/BossTargetHitEvent.h"
#include "episodes/thalvor/eventssystem/PlayerWasHitEvent.h"
#include "episodes/thalvor/fx/BoostFX.h"
#include "episodes/thalvor/player/ObstacleRam.h"
#include "episodes/thalvor/player/PlayerResetController.h"
#include "episodes/thalvor/prototype/Trident.h"
#include "framework/app/ApplicationManager.h"
#include "framework/app/TimeManager.h"
#include "framework/blocks/Pool.h"
#include "framework/blocks/PoolMember.h"
#include "tests/common/support/LevelClockCase.h"
#include "tests/episodes/thalvor/boss/AttackWorld.h"
#include "tests/episodes/thalvor/boss/BossWorld.h"

namespace {

using namespace ThalvorTest;
using CommonTest::ClockSetting;
using CommonTest::ExpectTimedAt;
using CommonTest::Follows;
using Engine::Vector3;
using Thalvor::EventsSystem::BoostPlayerEvent;

class ThalvorClock : public BossWorld {
public:
    using BossWorld::AI;
    using BossWorld::Controller;
    using BossWorld::app;
    using BossWorld::level;
    using BossWorld::levelScene;
    using BossWorld::Manager;
    using BossWorld::Points;
    using BossWorld::Swim;
    using BossWorld::Touch;
    using BossWorld::world;

    ThalvorClock() {
        Pad().connectionState = Engine::ControllerConnectionState::Connected;
        Pad().handedness = Engine::ControllerHandedness::Right;
    }
    // The boss held far above, out of a dash's way.
    void BossAside() {
        level.boss->GetComponent<Thalvor::Boss::BossMovement>()->SetEnabled(false);
        level.boss->GetTransform().SetPosition(level.player->GetTransform().Position() + Vector3(0.0f, 300.0f, 0.0f));
    }
    void Dash(float seconds) { EventsJunction::instance().Raise(BoostPlayerEvent(seconds, 2.0f, 10.0f)); }
    void Timed(const ClockSetting& s, Follows follows, double seconds, const std::function<void()>& start,
               const std::function<bool()>& done, double tolerance = 0.05) {
        ExpectTimedAt(world, s, follows, seconds, start, done, tolerance);
    }
};

using Case = CommonTest::ClockCase<ThalvorClock>;

const Case Cases[] = {
    {"DashCooldown",
     [](ThalvorClock& t, const ClockSetting& s) {
         t.BossAside();
         t.Timed(s, Follows::LevelClock, t.Swim().dashCooldown, [&] { t.Dash(5.0f); }, [&] { return t.Swim().CanDash(); });
     }},
    {"DashLength",
     [](ThalvorClock& t, const ClockSetting& s) {
         t.BossAside();
         // The dash counts the timeline's physics step times the timeline's scale: a slowed clock
         // slows it twice over.
         const double seconds = s.scale > 0.0f ? 1.0 / s.scale : 1.0;
         t.Timed(s, Follows::LevelClock, seconds, [&] { t.Dash(1.0f); }, [&] { return !t.Swim().dashing; }, 0.06);
     }},
    {"PhaseSpeedEasing",
     [](ThalvorClock& t, const ClockSetting& s) {
         t.Controller().phaseTwoSpeed = 3.0f;
         t.Timed(s, Follows::LevelClock, 2.0, [&] { t.Controller().changePhase(2); },
                 [&] { return t.Controller().currentPhaseSpeed == 3.0f; }, 0.06);
     }},
    {"BossLightsItsWeakPoints",
     [](ThalvorClock& t, const ClockSetting& s) {
         const double lit = 8.0 - t.level.boss->GetComponent<Engine::Timeline>()->Time();
         t.Timed(s, Follows::LevelClock, lit, [] {}, [&] { return t.Points(1)[0]->GetComponent<Engine::Collider>()->Enabled(); }, 0.06);
     }},
    {"BoostStreakHold",
     [](ThalvorClock& t, const ClockSetting& s) {
         t.BossAside();
         auto& streak = *t.Swim().boostFX;
         auto z = [&] { return streak.GetTransform().LocalScale().z; };
         t.Dash(3.0f);
         // Grown on the timeline, it holds its length for half the boost's time on the engine's
         // clock, and its shrinking starts from full length.
         float held = z();
         ASSERT_TRUE(t.world.RunUntil(
             [&] {
                 const bool still = z() == held && held > 0.0f;
                 held = z();
                 return still;
             },
             120));
         t.Timed(s, Follows::OtherClock, 1.5 - 1.0 / 60.0, [] {}, [&] { return z() != held; }, 0.04);
     }},
    {"KnockBack",
     [](ThalvorClock& t, const ClockSetting& s) {
         t.Timed(s, Follows::LevelClock, 0.5,
                 [] { EventsJunction::instance().Raise(Thalvor::EventsSystem::PlayerWasHitEvent(0.5f, false, 0.2f, 100.0f)); },
                 [&] { return !t.Swim().KnockedBack(); }, 0.06);
     }},
    {"HitVignette",
     [](ThalvorClock& t, const ClockSetting& s) {
         Engine::GameObject& volume = t.levelScene->CreateGameObject("Damage Volume");
         volume.SetLayer(t.world.GetLayers().NameToLayer("Damage"));
         volume.GetTransform().SetPosition(t.level.player->GetTransform().Position());
         auto& box = volume.AddComponent<Engine::BoxCollider>();
         box.SetSize(Vector3(8.0f));
         box.SetIsTrigger(true);
         ASSERT_TRUE(t.world.RunUntil([&] { return t.Swim().hitFxActive; }, 5));
         // The fish's half second, counted on the timeline (though not slowed by the engine's own
         // time scale).
         t.Timed(s, Follows::LevelClock, t.Swim().hitFXTimeT, [] {}, [&] { return !t.Swim().hitFxActive; }, 0.06);
     }},
    {"TridentRest",
     [](ThalvorClock& t, const ClockSetting& s) {
         auto& trident = *t.level.player->GetComponentInChildren<Thalvor::Prototype::Trident>();
         t.Timed(s, Follows::LevelClock, 1.0,
                 [] { EventsJunction::instance().Raise(Thalvor::EventsSystem::BossTargetHitEvent("Weak Point", Vector3(0.0f), false)); },
                 [&] { return trident.hitCollider->Enabled(); });
     }},
    {"WeakPointGlow",
     [](ThalvorClock& t, const ClockSetting& s) {
         Thalvor::Boss::BossHitWeak& point = *t.Points(1)[0];
         t.Timed(s, Follows::LevelClock, 1.0, [&] { t.level.bossParts.spots->PhaseOneWeakSpots(true); },
                 [&] { return point.thisMaterial->GetColor("_EmissionColor").r >= point.activeColor.r - 0.01f; }, 0.06);
     }},
    {"WeakPointBurst",
     [](ThalvorClock& t, const ClockSetting& s) {
         Thalvor::Boss::BossHitWeak& point = *t.Points(1)[0];
         t.level.bossParts.spots->PhaseOneWeakSpots(true);
         auto& bursts = *t.level.bossParts.burstPool;
         // Back in its pool a second of the engine's scaled time after the hit, whatever the level's
         // clock does.
         t.Timed(s, Follows::OtherClock, 1.0, [&] {
             t.Touch(point);
             ASSERT_EQ(bursts.SpawnedCount(), 1u);
         }, [&] { return bursts.SpawnedCount() == 0; }, 0.06);
     }},
    {"BossStun",
     [](ThalvorClock& t, const ClockSetting& s) {
         t.level.player->AddComponent<Thalvor::Player::ObstacleRam>();
         t.Timed(s, Follows::LevelClock, 4.0,
                 [&] {
                     t.level.player->GetComponent<Thalvor::Player::ObstacleRam>()->PlayerStunsBoss();
                     ASSERT_TRUE(t.AI().bossHasBeenStunned);
                 },
                 [&] { return !t.AI().bossHasBeenStunned; }, 0.06);
     }},
    {"ModuleTriggerHidesAgain",
     [](ThalvorClock& t, const ClockSetting& s) {
         // A track module's trigger, woken by the boss swimming in, hides what it showed once its
         // timer has run out on the level's clock.
         Engine::GameObject& module = t.levelScene->CreateGameObject("Test Module");
         module.SetActive(false);
         module.GetTransform().SetPosition(t.level.player->GetTransform().Position() + Vector3(0.0f, 0.0f, 400.0f));
         auto& trigger = Thalvor::Content::BossAttackContent::BuildModuleBossTrigger(module, Vector3(0.0f), Vector3(60.0f));
         trigger.useDisableTimer = true;
         Engine::GameObject& rocks = trigger.GetGameObject().CreateChild("Falling Rocks");
         module.SetActive(true);
         Engine::GameObject& probe = t.levelScene->CreateGameObject("Probe");
         probe.SetLayer(t.world.GetLayers().NameToLayer("Boss"));
         probe.AddComponent<Engine::Rigidbody>().SetIsKinematic(true);
         probe.AddComponent<Engine::SphereCollider>().SetRadius(2.0f);
         t.Timed(s, Follows::LevelClock, trigger.disableTimer, [&] {
             probe.GetTransform().SetPosition(trigger.GetTransform().Position());
             t.world.RunFrames(2);
             ASSERT_TRUE(rocks.ActiveSelf());
         }, [&] { return !rocks.ActiveInHierarchy(); }, 0.06);
     }},
    {"InkOverTheView",
     [](ThalvorClock& t, const ClockSetting& s) {
         auto& ink = *t.level.head->GetComponentInChildren<Thalvor::Boss::InkSplashScript>(true);
         Engine::Canvas& canvas = *ink.GetComponent<Engine::Canvas>();
         // A delayed call on the engine's time.
         t.Timed(s, Follows::OtherClock, Thalvor::Boss::InkSplashScript::InkSeconds, [&] { ink.runInk(); },
                 [&] { return !canvas.Enabled(); }, 0.06);
     }},
    {"SafePlaceCheck",
     [](ThalvorClock& t, const ClockSetting& s) {
         auto& reset = *t.level.player->GetComponentInChildren<Thalvor::Player::PlayerResetController>();
         CommonTest::SetLevelClock(t.world, s.scale);
         // A repeating call on the engine's time: with the rig moved a little every frame, each check
         // records a new place, one a second.
         int saves = 0;
         Vector3 saved = reset.lastSavedPosition;
         for (int frame = 0; frame < 60 * 3; ++frame) {
             Engine::Transform& rig = t.level.player->GetTransform();
             rig.SetPosition(rig.Position() + Vector3(0.0f, 0.0f, 0.01f));
             t.world.Step();
             if (reset.lastSavedPosition != saved) ++saves;
             saved = reset.lastSavedPosition;
         }
         EXPECT_EQ(saves, 3);
     }},
    {"PausesSound",
     [](ThalvorClock& t, const ClockSetting& s) {
         auto& audio = t.world.GetSubsystem<Engine::AudioMiddleware>();
         // Half a second of real time, as the pause's own easing takes the level's clocks down.
         t.Timed(s, Follows::OtherClock, 0.5,
                 [&] {
                     t.app->TimeManager()->GetClockController<Common::Time::VelmoraClockController>().SetGamePaused(true);
                     t.Manager().SetIsPaused(true);
                 },
                 [&] { return audio.IsPaused(); }, 0.06);
     }},
};

// The level before may have left the level's clock slowed: the level's set-up puts it back to full
// speed.
TEST_F(ThalvorClock, TheLevelBeginsWithTheLevelClockAtFullSpeed) {
    CommonTest::ExpectTheLevelToResetItsClock(world, [&] { return ReachLevel(0); }, [&] { return ReachThalvor(); });
}

using ThalvorClockCases = CommonTest::ClockCaseTest<ThalvorClock>;

TEST_P(ThalvorClockCases, FollowsItsOwnClock) {
    ASSERT_TRUE(ReachThalvor());
    const auto& [c, setting] = GetParam();
    c.run(*this, setting);
}

INSTANTIATE_TEST_SUITE_P(Underwater, ThalvorClockCases, CommonTest::AtHalfSpeedAndStopped(Cases), CommonTest::ClockCaseName());

// The boss's attacks: its rocket fish's idle and aim before each launch and their bursts, on the
// level's clock.
class AttackClock : public AttackWorld {
public:
    using AttackWorld::FishPool;
    using AttackWorld::Hub;
    using AttackWorld::SwarmValues;
    using AttackWorld::world;

    std::vector<Thalvor::Boss::HomingFishControl*> FishOut() const {
        std::vector<Thalvor::Boss::HomingFishControl*> all, out;
        FishPool().GetComponentsInChildren<Thalvor::Boss::HomingFishControl>(all, true);
        for (auto* fish : all)
            if (fish->GetGameObject().ActiveSelf()) out.push_back(fish);
        return out;
    }
};

using AttackCase = CommonTest::ClockCase<AttackClock>;

const AttackCase AttackCases[] = {
    {"RocketFishLaunch",
     [](AttackClock& t, const ClockSetting& s) {
         t.SwarmValues(1.0f, 1.0f, 0.5f);
         Thalvor::Boss::HomingFishControl* fish = nullptr;
         // A second of idling, then half a second of aim.
         ExpectTimedAt(t.world, s, Follows::LevelClock, 1.5, [&] {
             t.Hub().spawnFish(0);
             ASSERT_EQ(t.FishOut().size(), 1u);
             fish = t.FishOut().front();
         }, [&] { return fish->phase >= Thalvor::Boss::HomingFishControl::Launched; }, 0.06);
     }},
    {"FishBurstReturn",
     [](AttackClock& t, const ClockSetting& s) {
         t.SwarmValues(1.0f, 1.0f, 0.5f);
         t.Hub().spawnFish(0);
         ASSERT_EQ(t.FishOut().size(), 1u);
         Thalvor::Boss::HomingFishControl& fish = *t.FishOut().front();
         auto& bursts = *t.Hub().fishSpawner->explosionFXPool;
         // A killed fish's burst is out for its two seconds of the level's clock.
         ExpectTimedAt(t.world, s, Follows::LevelClock, Thalvor::Boss::HomingFishSpawner::EffectSeconds, [&] {
             t.Hub().fishSpawner->FishKilled(fish);
             ASSERT_EQ(bursts.SpawnedCount(), 1u);
         }, [&] { return bursts.SpawnedCount() == 0; }, 0.06);
     }},
    {"DriftingProjectileLife",
     [](AttackClock& t, const ClockSetting& s) {
         auto& spawner = *t.Hub().phaseThreeProjectileSpawners.front();
         auto& pool = *spawner.projectilePool;
         Thalvor::Boss::BossProjectileControl* drift = nullptr;
         // Its life counted down on the level's clock, then it bursts.
         ExpectTimedAt(t.world, s, Follows::LevelClock, 0.5, [&] {
             spawner.spawn();
             std::vector<Thalvor::Boss::BossProjectileControl*> all;
             pool.GetComponentsInChildren<Thalvor::Boss::BossProjectileControl>(all, true);
             for (auto* one : all)
                 if (one->GetGameObject().ActiveSelf()) drift = one;
             ASSERT_NE(drift, nullptr);
             drift->lifeTimeT = 0.5f;
         }, [&] { return drift->killed; }, 0.05);
     }},
};

using AttackClockCases = CommonTest::ClockCaseTest<AttackClock>;

TEST_P(AttackClockCases, FollowsItsOwnClock) {
    ASSERT_TRUE(ReachThalvor());
    const auto& [c, setting] = GetParam();
    c.run(*this, setting);
}

INSTANTIATE_TEST_SUITE_P(BossAttacks, AttackClockCases, CommonTest::AtHalfSpeedAndStopped(AttackCases), CommonTest::ClockCaseName());

// The outro in the level's last cave: the player swimming in is put at the finale's place after its
// wait on the level's clock.
class OutroClock : public ThalvorWorld {
public:
    using ThalvorWorld::world;

    OutroClock() {
        // The level laid straight to its last cave: the starting cave, then the end.
        adjust = [this](ThalvorScene::Level& l) {
            l.track.builder->changePhase(3);
            for (const auto& pool : l.track.connectors[2]) {
                auto* outro = pool->memberTemplate->GetGameObject().GetComponentInChildren<Thalvor::OutroTransition>(true);
                outro->transitionEvent.AddListener([this] { ++transitions; });
            }
        };
    }
    Thalvor::OutroTransition& Volume() const {
        return *Builder().currentModules.back()->GetGameObject().GetComponentInChildren<Thalvor::OutroTransition>();
    }
    void SwimIn() {
        level.player->GetComponent<Thalvor::Player::PlayerControl>()->SetEnabled(false);
        level.player->GetComponent<Engine::Rigidbody>()->SetVelocity(Vector3(0.0f));
        level.player->GetTransform().SetPosition(Volume().GetTransform().Position());
    }
    int transitions = 0;
};

using OutroCase = CommonTest::ClockCase<OutroClock>;

const OutroCase OutroCases[] = {
    {"OutroFirstWait",
     [](OutroClock& t, const ClockSetting& s) {
         t.SwimIn();
         t.world.Step();
         ASSERT_TRUE(Thalvor::ThalvorGameManager::isDemoComplete.In(t.world));
         ExpectTimedAt(t.world, s, Follows::LevelClock, 1.5 - 1.0 / 60.0, [] {}, [&] { return t.transitions > 0; }, 0.06);
     }},
};

using OutroClockCases = CommonTest::ClockCaseTest<OutroClock>;

TEST_P(OutroClockCases, FollowsItsOwnClock) {
    ASSERT_TRUE(ReachThalvor());
    const auto& [c, setting] = GetParam();
    c.run(*this, setting);
}

INSTANTIATE_TEST_SUITE_P(UnderwaterOutro, OutroClockCases, CommonTest::AtHalfSpeedAndStopped(OutroCases), CommonTest::ClockCaseName());

}  // namespace
