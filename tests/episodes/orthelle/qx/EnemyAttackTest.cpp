// Enemy attacks and health through the arena scene: melee blows on the player and the tower, shots
// and their deflection into killing shots, the fire-rate floor, death with its score, dissolve and
// pool return, health kept across lives, the ragdoll frozen by pause, and the shots of an intro
// shooter that is destroyed.
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "episodes/orthelle/prototype/EnemyInitializer.h"
#include "episodes/orthelle/qx/EnemyProjectile.h"
#include "episodes/orthelle/qx/QXPauseHandler.h"
#include "framework/blocks/PoolMember.h"
#include "tests/episodes/orthelle/support/EnemyArena.h"

namespace OrthelleTest {
namespace {

using EnemyAttackTest = EnemyArena;
using Orthelle::DamageType;
using Orthelle::EnemyTarget;

// The tests take a non-empty result as the sign that a shot has been fired. They use the front
// entry on the first frame that finds one.
std::vector<QX::EnemyProjectile*> FlyingShots(Engine::World& world) {
    std::vector<QX::EnemyProjectile*> shots;
    world.FindObjectsOfType<QX::EnemyProjectile>(shots);
    return shots;
}

TEST_F(EnemyAttackTest, MeleeBlowsHurtThePlayerOnceEachAtTheirOwnPace) {
    Load();
    // The chance is set before the spawn, so it is already in force for the new enemy.
    Enemies().meleeTargetPlayerChance = 99;
    MovePlayer({0.0f, 0.0f, -12.0f});
    QX::EnemyMove& enemy = SpawnAt(EnemyContent::Kind::Melee, {0.0f, 0.0f, -9.0f});
    auto& attack = *enemy.GetComponent<QX::EnemyAttack>();
    const int start = Player().CurrentHealth;
    // Limits are in frames, 60 to the second: up to ten seconds for the approach, then one second
    // for the blow to land. Waiting for the loss of health rather than for the attack alone fixes
    // the moment from which the pace is measured.
    ASSERT_TRUE(world.RunUntil([&] { return attack.IsAttacking(); }, 60 * 10));
    ASSERT_TRUE(world.RunUntil([&] { return Player().CurrentHealth < start; }, 60));
    EXPECT_EQ(Player().CurrentHealth, start - 5);
    // The delay is looked up by meleeIndex, as each attack has its own. The two samples lie at
    // pace - 0.2 s and pace + 0.4 s after the first blow: no second blow may have landed by the
    // former, and exactly one by the latter, so the loss goes from 5 to 10.
    const float pace = attack.meleeDelays[static_cast<std::size_t>(attack.meleeIndex)];
    RunSeconds(pace - 0.2);
    EXPECT_EQ(Player().CurrentHealth, start - 5);
    RunSeconds(0.6);
    EXPECT_EQ(Player().CurrentHealth, start - 10);
}

TEST_F(EnemyAttackTest, TowerBoundMeleeEnemyStopsAtTheTowerAndStrikesIt) {
    Load();
    Enemies().meleeTargetPlayerChance = 0;
    QX::EnemyMove& enemy = SpawnAt(EnemyContent::Kind::Melee, {0.0f, 0.0f, 10.0f});
    // The current and the original target are both set to the tower so that they agree, and the
    // move routine is then started again with the enemy's own wait, now under the new target.
    enemy.ChangeTarget(EnemyTarget::Tower);
    enemy.originalTarget = EnemyTarget::Tower;
    enemy.moveRoutine = enemy.StartRoutine(enemy.SetMovable(enemy.WaitToMove));
    const int start = Tower().CurrentHealth();
    ASSERT_TRUE(world.RunUntil([&] { return Tower().CurrentHealth() < start; }, 60 * 15));
    EXPECT_TRUE(enemy.insideTowerBounds);
    // The wait stops on the first frame that shows a loss, so a difference of 5 is the damage of a
    // single blow.
    EXPECT_EQ(Tower().CurrentHealth(), start - 5);
    EXPECT_EQ(Tower().NumEnemiesNearby(), 1);
}

TEST_F(EnemyAttackTest, ShotHitsThePlayersBodyAndGoesBackToItsShooter) {
    Load();
    Enemies().rangedTargetPlayerChance = 99;
    MovePlayer({0.0f, 0.0f, -14.0f});
    QX::EnemyMove& shooter = SpawnAt(EnemyContent::Kind::Shooter, {0.0f, 0.0f, -4.0f});
    const int start = Player().CurrentHealth;
    ASSERT_TRUE(world.RunUntil([&] { return !FlyingShots(world).empty(); }, 60 * 6));
    QX::EnemyProjectile* shot = FlyingShots(world).front();
    // A shot in flight has no parent, so it does not move along with its shooter. Being parented
    // to the shooter again is how the end of the test recognises its return.
    EXPECT_EQ(shot->GetGameObject().Parent(), nullptr);
    EXPECT_EQ(shot->damage, 10);
    ASSERT_TRUE(world.RunUntil([&] { return Player().CurrentHealth < start; }, 60 * 4));
    EXPECT_EQ(Player().CurrentHealth, start - 10);
    // The hit is seen in the player's health first; the return to the shooter is checked one frame
    // later. The shot is deactivated and kept, so the pointer to it is still good here.
    world.Step();
    EXPECT_FALSE(shot->GetGameObject().ActiveSelf());
    EXPECT_EQ(shot->GetGameObject().Parent(), &shooter.GetGameObject());
}

TEST_F(EnemyAttackTest, ShieldDeflectsAShotIntoAKillingShotThatKnocksOverTheEnemyItMeets) {
    Load();
    Enemies().rangedTargetPlayerChance = 99;
    MovePlayer({0.0f, 0.0f, -14.0f});
    QX::EnemyMove& shooter = SpawnAt(EnemyContent::Kind::Shooter, {0.0f, 0.0f, -4.0f});
    // A raised shield in front of the player, facing a melee enemy off to the side.
    Engine::GameObject& shield = scene->CreateGameObject("Shield");
    // This object carries no shield script: the tag, the kinematic body and the trigger box are
    // all that the deflection has to go by.
    shield.SetTag("Shield");
    shield.GetTransform().SetPosition({0.0f, 1.4f, -10.0f});
    // The shot comes down the z axis from -4 towards -14. Facing +x turns the plate's 2 m width
    // along z, so it spans z -11 to -9 across the shot's line, and a deflected shot has to leave
    // sideways.
    shield.GetTransform().LookAt({6.0f, 1.4f, -10.0f});
    shield.AddComponent<Engine::Rigidbody>().SetIsKinematic(true);
    auto& plate = shield.AddComponent<Engine::BoxCollider>();
    plate.SetSize({2.0f, 2.0f, 0.2f});
    plate.SetIsTrigger(true);
    ASSERT_TRUE(world.RunUntil([&] { return !FlyingShots(world).empty(); }, 60 * 6));
    QX::EnemyProjectile* shot = FlyingShots(world).front();
    // Read before the deflection, which doubles moveSpeed on the shot itself.
    const float speed = shot->moveSpeed;
    ASSERT_TRUE(world.RunUntil([&] { return shot->deflected; }, 60 * 3));
    // A melee enemy standing in the deflected shot's way.
    Enemies().meleeTargetPlayerChance = 0;
    // The victim can be placed only now, because the deflection point is not known earlier. It
    // stands 5 m further along +x, the way the shield faces, at the shot's own z.
    const Engine::Vector3 at = shot->GetTransform().Position();
    QX::EnemyMove& victim = SpawnAt(EnemyContent::Kind::Melee, {at.x + 5.0f, 0.0f, at.z});
    EXPECT_FLOAT_EQ(shot->moveSpeed, 2.0f * speed);
    const Engine::Vector3 along = shield.GetTransform().Forward();
    // A dot product of 1 means that the shot takes the shield's forward direction. A mirror
    // reflection would fail here: the shot arrives at right angles to that direction, so mirroring
    // would leave it flying along -z.
    EXPECT_NEAR(Engine::Vector::Dot(shot->travelDirection, along), 1.0f, 1e-4f);
    auto& victimHealth = *victim.GetComponent<QX::EnemyHealth>();
    ASSERT_TRUE(world.RunUntil([&] { return victimHealth.Dying(); }, 60 * 3));
    EXPECT_TRUE(victim.KnockedOver());
    EXPECT_TRUE(victim.GetComponent<Orthelle::Prototype::EnemyInitializer>()->IsRagdoll());
    EXPECT_EQ(victimHealth.CurrentHealth, 0);
    EXPECT_FALSE(shooter.GetComponent<QX::EnemyHealth>()->Dying());
}

TEST_F(EnemyAttackTest, UndeflectedShotDealsTheEnemyItMeetsTheProjectileDamage) {
    Load();
    Enemies().rangedTargetPlayerChance = 99;
    MovePlayer({0.0f, 0.0f, -14.0f});
    SpawnAt(EnemyContent::Kind::Shooter, {0.0f, 0.0f, -4.0f});
    ASSERT_TRUE(world.RunUntil([&] { return !FlyingShots(world).empty(); }, 60 * 6));
    QX::EnemyProjectile* shot = FlyingShots(world).front();
    // An enemy steps into the shot's path.
    Enemies().meleeTargetPlayerChance = 0;
    // The spawn point is 2 m ahead of the shot and 1.3 m below its line, so that the shot meets
    // the body rather than the feet.
    QX::EnemyMove& blocker = SpawnAt(EnemyContent::Kind::Melee, shot->GetTransform().Position() + shot->travelDirection * 2.0f -
                                                                Engine::Vector3(0.0f, 1.3f, 0.0f));
    auto& health = *blocker.GetComponent<QX::EnemyHealth>();
    // One frame lets the enemy start, and the check after it shows that the shot has not reached
    // it yet. The later drop from 50 to 40 is then the shot's doing.
    world.Step();
    ASSERT_EQ(health.CurrentHealth, 50);
    ASSERT_TRUE(world.RunUntil([&] { return health.CurrentHealth < 50; }, 60 * 2));
    EXPECT_EQ(health.CurrentHealth, 40);
    EXPECT_FALSE(blocker.KnockedOver());
}

TEST_F(EnemyAttackTest, FireRateBelowTheFloorStillFiresOnlyEveryOneAndAQuarterSeconds) {
    // Assigned before Load so that the base rate is in place when the scene starts. The current
    // rate still reads 0.5 below, so the floor is not applied to that value but shows only in the
    // spacing of the shots.
    setUp = [this](Engine::Scene&) { arena.managers->GetComponent<QX::QXEnemyManager>()->baseProjectileFireRate = 0.5f; };
    Load();
    Enemies().rangedTargetPlayerChance = 99;
    MovePlayer({0.0f, 0.0f, -24.0f});
    QX::EnemyMove& shooter = SpawnAt(EnemyContent::Kind::Shooter, {0.0f, 0.0f, -4.0f});
    auto& pool = *shooter.GetComponent<QX::EnemyAttack>()->ProjectilePool;
    ASSERT_FLOAT_EQ(Enemies().CurrProjectileFireRate(), 0.5f);
    std::vector<int> shotFrames;
    std::size_t out = pool.SpawnedCount();
    for (int frame = 0; frame < 60 * 8; ++frame) {
        world.Step();
        // A rise in the number of projectiles out of the pool marks a shot. The count falls when
        // shots come back, so the baseline is renewed every frame.
        if (pool.SpawnedCount() > out) shotFrames.push_back(frame);
        out = pool.SpawnedCount();
    }
    // Three shots give at least two gaps to compare. At 60 frames a second, 1.25 s is 75 frames.
    ASSERT_GE(shotFrames.size(), 3u);
    for (std::size_t i = 1; i < shotFrames.size(); ++i) EXPECT_GE(shotFrames[i] - shotFrames[i - 1], 75);
}

TEST_F(EnemyAttackTest, KillScoresOnceDissolvesAndReturnsTheEnemyToItsPoolTwoAndAHalfSecondsLater) {
    Load();
    QX::EnemyMove& enemy = SpawnAt(EnemyContent::Kind::Melee, {-8.0f, 0.0f, 10.0f});
    auto& health = *enemy.GetComponent<QX::EnemyHealth>();
    auto& pool = *Spawns().MeleeEnemyPool;
    world.Step();
    ASSERT_EQ(Living(), 1);
    const int score = QX::ScoreManager::Instance()->Score();
    // The first blow leaves 50 - 30 = 20 and the second kills. The third lands on an enemy already
    // dying and must add neither score nor a kill.
    health.TakeDamage(30, DamageType::sword);
    EXPECT_EQ(health.CurrentHealth, 20);
    EXPECT_FALSE(health.Dying());
    health.TakeDamage(30, DamageType::sword);
    health.TakeDamage(30, DamageType::sword);
    EXPECT_TRUE(health.Dying());
    EXPECT_EQ(QX::ScoreManager::Instance()->Score(), score + 500);
    EXPECT_EQ(QX::ScoreManager::Instance()->EnemiesKilledBySword, 1);
    // The two runs end at 2.4 s and 2.6 s, either side of the 2.5 s delay. Until the return, a
    // dying enemy still counts as living.
    RunSeconds(2.4);
    EXPECT_EQ(Living(), 1);
    EXPECT_TRUE(health.DeathFXScript->Enabled());
    RunSeconds(0.2);
    EXPECT_EQ(Living(), 0);
    EXPECT_FALSE(enemy.GetGameObject().ActiveSelf());
    // The pooled enemy is already reset for its next life, with full health and its position at
    // the origin.
    EXPECT_EQ(health.CurrentHealth, 50);
    EXPECT_EQ(enemy.GetTransform().Position(), Engine::Vector3(0.0f));
    EXPECT_EQ(pool.SpawnedCount(), 0u);
}

// The kills by weapon, as the won match's score log reports them: a blow counts for its weapon only
// when it kills; the blows before it and any after it count for none.
TEST_F(EnemyAttackTest, OnlyTheKillingBlowCountsAKillForItsWeapon) {
    Load();
    QX::ScoreManager& score = *QX::ScoreManager::Instance();
    // The order of these four counters must match the order of the numbers in each row's
    // afterKill.
    auto kills = [&] {
        return std::vector<int>{score.EnemiesKilledBySword, score.EnemiesKilledByShield, score.EnemiesKilledBySwordDash,
                                score.EnemiesKilledByShieldDash};
    };
    struct Row {
        DamageType weapon;
        std::vector<int> afterKill;
    };
    const Row rows[] = {
        {DamageType::sword, {1, 0, 0, 0}},
        {DamageType::shield, {0, 1, 0, 0}},
        {DamageType::swordDash, {0, 0, 1, 0}},
        {DamageType::shieldDash, {0, 0, 0, 1}},
    };
    float x = -8.0f;
    for (const Row& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.weapon));
        // All rows share one loaded scene, so the counters are cleared for each. The previous
        // row's enemy is still dissolving, which is why every new one stands 4 m further along x.
        score.EnemiesKilledBySword = score.EnemiesKilledByShield = 0;
        score.EnemiesKilledBySwordDash = score.EnemiesKilledByShieldDash = 0;
        auto& health = *SpawnAt(EnemyContent::Kind::Melee, {x, 0.0f, 10.0f}).GetComponent<QX::EnemyHealth>();
        x += 4.0f;
        world.Step();
        // The blows take 50 to 20 and then to 10 without a kill; the next 30 kills, and the last
        // one hits an enemy already dying.
        health.TakeDamage(30, row.weapon);
        health.TakeDamage(10, row.weapon);
        ASSERT_FALSE(health.Dying());
        EXPECT_EQ(kills(), (std::vector<int>{0, 0, 0, 0}));
        health.TakeDamage(30, row.weapon);
        ASSERT_TRUE(health.Dying());
        EXPECT_EQ(kills(), row.afterKill);
        health.TakeDamage(30, row.weapon);
        EXPECT_EQ(kills(), row.afterKill);
    }
}

TEST_F(EnemyAttackTest, AreaAttackMarkSticksToTheEnemyWhoeverKillsIt) {
    Load();
    QX::EnemyMove& enemy = SpawnAt(EnemyContent::Kind::Melee, {-8.0f, 0.0f, 10.0f});
    auto& health = *enemy.GetComponent<QX::EnemyHealth>();
    world.Step();
    // The area blow takes only 10 of the 50 and the sword does the killing, yet the death is still
    // reported as one from boosh.
    health.TakeDamage(10, DamageType::boosh);
    health.TakeDamage(100, DamageType::sword);
    EXPECT_TRUE(health.DyingFromBoosh());
    EXPECT_FALSE(health.DyingFromPunch());
}

TEST_F(EnemyAttackTest, EnemyKeepsTheHealthOfItsFirstStartForEveryLife) {
    Load();
    // The first melee copy starts at difficulty 1 and dies; the difficulty then rises.
    QX::EnemyMove& veteran = SpawnAt(EnemyContent::Kind::Melee, {-8.0f, 0.0f, 10.0f});
    world.Step();
    veteran.Die();
    world.Step();
    Enemies().updateDifficulty(1.25f);
    // The pool hands out the unused copies first: the veteran comes back only after all of them.
    std::vector<QX::EnemyHealth*> lives;
    for (int i = 0; i < EnemyContent::MeleePoolSize; ++i) {
        lives.push_back(SpawnAt(EnemyContent::Kind::Melee, {-10.0f + i, 0.0f, 10.0f}).GetComponent<QX::EnemyHealth>());
        // The step lets each copy start at the raised difficulty before the next one is spawned.
        world.Step();
    }
    // An unused copy starts at 50 * 1.25 = 62.5, kept as the whole number 62. The veteran, last
    // out of the pool, had its first start at difficulty 1 and stays at 50.
    EXPECT_EQ(lives.front()->maxHealth, 62);
    EXPECT_EQ(lives.back()->GetComponent<QX::EnemyMove>(), &veteran);
    EXPECT_EQ(lives.back()->maxHealth, 50);
    EXPECT_EQ(lives.back()->CurrentHealth, 50);
}

TEST_F(EnemyAttackTest, PauseFreezesARagdollAndResumeGivesItsVelocitiesBack) {
    Load();
    MovePlayer({0.0f, 0.0f, -8.0f});
    QX::EnemyMove& enemy = SpawnAt(EnemyContent::Kind::Melee, {0.0f, 0.0f, -6.0f});
    QX::EnemyMove& upright = SpawnAt(EnemyContent::Kind::Melee, {4.0f, 0.0f, -6.0f});
    RunSeconds(3.0);
    auto* init = enemy.GetComponent<Orthelle::Prototype::EnemyInitializer>();
    // The knock-over comes before the impulse, since a force has no effect on bodies that are
    // still kinematic.
    enemy.KnockOver();
    init->ApplyForce(enemy.RootBone->GetComponent<Engine::Rigidbody>(), {0.0f, 20.0f, 0.0f}, Engine::ForceMode::Impulse);
    RunSeconds(0.1);
    auto* pelvis = enemy.RootBone->GetComponent<Engine::Rigidbody>();
    const Engine::Vector3 moving = pelvis->Velocity();
    // Without real motion, the comparison after the resume could pass on two zero velocities.
    ASSERT_GT(Engine::Vector::Magnitude(moving), 1.0f);
    QX::QXPauseHandler::QXPaused.In(world).Raise(true);
    EXPECT_TRUE(pelvis->IsKinematic());
    EXPECT_TRUE(upright.GetComponent<Orthelle::Prototype::EnemyInitializer>()->rbds.front()->IsKinematic());
    const Engine::Vector3 frozen = pelvis->GetTransform().Position();
    world.Step();
    EXPECT_EQ(pelvis->GetTransform().Position(), frozen);
    QX::QXPauseHandler::QXPaused.In(world).Raise(false);
    EXPECT_FALSE(pelvis->IsKinematic());
    // Exact equality holds because no frame runs between the resume and this check; a step would
    // let gravity change the velocity.
    EXPECT_EQ(pelvis->Velocity(), moving);
    // The animated one was left alone.
    EXPECT_FALSE(upright.GetComponent<Orthelle::Prototype::EnemyInitializer>()->IsRagdoll());
}

TEST_F(EnemyAttackTest, ShotsOfADestroyedIntroShooterAreDestroyedWithIt) {
    Load(true);
    // In clear view of the intro shooter, which stands last in the row.
    MovePlayer({8.0f, 0.0f, 16.0f});
    State().EnableIntroEnemies();
    // The intro shooter is the last intro enemy.
    ASSERT_TRUE(world.RunUntil([&] { return !FlyingShots(world).empty(); }, 60 * 12));
    QX::EnemyProjectile* shot = FlyingShots(world).front();
    // The handle turns false once the object is destroyed, so the end of the test can ask about
    // the shot without touching the raw pointer.
    Engine::Handle<Engine::GameObject> flying(&shot->GetGameObject());
    Engine::GameObject* shooter = State().IntroEnemies.back().Get();
    ASSERT_NE(shooter, nullptr);
    shooter->GetComponent<QX::EnemyHealth>()->TakeDamage(10000, DamageType::none);
    // Long enough to pass the 2.5 s between death and removal. An intro enemy is destroyed at that
    // point instead of going back to a pool, so its handle is empty, and one more frame is given
    // for its shot to go too.
    RunSeconds(2.6);
    EXPECT_FALSE(State().IntroEnemies.back());
    world.Step();
    EXPECT_FALSE(flying) << "the shot outlived its shooter";
    EXPECT_EQ(Engine::Log::Count("is not out of the pool"), 0u);
}

}  // namespace
}  // namespace OrthelleTest
