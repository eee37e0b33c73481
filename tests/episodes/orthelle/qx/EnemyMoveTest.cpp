// Enemy movement through the arena scene: flying in, landing at the player, the choice of target and
// the crowding rules, shooters landing once they see their target, knock-back, knock-over with the
// fall rule and standing up, and the arena's bounds.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/timecontrol/GlobalClock.h"
#include "engine/timecontrol/Timekeeper.h"
#include "episodes/orthelle/prototype/EnemyInitializer.h"
#include "episodes/orthelle/prototype/InterEnemyCollision.h"
#include "episodes/orthelle/qx/PlayerEnemyColliderControl.h"
#include "tests/episodes/orthelle/support/EnemyArena.h"

namespace OrthelleTest {
namespace {

using EnemyMoveTest = EnemyArena;
using Orthelle::EnemyTarget;
using Orthelle::EnemyType;

std::string StateOf(const QX::EnemyMove& move) {
    return move.GetComponent<Engine::Animator>()->GetCurrentAnimatorStateInfo().name;
}

float FlatDistance(const Engine::Vector3& a, const Engine::Vector3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

TEST_F(EnemyMoveTest, MeleeEnemyFliesToThePlayerLandsAttacksAndTakesOffWhenThePlayerStepsAway) {
    Load();
    Enemies().meleeTargetPlayerChance = 99;  // every draw goes for the player
    MovePlayer({0.0f, 0.0f, -12.0f});
    QX::EnemyMove& enemy = SpawnAt(EnemyContent::Kind::Melee, {0.0f, 0.0f, -4.0f});
    EXPECT_EQ(enemy.CurrentTarget(), EnemyTarget::Player);
    RunSeconds(2.5);
    EXPECT_FALSE(enemy.CanMove()) << "still spawning in";
    RunSeconds(0.5);
    EXPECT_TRUE(enemy.CanMove());
    EXPECT_TRUE(enemy.IsFlying());
    EXPECT_EQ(StateOf(enemy), "JumpHover");
    auto& crowd = *QX::PlayerEnemyColliderControl::Instance();
    ASSERT_TRUE(world.RunUntil([&] { return crowd.EnemiesAroundPlayer() == 1; }, 60 * 10));
    EXPECT_LE(FlatDistance(enemy.GetTransform().Position(), arena.head->GetTransform().Position()), 1.05f);
    EXPECT_FALSE(enemy.GetComponent<Engine::NavMeshAgent>()->Enabled());
    RunSeconds(1.6);
    EXPECT_TRUE(enemy.GetComponent<QX::EnemyAttack>()->IsAttacking());
    // The player steps back 3 m: the enemy is uncounted and flies after it again.
    MovePlayer({0.0f, 0.0f, -15.0f});
    world.Step();
    world.Step();
    EXPECT_EQ(crowd.EnemiesAroundPlayer(), 0);
    EXPECT_TRUE(enemy.GetComponent<Engine::NavMeshAgent>()->Enabled());
    ASSERT_TRUE(world.RunUntil([&] { return crowd.EnemiesAroundPlayer() == 1; }, 60 * 10));
}

TEST_F(EnemyMoveTest, MeleeTargetFollowsTheDrawAndTheCrowding) {
    Load();
    struct Case {
        int chance;          // meleeTargetPlayerChance
        bool playerCrowded;  // enemies at the player >= the limit
        bool towerCrowded;
        EnemyTarget target;
        bool taunts;
    };
    const Case cases[] = {
        {99, false, false, EnemyTarget::Player, false}, {1, false, false, EnemyTarget::Tower, false},
        {99, true, false, EnemyTarget::Tower, false},   {1, false, true, EnemyTarget::Player, false},
        {99, true, true, EnemyTarget::Player, true},
    };
    auto& crowd = *QX::PlayerEnemyColliderControl::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chance * 100 + c.playerCrowded * 10 + c.towerCrowded);
        Enemies().meleeTargetPlayerChance = c.chance;
        Enemies().maxPlayerEnemies = c.playerCrowded ? 0 : 5;
        Enemies().maxTowerEnemies = c.towerCrowded ? 0 : 5;
        (void)crowd;
        QX::EnemyMove& enemy = SpawnAt(EnemyContent::Kind::Melee, {-8.0f, 0.0f, 10.0f});
        RunSeconds(3.0);
        EXPECT_EQ(enemy.CurrentTarget(), c.target);
        if (c.taunts) {
            EXPECT_EQ(StateOf(enemy), "Taunt");
            EXPECT_FALSE(enemy.CanMove());
        } else {
            EXPECT_TRUE(enemy.CanMove());
        }
        enemy.Die();
        world.Step();
    }
}

TEST_F(EnemyMoveTest, FullPlayerCrowdSendsMeleeEnemiesToTheTowerOrLandsThemToTaunt) {
    Load();
    Enemies().meleeTargetPlayerChance = 99;
    Enemies().meleePlayerTargetDistance = 0.0f;
    QX::EnemyMove& first = SpawnAt(EnemyContent::Kind::Melee, {-8.0f, 0.0f, 10.0f});
    QX::EnemyMove& second = SpawnAt(EnemyContent::Kind::Melee, {8.0f, 0.0f, 10.0f});
    RunSeconds(3.0);
    ASSERT_EQ(first.CurrentTarget(), EnemyTarget::Player);
    // The crowd limit is reached by the count the player reports.
    Enemies().maxPlayerEnemies = 1;
    auto& crowd = *QX::PlayerEnemyColliderControl::Instance();
    Engine::GameObject& stranger = scene->CreateGameObject("Stranger");
    crowd.AddEnemy(stranger);
    EXPECT_EQ(first.CurrentTarget(), EnemyTarget::Tower);
    EXPECT_EQ(second.CurrentTarget(), EnemyTarget::Tower);
    // With the tower crowded too, the flying ones land and taunt within 1.5 s.
    crowd.RemoveEnemy(stranger);
    Enemies().maxTowerEnemies = 0;
    first.ChangeTarget(EnemyTarget::Player);
    crowd.AddEnemy(stranger);
    RunSeconds(1.6);
    EXPECT_FALSE(first.CanMove());
    EXPECT_FALSE(first.GetComponent<Engine::NavMeshAgent>()->Enabled());
    EXPECT_EQ(StateOf(first), "LandingIntoTaunt");
    // The crowd easing starts the taunting ones again.
    crowd.RemoveEnemy(stranger);
    EXPECT_TRUE(first.CanMove());
    EXPECT_EQ(StateOf(first), "JumpHover");
}

TEST_F(EnemyMoveTest, ShooterLandsWhenItSeesThePlayerAndShootsAfterLanding) {
    Load();
    Enemies().rangedTargetPlayerChance = 99;
    MovePlayer({0.0f, 0.0f, -14.0f});
    QX::EnemyMove& shooter = SpawnAt(EnemyContent::Kind::Shooter, {0.0f, 0.0f, -4.0f});
    ASSERT_EQ(shooter.CurrentTarget(), EnemyTarget::Player);
    auto& attack = *shooter.GetComponent<QX::EnemyAttack>();
    // Spawned landed: the first test (at once after the spawn-in) sees the player, so it keeps its
    // place and shoots half a second later.
    RunSeconds(2.1);
    ASSERT_TRUE(world.RunUntil([&] { return shooter.targetHit; }, 60));
    EXPECT_FALSE(shooter.GetComponent<Engine::NavMeshAgent>()->Enabled());
    ASSERT_TRUE(world.RunUntil([&] { return attack.IsShooting(); }, 60));
    world.RunFrames(10);
    EXPECT_EQ(StateOf(shooter), "ShootA");
    // A wall between them: the next test fails and it takes off again.
    Engine::GameObject& wall = scene->CreateGameObject("Screen");
    wall.GetTransform().SetPosition({0.0f, 1.5f, -9.0f});
    wall.AddComponent<Engine::Rigidbody>().SetIsKinematic(true);
    wall.AddComponent<Engine::BoxCollider>().SetSize({6.0f, 3.0f, 0.5f});
    RunSeconds(0.5);
    EXPECT_FALSE(shooter.targetHit);
    EXPECT_TRUE(shooter.GetComponent<Engine::NavMeshAgent>()->Enabled());
    EXPECT_TRUE(shooter.IsFlying());
    EXPECT_FALSE(attack.IsShooting());
}

TEST_F(EnemyMoveTest, KnockBackLastsByItsSideAndResumesTheAttack) {
    Load();
    struct Case {
        Orthelle::AttackDirection side;
        const char* state;
        float seconds;
    };
    const Case cases[] = {{Orthelle::AttackDirection::Left, "HitReactionLeft", 1.0f},
                          {Orthelle::AttackDirection::Right, "HitReactionRight", 1.333f},
                          {Orthelle::AttackDirection::Center, "HitReactionCenter", 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        QX::EnemyMove& enemy = SpawnAt(EnemyContent::Kind::Melee, {-8.0f, 0.0f, 10.0f});
        RunSeconds(3.0);
        enemy.KnockBack(c.side);
        EXPECT_FALSE(enemy.CanBeHit());
        RunSeconds(0.1);
        EXPECT_TRUE(enemy.GetComponent<Engine::Animator>()->IsInTransition() || StateOf(enemy) == c.state);
        RunSeconds(0.2);
        EXPECT_TRUE(enemy.CanBeHit());
        world.RunUntil([&] { return !enemy.knockedBack; }, 120);
        EXPECT_NEAR(enemy.t, 0.0f, 1e-6f);
        EXPECT_FALSE(enemy.knockedBack);
        EXPECT_EQ(enemy.waitToStandDelay, c.seconds);
        EXPECT_TRUE(enemy.GetComponent<QX::EnemyAttack>()->AttackRoutine().IsRunning());
        enemy.Die();
        world.Step();
    }
}

TEST_F(EnemyMoveTest, KnockedOverEnemyFallsRestsAndStandsUpWithTheFallRule) {
    Load();
    struct Case {
        float height;    // of the root bone when it is thrown
        float playerAt;  // z of the player; the enemy stands at z = -6
        int health;      // after it has stood up
    };
    // Far from the player too, where its limbs' colliders are otherwise off, it lands on the floor.
    const Case cases[] = {{1.0f, -8.0f, 50}, {14.0f, -8.0f, 15}, {1.0f, -30.0f, 50}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height * 100 - c.playerAt);
        MovePlayer({0.0f, 0.0f, c.playerAt});
        QX::EnemyMove& enemy = SpawnAt(EnemyContent::Kind::Melee, {0.0f, 0.0f, -6.0f});
        RunSeconds(3.0);
        enemy.KnockOver();
        auto* init = enemy.GetComponent<Orthelle::Prototype::EnemyInitializer>();
        for (auto& body : init->rbds) {
            Engine::Vector3 at = body->GetTransform().Position();
            body->GetTransform().SetPosition({at.x, at.y - 0.9f + c.height, at.z});
        }
        init->ApplyForce(enemy.RootBone->GetComponent<Engine::Rigidbody>(), {0.0f, 0.0f, 2.0f}, Engine::ForceMode::Impulse);
        EXPECT_TRUE(init->IsRagdoll());
        EXPECT_TRUE(enemy.KnockedOver());
        ASSERT_TRUE(world.RunUntil([&] { return !enemy.KnockedOver(); }, 60 * 10));
        EXPECT_EQ(enemy.GetComponent<QX::EnemyHealth>()->CurrentHealth, c.health);
        EXPECT_EQ(StateOf(enemy), "Standup");
        EXPECT_TRUE(enemy.IsStandingUp());
        // Back on its feet on the navigation mesh, which lies a cell above the floor.
        EXPECT_NEAR(enemy.GetTransform().Position().y, 0.0f, 0.2f);
        EXPECT_FALSE(init->IsRagdoll());
        // Its limbs are back in the standing pose above its feet.
        const Engine::Vector3 feet = enemy.GetTransform().Position();
        EXPECT_NEAR(Engine::Vector::Distance(enemy.RootBone->GetTransform().Position(), feet + Engine::Vector3(0.0f, 0.9f, 0.0f)),
                    0.0f, 1e-3f);
        RunSeconds(1.55);
        EXPECT_TRUE(enemy.CanMove());
        EXPECT_FALSE(enemy.IsStandingUp());
        enemy.Die();
        world.Step();
    }
}

// A blow that knocks a rising enemy back holds its stand-up until the knock-back is over, however
// late in the stand-up it lands; it never leaves the enemy standing where it rose for good.
TEST_F(EnemyMoveTest, AKnockBackDuringAStandUpHoldsItUntilTheKnockBackEnds) {
    Load();
    MovePlayer({0.0f, 0.0f, -8.0f});
    for (const double after : {0.2, 1.2}) {
        SCOPED_TRACE(after);
        QX::EnemyMove& enemy = SpawnAt(EnemyContent::Kind::Melee, {0.0f, 0.0f, -6.0f});
        RunSeconds(3.0);
        enemy.KnockOver();
        ASSERT_TRUE(world.RunUntil([&] { return !enemy.KnockedOver(); }, 60 * 10));
        ASSERT_TRUE(enemy.IsStandingUp());
        RunSeconds(after);
        // A second long: over before the stand-up ends, or under way when it does.
        enemy.KnockBack(Orthelle::AttackDirection::Center);
        ASSERT_TRUE(world.RunUntil([&] { return !enemy.knockedBack; }, 120));
        RunSeconds(1.55 - after);
        EXPECT_TRUE(enemy.CanMove());
        EXPECT_FALSE(enemy.IsStandingUp());
        enemy.Die();
        world.Step();
    }
}

TEST_F(EnemyMoveTest, PausedClockGivesTumblingPartsNoInfiniteSpeed) {
    Load();
    MovePlayer({0.0f, 0.0f, -8.0f});
    QX::EnemyMove& enemy = SpawnAt(EnemyContent::Kind::Melee, {0.0f, 0.0f, -6.0f});
    RunSeconds(3.0);
    enemy.KnockOver();
    auto* init = enemy.GetComponent<Orthelle::Prototype::EnemyInitializer>();
    init->ApplyForce(enemy.RootBone->GetComponent<Engine::Rigidbody>(), {0.0f, 3.0f, 3.0f}, Engine::ForceMode::Impulse);
    RunSeconds(0.2);
    // The game clock stands still: physics steps see no time on the enemy's timeline.
    Engine::GlobalClock* game = world.GetSubsystem<Engine::Timekeeper>().GetClock("Game");
    ASSERT_NE(game, nullptr);
    game->SetLocalTimeScale(0.0f);
    RunSeconds(0.5);
    auto* part = enemy.RootBone->GetComponent<Orthelle::Prototype::InterEnemyCollision>();
    EXPECT_TRUE(std::isfinite(part->FVEL()));
    EXPECT_TRUE(Engine::Vector::IsFinite(part->VEL()));
    EXPECT_TRUE(enemy.KnockedOver());
    game->SetLocalTimeScale(1.0f);
}

TEST_F(EnemyMoveTest, BlowAndTauntClipsPutTheirIntegersBackAtTheirEnd) {
    Load();
    Enemies().meleeTargetPlayerChance = 0;  // it stays where it appeared and plays nothing itself
    QX::EnemyMove& enemy = SpawnAt(EnemyContent::Kind::Melee, {-8.0f, 0.0f, 10.0f});
    world.Step();
    auto* animator = enemy.GetComponent<Engine::Animator>();
    animator->SetInteger("attackState", 3);
    animator->SetInteger("tauntState", 1);
    animator->Play("MeleeB");
    RunSeconds(2.7);
    EXPECT_EQ(animator->GetInteger("attackState"), 3);
    RunSeconds(0.2);
    EXPECT_EQ(animator->GetInteger("attackState"), 0);
    animator->Play("Taunt");
    RunSeconds(2.1);
    EXPECT_EQ(animator->GetInteger("tauntState"), 0);
}

TEST_F(EnemyMoveTest, EnemyBeyondTheArenaBoundsDiesAtOnce) {
    Load();
    const Engine::Vector3 places[] = {{45.0f, 0.0f, 0.0f}, {-39.0f, 0.0f, 0.0f}, {0.0f, -5.75f, 0.0f},
                                      {0.0f, 0.0f, 60.0f}, {0.0f, 0.0f, -72.0f}};
    for (const Engine::Vector3& at : places) {
        QX::EnemyMove& enemy = SpawnAt(EnemyContent::Kind::Melee, {-8.0f, 0.0f, 10.0f});
        world.Step();
        enemy.GetTransform().SetPosition(at);
        world.Step();
        EXPECT_TRUE(enemy.GetComponent<QX::EnemyHealth>()->Dying());
        EXPECT_EQ(enemy.GetComponent<QX::EnemyHealth>()->CurrentHealth, 0);
        RunSeconds(2.6);
    }
}

}  // namespace
}  // namespace OrthelleTest
