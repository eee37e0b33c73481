// The arena's timed behaviour with the level's clock at half speed and stopped: every wait, cooldown,
// window and fade of the match, the player and the enemies follows the match's own timeline, so a
// slowed clock stretches it and a stopped one holds it; the enemies' check of the player's movement
// and the grid's texture scroll run on the engine's time and do neither.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/audio/AudioMiddleware.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/timecontrol/Timeline.h"
#include "engine/ui/Image.h"
#include "episodes/orthelle/FadeAlpha.h"
#include "episodes/orthelle/GridDraw.h"
#include "episodes/orthelle/ObjectMover.h"
#include "episodes/orthelle/prototype/QXRespawn.h"
#include "episodes/orthelle/qx/Boosh.h"
#include "episodes/orthelle/qx/DemiGoddess.h"
#include "episodes/orthelle/qx/EnemyHealth.h"
#include "episodes/orthelle/qx/EnemyMove.h"
#include "episodes/orthelle/qx/PlayerHealth.h"
#include "episodes/orthelle/qx/QXEnemyManager.h"
#include "episodes/orthelle/qx/QXPauseHandler.h"
#include "episodes/orthelle/qx/SpawnManager.h"
#include "episodes/orthelle/qx/TowerHealth.h"
#include "tests/common/support/LevelClockCase.h"
#include "episodes/orthelle/qx/EnemyAttack.h"
#include "episodes/orthelle/qx/EnemyProjectile.h"
#include "framework/blocks/Pool.h"
#include "tests/episodes/orthelle/support/ArenaWorld.h"
#include "tests/episodes/orthelle/support/EnemyArena.h"
#include "tests/episodes/orthelle/support/PlayerArena.h"

namespace OrthelleTest {
namespace {

using CommonTest::ClockSetting;
using CommonTest::ExpectTimedAt;
using CommonTest::Follows;
namespace QXNs = Orthelle::QX;

// The arena with its player rig and no enemy unless a case brings one: the waves wait for ever. The
// cases below drive it from outside, through what this class opens to them.
class ArenaClock : public PlayerArena {
public:
    using PlayerArena::AimDash;
    using PlayerArena::ClickDash;
    using PlayerArena::CurrentGameManager;
    using PlayerArena::Dash;
    using PlayerArena::Head;
    using PlayerArena::Look;
    using PlayerArena::QX;
    using PlayerArena::Rig;
    using PlayerArena::StrokeUp;
    using PlayerArena::world;

    ArenaClock() {
        adjust = [](Arena& a) { a.managers->GetComponent<QXNs::SpawnManager>()->firstSpawnDelay = 1e6f; };
    }

    void Timed(const ClockSetting& setting, Follows follows, double seconds, const std::function<void()>& start,
               const std::function<bool()>& done, double tolerance = 0.05) {
        ExpectTimedAt(world, setting, follows, seconds, start, done, tolerance);
    }
    QXNs::DemiGoddess& Form() const { return *QXNs::DemiGoddess::Instance(); }
    QXNs::Boosh& Blast() const { return *QXNs::Boosh::Instance(); }
    void EarnTheForm() {
        for (int i = 0; i < QX().killsNeededForDemiGoddess; ++i) QX().FillDemiGoddessMeter();
    }
    bool BecomeGoddess() {
        EarnTheForm();
        return world.RunUntil([&] { return QX().CurrentForm() == Orthelle::PlayerForm::goddess && !Form().IsTransforming(); }, 60 * 4);
    }
    // An object of the arena on the level's clock, inactive until the case switches it on.
    Engine::GameObject& OnTheLevelClock(const char* name) {
        Engine::GameObject& object = levelScene->CreateGameObject(name);
        object.SetActive(false);
        object.AddComponent<Engine::Timeline>().SetGlobalClockKey("Level");
        object.AddComponent<Engine::MeshRenderer>().SetSharedMaterial(std::make_shared<Engine::Material>(name));
        return object;
    }
    QXNs::EnemyMove& Enemy(const Engine::Vector3& at) { return *SpawnEnemy(at).GetComponent<QXNs::EnemyMove>(); }
};

using Case = CommonTest::ClockCase<ArenaClock>;

const Case Cases[] = {
    {"DashStraightRun",
     [](ArenaClock& t, const ClockSetting& s) {
         t.AimDash(t.Rig().Position());
         t.Timed(s, Follows::LevelClock, t.Dash().DashTime, [&] { t.ClickDash(); },
                 [&] { return !t.Dash().IsDashing(); }, 0.06);
     }},
    {"RespawnWatchersRest",
     [](ArenaClock& t, const ClockSetting& s) {
         auto& watcher = *Orthelle::Prototype::QXRespawn::Instance();
         t.Rig().SetPosition({1.5f, Orthelle::Prototype::QXRespawn::FloorLimit, -10.0f});
         ASSERT_TRUE(t.world.RunUntil([&] { return watcher.Disabled(); }, 10));
         t.Timed(s, Follows::LevelClock, 1.0, [] {}, [&] { return !watcher.Disabled(); });
     }},
    {"RespawnFade",
     [](ArenaClock& t, const ClockSetting& s) {
         auto& watcher = *Orthelle::Prototype::QXRespawn::Instance();
         auto fall = [&] {
             t.Rig().SetPosition({1.5f, Orthelle::Prototype::QXRespawn::FloorLimit, -10.0f});
             ASSERT_TRUE(t.world.RunUntil([&] { return t.Dash().IsRespawning(); }, 10));
         };
         // The fade's length at full speed, to black and back, measured on a first fall.
         fall();
         const double full = CommonTest::SecondsUntil(t.world, [&] { return !t.Dash().IsRespawning(); }, 10.0);
         ASSERT_LT(full, 10.0);
         ASSERT_TRUE(t.world.RunUntil([&] { return !watcher.Disabled(); }, 120));
         fall();
         // A lerp a frame both ways: a slowed frame eases a little less than half as far.
         t.Timed(s, Follows::LevelClock, full, [] {}, [&] { return !t.Dash().IsRespawning(); }, 0.12);
     }},
    {"DamageTintFade",
     [](ArenaClock& t, const ClockSetting& s) {
         auto& health = *QXNs::PlayerHealth::Instance();
         Engine::Image& image = *health.DamageImage;
         health.TakeDamage(1);
         t.world.Step();
         ASSERT_FLOAT_EQ(image.color.a, health.flashColor.a);
         // A lerp by five times the frame's delta a frame: a slowed frame eases a little less than half as
         // far, hence the tolerance.
         t.Timed(s, Follows::LevelClock, CommonTest::EaseSeconds(5.0, health.flashColor.a, 0.0, 0.02), [] {},
                 [&] { return image.color.a < 0.02f; }, 0.05);
     }},
    {"TowerOutro",
     [](ArenaClock& t, const ClockSetting& s) {
         auto& tower = *QXNs::TowerHealth::Instance();
         t.Timed(s, Follows::LevelClock, tower.WaitToFireEndWipe, [&] { tower.TakeDamage(tower.MaxHealth); },
                 [&] { return t.CurrentGameManager() && t.CurrentGameManager()->CalledGameQuit(); });
     }},
    {"PausesSoundDelay",
     [](ArenaClock& t, const ClockSetting& s) {
         auto& audio = t.world.GetSubsystem<Engine::AudioMiddleware>();
         // On the system menus' clock, which a pause does not stop, so the sound pauses at all.
         t.Timed(s, Follows::OtherClock, QXNs::QXPauseHandler::SoundPauseDelay,
                 [] { QXNs::QXPauseHandler::Instance()->PauseActivated(true); }, [&] { return audio.IsPaused(); });
     }},
    {"GoddessFormComing",
     [](ArenaClock& t, const ClockSetting& s) {
         // Half a second before it begins, then its transformation.
         t.Timed(s, Follows::LevelClock, 0.5 + t.QX().transformationDuration, [&] { t.EarnTheForm(); },
                 [&] { return t.QX().CurrentForm() == Orthelle::PlayerForm::goddess && !t.Form().IsTransforming(); });
     }},
    {"GoddessFormLasting",
     [](ArenaClock& t, const ClockSetting& s) {
         ASSERT_TRUE(t.BecomeGoddess());
         t.Timed(s, Follows::LevelClock, t.QX().demiGoddessDuration, [] {},
                 [&] { return t.QX().CurrentForm() == Orthelle::PlayerForm::human; });
     }},
    {"BlastWindUp",
     [](ArenaClock& t, const ClockSetting& s) {
         t.Look({0.0f, 0.0f, 1.0f});
         ASSERT_TRUE(t.BecomeGoddess());
         t.Enemy(t.Head().Position() + Engine::Vector3(0.0f, -t.Head().Position().y, 6.0f));
         t.world.Step();
         t.Timed(s, Follows::LevelClock, 0.575, [&] { t.StrokeUp(); }, [&] { return t.Blast().BooshIsOnCd(); }, 0.06);
     }},
    {"BlastCooldown",
     [](ArenaClock& t, const ClockSetting& s) {
         t.Look({0.0f, 0.0f, 1.0f});
         ASSERT_TRUE(t.BecomeGoddess());
         t.Enemy(t.Head().Position() + Engine::Vector3(0.0f, -t.Head().Position().y, 6.0f));
         t.world.Step();
         t.StrokeUp();
         ASSERT_TRUE(t.world.RunUntil([&] { return t.Blast().BooshIsOnCd(); }, 60));
         t.Timed(s, Follows::LevelClock, t.Blast().BooshCd, [] {}, [&] { return !t.Blast().BooshIsOnCd(); });
     }},
    {"BlastEffect",
     [](ArenaClock& t, const ClockSetting& s) {
         t.Look({0.0f, 0.0f, 1.0f});
         ASSERT_TRUE(t.BecomeGoddess());
         t.Enemy(t.Head().Position() + Engine::Vector3(0.0f, -t.Head().Position().y, 6.0f));
         t.world.Step();
         t.StrokeUp();
         ASSERT_TRUE(t.world.RunUntil([&] { return t.Blast().BooshIsOnCd(); }, 60));
         t.Timed(s, Follows::LevelClock, QXNs::Boosh::EffectSeconds, [] {}, [&] { return t.Blast().Walls->ActiveSelf(); });
     }},
    {"WaveStart",
     [](ArenaClock& t, const ClockSetting& s) {
         auto& spawns = *QXNs::SpawnManager::Instance();
         t.Timed(s, Follows::LevelClock, 2.0, [&] { spawns.StartRoutine(spawns.startNextWave(2.0f)); },
                 [&] { return spawns.currentSpawnsPerWave > 0; });
     }},
    {"WavesSpawnCount",
     [](ArenaClock& t, const ClockSetting& s) {
         auto& spawns = *QXNs::SpawnManager::Instance();
         spawns.StartRoutine(spawns.startNextWave(0.0f));
         ASSERT_TRUE(t.world.RunUntil([&] { return spawns.currentSpawnsPerWave == 1; }, 5));
         t.Timed(s, Follows::LevelClock, (spawns.SpawnsPerWave() - 1) * spawns.SpawnInterval(), [] {},
                 [&] { return spawns.currentSpawnsPerWave == spawns.SpawnsPerWave(); }, 0.06);
     }},
    {"GridFade",
     [](ArenaClock& t, const ClockSetting& s) {
         Engine::GameObject& object = t.OnTheLevelClock("Grid");
         auto& grid = object.AddComponent<Orthelle::GridDraw>();
         grid.xSize = 2;
         grid.ySize = 1;
         grid.vertexColorFadeOut = true;
         const Engine::Handle<Engine::GameObject> held(&object);
         // A tenth of a second for each of its six vertices, then the grid goes.
         t.Timed(s, Follows::LevelClock, 0.6, [&] { object.SetActive(true); }, [&] { return held.Get() == nullptr; }, 0.12);
     }},
    {"GridScroll",
     [](ArenaClock& t, const ClockSetting& s) {
         Engine::GameObject& object = t.OnTheLevelClock("Grid");
         auto& grid = object.AddComponent<Orthelle::GridDraw>();
         grid.xSize = grid.ySize = 1;
         CommonTest::SetLevelClock(t.world, s.scale);
         object.SetActive(true);
         t.world.RunFrames(2);
         const float from = object.GetComponent<Engine::MeshRenderer>()->GetMaterial()->GetTextureOffset("_MainTex").x;
         t.world.RunFrames(60);
         const float to = object.GetComponent<Engine::MeshRenderer>()->GetMaterial()->GetTextureOffset("_MainTex").x;
         EXPECT_NEAR(to - from, 1.0f, 1e-3f) << "a second of engine time at the default speed";
     }},
    {"TintFade",
     [](ArenaClock& t, const ClockSetting& s) {
         Engine::GameObject& object = t.OnTheLevelClock("Fading");
         auto& fade = object.AddComponent<Orthelle::FadeAlpha>();
         fade.fadeSpeed = 1.0f;
         fade.tintColor = {1.0f, 1.0f, 1.0f, 1.0f};
         auto& renderer = *object.GetComponent<Engine::MeshRenderer>();
         t.Timed(s, Follows::LevelClock, 1.0, [&] { object.SetActive(true); },
                 [&] { return renderer.GetMaterial()->GetColor("_TintColor").a >= 1.0f; }, 0.04);
     }},
    {"MoverEasing",
     [](ArenaClock& t, const ClockSetting& s) {
         Engine::GameObject& object = t.OnTheLevelClock("Mover");
         auto& mover = object.AddComponent<Orthelle::ObjectMover>();
         mover.xMaxPosition = 10.0f;
         mover.yMaxPosition = mover.zMaxPosition = 0.0f;
         t.Timed(s, Follows::LevelClock, CommonTest::EaseSeconds(1.0, 0.0, 10.0, 5.0),
                 [&] { object.SetActive(true); }, [&] { return object.GetTransform().LocalPosition().x >= 5.0f; }, 0.06);
     }},
};

// The level before may have left the level's clock slowed: the arena's set-up puts it back to full
// speed.
TEST_F(ArenaClock, TheArenaBeginsWithTheLevelClockAtFullSpeed) {
    CommonTest::ExpectTheLevelToResetItsClock(world, [&] { return ReachLevel(0); }, [&] { return ReachArena(); });
}

using ArenaClockCases = CommonTest::ClockCaseTest<ArenaClock>;

TEST_P(ArenaClockCases, FollowsItsOwnClock) {
    ASSERT_TRUE(ReachArena());
    const auto& [c, setting] = GetParam();
    c.run(*this, setting);
}

INSTANTIATE_TEST_SUITE_P(Arena, ArenaClockCases, CommonTest::AtHalfSpeedAndStopped(Cases), CommonTest::ClockCaseName());

// The enemies in an arena of their own, with the game's clocks: their waits, paces and deaths, and
// the check of the player's movement.
class EnemyClock : public EnemyArena {
public:
    using EnemyArena::Enemies;
    using EnemyArena::MovePlayer;
    using EnemyArena::Player;
    using EnemyArena::RunSeconds;
    using EnemyArena::SpawnAt;
    using EnemyArena::world;
};

using EnemyCase = CommonTest::ClockCase<EnemyClock>;

const EnemyCase EnemyCases[] = {
    {"TakeOff",
     [](EnemyClock& t, const ClockSetting& s) {
         QXNs::EnemyMove* enemy = nullptr;
         // A melee enemy waits 0.05 s, then its WaitToMove, then 0.75 s before it flies.
         ExpectTimedAt(t.world, s, Follows::LevelClock, 2.8, [&] { enemy = &t.SpawnAt(EnemyContent::Kind::Melee, {-8.0f, 0.0f, 10.0f}); },
                       [&] { return enemy->CanMove(); }, 0.06);
     }},
    {"KnockBack",
     [](EnemyClock& t, const ClockSetting& s) {
         QXNs::EnemyMove& enemy = t.SpawnAt(EnemyContent::Kind::Melee, {-8.0f, 0.0f, 10.0f});
         t.RunSeconds(3.0);
         ExpectTimedAt(t.world, s, Follows::LevelClock, 1.0, [&] { enemy.KnockBack(Orthelle::AttackDirection::Center); },
                       [&] { return !enemy.knockedBack; }, 0.06);
     }},
    {"Death",
     [](EnemyClock& t, const ClockSetting& s) {
         QXNs::EnemyMove& enemy = t.SpawnAt(EnemyContent::Kind::Melee, {-8.0f, 0.0f, 10.0f});
         t.world.Step();
         auto& health = *enemy.GetComponent<QXNs::EnemyHealth>();
         // Dissolved a second after the blow, back in its pool one and a half seconds later.
         ExpectTimedAt(t.world, s, Follows::LevelClock, 2.5, [&] { health.TakeDamage(10000, Orthelle::DamageType::sword); },
                       [&] { return !enemy.GetGameObject().ActiveSelf(); }, 0.06);
     }},
    {"MeleeBlowPace",
     [](EnemyClock& t, const ClockSetting& s) {
         t.Enemies().meleeTargetPlayerChance = 99;
         t.MovePlayer({0.0f, 0.0f, -12.0f});
         QXNs::EnemyMove& enemy = t.SpawnAt(EnemyContent::Kind::Melee, {0.0f, 0.0f, -9.0f});
         auto& attack = *enemy.GetComponent<QXNs::EnemyAttack>();
         const int start = t.Player().CurrentHealth;
         ASSERT_TRUE(t.world.RunUntil([&] { return t.Player().CurrentHealth < start; }, 60 * 12));
         const int hit = t.Player().CurrentHealth;
         ExpectTimedAt(t.world, s, Follows::LevelClock, attack.meleeDelays[static_cast<std::size_t>(attack.meleeIndex)], [] {},
                       [&] { return t.Player().CurrentHealth < hit; }, 0.1);
     }},
    {"ShotPace",
     [](EnemyClock& t, const ClockSetting& s) {
         t.Enemies().rangedTargetPlayerChance = 99;
         t.MovePlayer({0.0f, 0.0f, -24.0f});
         QXNs::EnemyMove& shooter = t.SpawnAt(EnemyContent::Kind::Shooter, {0.0f, 0.0f, -4.0f});
         auto& pool = *shooter.GetComponent<QXNs::EnemyAttack>()->ProjectilePool;
         // A shot is a member taken from the pool; one back from its flight leaves it again.
         std::size_t out = pool.SpawnedCount();
         auto shot = [&] {
             const std::size_t now = pool.SpawnedCount();
             const bool fired = now > out;
             out = now;
             return fired;
         };
         ASSERT_TRUE(t.world.RunUntil(shot, 60 * 8));
         // The fire rate's wait, then the shot's 0.15 s.
         ExpectTimedAt(t.world, s, Follows::LevelClock, t.Enemies().CurrProjectileFireRate() + 0.15, [] {}, shot, 0.06);
     }},
    {"ShotFlight",
     [](EnemyClock& t, const ClockSetting& s) {
         t.Enemies().rangedTargetPlayerChance = 99;
         t.MovePlayer({0.0f, 0.0f, -24.0f});
         t.SpawnAt(EnemyContent::Kind::Shooter, {0.0f, 0.0f, -4.0f});
         std::vector<QXNs::EnemyProjectile*> shots;
         ASSERT_TRUE(t.world.RunUntil(
             [&] {
                 t.world.FindObjectsOfType<QXNs::EnemyProjectile>(shots);
                 return !shots.empty();
             },
             60 * 8));
         QXNs::EnemyProjectile& shot = *shots.front();
         CommonTest::SetLevelClock(t.world, s.scale);
         const Engine::Vector3 from = shot.GetTransform().Position();
         t.RunSeconds(0.5);
         EXPECT_NEAR(Engine::Vector::Distance(from, shot.GetTransform().Position()), shot.moveSpeed * 0.5f * s.scale, 0.02f);
     }},
    {"EffectBackToItsPool",
     [](EnemyClock& t, const ClockSetting& s) {
         auto& effects = *QXNs::SpawnManager::Instance()->OrthellePunchFXPool();
         Engine::GameObject* effect = nullptr;
         // Its wait on its timeline, then back in its pool at the first frame past it.
         ExpectTimedAt(t.world, s, Follows::LevelClock, 1.5 + 1.0 / 60.0,
                       [&] { effect = effects.Spawn({0.0f, 1.0f, 5.0f}, Engine::Quat::Identity()); }, [&] { return !effect->ActiveSelf(); });
     }},
    {"PlayerMoveCheck",
     [](EnemyClock& t, const ClockSetting& s) {
         int moved = 0;
         auto heard = QXNs::QXEnemyManager::playerMoved.In(t.world).Subscribe(Engine::Delegate<>::Make(&moved, &moved, [&moved] { ++moved; }));
         CommonTest::SetLevelClock(t.world, s.scale);
         // Half a metre a frame for a second: the check, on the engine's time, sees a move every
         // tenth of a second whatever the level's clock does.
         for (int frame = 1; frame <= 60; ++frame) {
             t.MovePlayer({0.5f * static_cast<float>(frame), 0.0f, 0.0f});
             t.world.Step();
         }
         EXPECT_NEAR(moved, 10, 1);
     }},
};

using EnemyClockCases = CommonTest::ClockCaseTest<EnemyClock>;

TEST_P(EnemyClockCases, FollowsItsOwnClock) {
    Load();
    const auto& [c, setting] = GetParam();
    c.run(*this, setting);
}

INSTANTIATE_TEST_SUITE_P(Enemies, EnemyClockCases, CommonTest::AtHalfSpeedAndStopped(EnemyCases), CommonTest::ClockCaseName());

// The match's own flow with stand-in enemies: the intro's pace, the defence timer and the check for
// enemies stranded beyond the walls.
class MatchClock : public ArenaWorld {
public:
    // An intro long enough to be still under way once the briefing has closed.
    MatchClock() { introEnemies = 30; }

    using ArenaWorld::levelScene;
    using ArenaWorld::intro;
    using ArenaWorld::KillAll;
    using ArenaWorld::QX;
    using ArenaWorld::world;
};

using MatchCase = CommonTest::ClockCase<MatchClock>;

const MatchCase MatchCases[] = {
    {"IntroPace",
     [](MatchClock& t, const ClockSetting& s) {
         auto out = [&] {
             return static_cast<std::size_t>(std::count_if(t.intro.begin(), t.intro.end(), [](const auto& e) { return e->ActiveSelf(); }));
         };
         const std::size_t first = out();
         ASSERT_LT(first + 2, t.intro.size());
         ASSERT_TRUE(t.world.RunUntil([&] { return out() > first; }, 60));
         ExpectTimedAt(t.world, s, Follows::LevelClock, 0.2, [] {}, [&] { return out() > first + 1; });
     }},
    {"DefenceTimer",
     [](MatchClock& t, const ClockSetting& s) {
         ASSERT_TRUE(t.world.RunUntil([&] { return t.intro.back()->ActiveSelf(); }, 600));
         t.KillAll();
         ASSERT_TRUE(t.QX().GameTimerRunning());
         t.QX().GameWinTimer = 2;
         ExpectTimedAt(t.world, s, Follows::LevelClock, 2.0 - t.QX().GameTimer(), [] {}, [&] { return t.QX().GameTimerFinished(); });
     }},
    {"StrandedEnemyCheck",
     [](MatchClock& t, const ClockSetting& s) {
         ASSERT_TRUE(t.world.RunUntil([&] { return t.intro.back()->ActiveSelf(); }, 600));
         t.KillAll();
         auto stranded = [&](const Engine::Vector3& at) -> QXNs::EnemyHealth& {
             Engine::GameObject& enemy = t.levelScene->CreateGameObject("Stranded");
             enemy.SetActive(false);
             enemy.GetTransform().SetPosition(at);
             auto& health = enemy.AddComponent<QXNs::EnemyHealth>();
             enemy.SetActive(true);
             return health;
         };
         QXNs::EnemyHealth& first = stranded({0.0f, 0.0f, 45.0f});
         QXNs::EnemyHealth& second = stranded({45.0f, 0.0f, 0.0f});
         // One is ended at each check, a second of the match apart.
         ASSERT_TRUE(t.world.RunUntil([&] { return first.Dying(); }, 90));
         ExpectTimedAt(t.world, s, Follows::LevelClock, t.QX().enemyCheckInterval, [] {}, [&] { return second.Dying(); });
     }},
};

using MatchClockCases = CommonTest::ClockCaseTest<MatchClock>;

TEST_P(MatchClockCases, FollowsItsOwnClock) {
    ASSERT_TRUE(ReachArena());
    const auto& [c, setting] = GetParam();
    c.run(*this, setting);
}

INSTANTIATE_TEST_SUITE_P(Match, MatchClockCases, CommonTest::AtHalfSpeedAndStopped(MatchCases), CommonTest::ClockCaseName());

}  // namespace
}  // namespace OrthelleTest
