// The player's weapons through the arena scene: the hand each weapon shows for the layout and
// handedness, the sword swung at pool enemies by turning the controller, the enemies impaled on a
// ground dash and carried, and the raised shield blocking blows.
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"

#include "episodes/orthelle/prototype/DashArc.h"
#include "episodes/orthelle/prototype/QXRespawn.h"
#include "episodes/orthelle/prototype/ShieldRagdoll.h"
#include "episodes/orthelle/prototype/SwordRagdoll.h"
#include "episodes/orthelle/prototype/QXMobileHandsController.h"
#include "episodes/orthelle/qx/EnemyAttack.h"
#include "episodes/orthelle/qx/EnemyHealth.h"
#include "episodes/orthelle/qx/EnemyMove.h"
#include "episodes/orthelle/qx/PlayerHealth.h"
#include "episodes/orthelle/qx/QXEnemyManager.h"
#include "tests/episodes/orthelle/support/PlayerArena.h"

namespace OrthelleTest {
namespace {

using WeaponsTest = PlayerArena;
using Orthelle::Prototype::ShieldRagdoll;
using Orthelle::Prototype::SwordRagdoll;
using Orthelle::QX::EnemyHealth;
using Orthelle::QX::EnemyMove;

constexpr const char* RightSwordPath = "QXMobileHands/Right Hand Rig/Right Hand/Right Sword";

Engine::GameObject& Part(Engine::Transform& rig, const char* path) { return rig.Find(path)->GetGameObject(); }

// The state the enemy's animator is in or fading to.
bool Playing(Engine::GameObject& enemy, const char* state) {
    const auto* animator = enemy.GetComponent<Engine::Animator>();
    return animator->GetCurrentAnimatorStateInfo().IsName(state) || animator->GetNextAnimatorStateInfo().IsName(state);
}

TEST_F(WeaponsTest, OneControllerShowsTheSwordInThePreferredHandAndTheShieldInTheOther) {
    struct Row {
        Engine::ControllerHandedness hand;
        bool rightSword, rightShield, leftSword, leftShield;
    };
    const Row rows[] = {{Engine::ControllerHandedness::Right, true, false, false, true},
                        {Engine::ControllerHandedness::Left, false, true, true, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.hand));
        Connect(row.hand);
        ASSERT_TRUE(ReachArena());
        const char* base = "QXMobileHands/";
        auto shown = [&](const char* path) { return Part(Rig(), (std::string(base) + path).c_str()).ActiveSelf(); };
        EXPECT_EQ(shown("Right Hand Rig/Right Hand/Right Sword"), row.rightSword);
        EXPECT_EQ(shown("Right Hand Rig/Right Hand/Right Shield"), row.rightShield);
        EXPECT_EQ(shown("Left Hand Rig/Left Hand/Left Sword"), row.leftSword);
        EXPECT_EQ(shown("Left Hand Rig/Left Hand/Left Shield"), row.leftShield);
        app->LoadGame(0, 0);
        ASSERT_TRUE(world.RunUntil([&] { return Engine::Log::Contains("Level begun: Varnhold") && !Orthelle::QX::QXManager::Instance(); }, 2000));
        Engine::Log::Clear();
    }
}

TEST_F(WeaponsTest, ASwingStrikesAPoolEnemyByTheBladesSpeed) {
    // The throw threshold is raised in some rows so that a swing between the two thresholds shows
    // the knock-back; the controller's turn rate sets the blade's speed.
    struct Row {
        float degreesPerFrame;
        bool leftToRight;
        float ragdollThreshold;
        int health;
        bool knockedOver;
        const char* reaction;
    };
    const Row rows[] = {
        {1.0f, true, 5.0f, 50, false, nullptr},             // below 3 m/s: nothing happens
        {6.0f, true, 20.0f, 25, false, "HitReactionRight"},  // struck on its left side
        {6.0f, false, 20.0f, 25, false, "HitReactionLeft"},  // struck on its right side
        {14.0f, true, 5.0f, 25, true, nullptr},             // 5 m/s and more: thrown
    };
    ASSERT_TRUE(ReachArena());
    Look({0.0f, 0.0f, 1.0f});
    const auto& sword = Find<SwordRagdoll>(RightSwordPath);
    float x = -12.0f;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.degreesPerFrame);
        QX().meleeSpeedRagdollThreshold = row.ragdollThreshold;
        // Each row on fresh ground, with the blade held aside while the enemy arrives in front of it.
        Rig().SetPosition({x, 0.0f, -22.5f});
        x += 6.0f;
        const float from = row.leftToRight ? -60.0f : 60.0f;
        Swing(0.0f, from, 60.0f);
        world.RunFrames(3);
        Engine::GameObject& enemy = SpawnEnemy(Rig().Position() + Engine::Vector3(0.2f, 0.0f, 1.0f));
        world.RunFrames(3);
        auto& health = *enemy.GetComponent<EnemyHealth>();
        auto& move = *enemy.GetComponent<EnemyMove>();
        float fastest = 0.0f;
        const float step = row.leftToRight ? row.degreesPerFrame : -row.degreesPerFrame;
        for (float yaw = from; std::abs(yaw) <= 60.0f && health.CurrentHealth == 50; yaw += step) {
            Controller().orientation = Engine::Quat::Euler(0.0f, yaw, 0.0f);
            world.Step();
            fastest = std::max(fastest, sword.Speed());
        }
        EXPECT_EQ(health.CurrentHealth, row.health) << "blade at " << fastest << " m/s";
        EXPECT_EQ(move.KnockedOver(), row.knockedOver);
        if (row.reaction) {
            EXPECT_FALSE(move.CanBeHit());
            world.Step();
            EXPECT_TRUE(Playing(enemy, row.reaction));
        }
    }
}

TEST_F(WeaponsTest, TwoSwingsKillAPoolEnemyAndTheKillCountsForTheSword) {
    ASSERT_TRUE(ReachArena());
    QX().meleeSpeedRagdollThreshold = 20.0f;
    Look({0.0f, 0.0f, 1.0f});
    Swing(0.0f, -60.0f, 60.0f);
    Engine::GameObject& enemy = SpawnEnemy(Rig().Position() + Engine::Vector3(0.2f, 0.0f, 1.0f));
    world.RunFrames(3);
    auto& health = *enemy.GetComponent<EnemyHealth>();
    auto& move = *enemy.GetComponent<EnemyMove>();
    const int score = Score().Score();
    Swing(-60.0f, 60.0f, 6.0f);
    ASSERT_EQ(health.CurrentHealth, 25);
    EXPECT_GT(Score().Score(), score);
    // The knock-back lets it be hit again shortly.
    ASSERT_TRUE(world.RunUntil([&] { return move.CanBeHit(); }, 120));
    Swing(60.0f, -60.0f, 6.0f);
    EXPECT_EQ(health.CurrentHealth, 0);
    EXPECT_TRUE(health.Dying());
    // A killing blow throws what it kills.
    EXPECT_TRUE(move.KnockedOver());
    EXPECT_EQ(Score().EnemiesKilledBySword, 1);
}

// Ground dashes along +z, 8 m to the floor.
class DashImpale : public PlayerArena {
protected:
    static constexpr float Length = 8.0f;
};

TEST_F(DashImpale, TheSwordImpalesAnEnemyInThePathCarriesItAndFlingsItOffWhereTheShortenedDashEnds) {
    ASSERT_TRUE(ReachArena());
    const Engine::Vector3 start{-6.0f, 0.0f, -22.5f};
    AimDash(start);
    auto& sword = Find<SwordRagdoll>(RightSwordPath);
    int impaled = 0, ended = 0;
    auto hits = Count(SwordRagdoll::SwordEnemyHit.In(world), impaled);
    auto end = Count(Orthelle::Prototype::DashArc::StraightDashEnded.In(world), ended);
    const int score = Score().Score();
    ClickDash();
    ASSERT_TRUE(Dash().GroundDash());
    // In the sword's path (not in the gaze, which would have made it the target), clear of the shield
    // on the other side.
    Engine::GameObject& enemy = SpawnEnemy(start + Engine::Vector3(0.4f, 0.0f, 3.0f));
    auto& health = *enemy.GetComponent<EnemyHealth>();
    ASSERT_TRUE(world.RunUntil([&] { return impaled > 0 || ended > 0; }, 60));
    ASSERT_EQ(impaled, 1);
    EXPECT_TRUE(enemy.GetComponent<EnemyMove>()->KnockedOver());
    EXPECT_EQ(enemy.GetTransform().Parent(), &sword.GetTransform());
    ASSERT_EQ(sword.ImpaledEnemies.size(), 1u);
    // With two hits allowed per dash, one halves it.
    EXPECT_NEAR(Dash().TargetPos().z, start.z + Length / 2.0f, 0.05f);
    ASSERT_TRUE(world.RunUntil([&] { return ended > 0; }, 60));
    EXPECT_EQ(impaled, 1);
    EXPECT_NEAR(Rig().Position().z, start.z + Length / 2.0f, 0.06f);
    EXPECT_EQ(enemy.GetTransform().Parent(), &QX().GetTransform());
    EXPECT_TRUE(sword.ImpaledEnemies.empty());
    EXPECT_EQ(health.CurrentHealth, 50 - QX().swordDashDamage);
    EXPECT_GT(Score().Score(), score);
}

TEST_F(DashImpale, TheShieldBashesTooAndTwoHitsEndTheDashWhereItBegan) {
    ASSERT_TRUE(ReachArena());
    const Engine::Vector3 start{-6.0f, 0.0f, -22.5f};
    AimDash(start);
    int impaled = 0, bashed = 0, ended = 0;
    auto swordHits = Count(SwordRagdoll::SwordEnemyHit.In(world), impaled);
    auto shieldHits = Count(ShieldRagdoll::ShieldEnemyHit.In(world), bashed);
    auto end = Count(Orthelle::Prototype::DashArc::StraightDashEnded.In(world), ended);
    ClickDash();
    // One in the sword's path on the right, one further on in the shield's on the left and clear of
    // the first's body volume, which rides on the sword once that enemy is carried.
    Engine::GameObject& first = SpawnEnemy(start + Engine::Vector3(0.4f, 0.0f, 2.0f));
    Engine::GameObject& second = SpawnEnemy(start + Engine::Vector3(-0.65f, 0.0f, 2.5f));
    ASSERT_TRUE(world.RunUntil([&] { return ended > 0; }, 60));
    EXPECT_EQ(impaled, 1);
    EXPECT_EQ(bashed, 1);
    EXPECT_LT(glm::length(Rig().Position() - start), 0.06f);
    EXPECT_EQ(first.GetComponent<EnemyHealth>()->CurrentHealth, 50 - QX().swordDashDamage);
    EXPECT_EQ(second.GetComponent<EnemyHealth>()->CurrentHealth, 50 - QX().shieldDashDamage);
    EXPECT_EQ(second.GetTransform().Parent(), &QX().GetTransform());
    EXPECT_TRUE(Find<ShieldRagdoll>("QXMobileHands/Left Hand Rig/Left Hand/Left Shield").BashedEnemies.empty());
}

TEST_F(DashImpale, AnAirDashCarriesNothing) {
    ASSERT_TRUE(ReachArena());
    // Near the wall, looking across the arena slightly upward: an air dash, then a fall.
    Rig().SetPosition({10.0f, 0.0f, -28.0f});
    Look(Engine::Vector3(0.0f, 0.105f, 1.0f));
    world.RunFrames(2);
    int impaled = 0, bashed = 0, landed = 0;
    auto swordHits = Count(SwordRagdoll::SwordEnemyHit.In(world), impaled);
    auto shieldHits = Count(ShieldRagdoll::ShieldEnemyHit.In(world), bashed);
    auto land = Count(Orthelle::Prototype::DashArc::ArcDashEnded.In(world), landed);
    ClickDash();
    ASSERT_TRUE(Dash().IsDashing());
    ASSERT_FALSE(Dash().GroundDash());
    // Standing in the straight run, in reach of both weapons.
    Engine::GameObject& enemy = SpawnEnemy({10.2f, 0.0f, -25.0f});
    ASSERT_TRUE(world.RunUntil([&] { return landed == 1; }, 60 * 5));
    EXPECT_EQ(impaled, 0);
    EXPECT_EQ(bashed, 0);
    EXPECT_FALSE(enemy.GetComponent<EnemyMove>()->KnockedOver());
    EXPECT_NE(enemy.GetTransform().Parent(), &Find<SwordRagdoll>(RightSwordPath).GetTransform());
}

TEST_F(DashImpale, ARespawnDuringTheDashKillsWhatTheSwordCarries) {
    adjust = MarkBoundaryOnTheDashPath;
    ASSERT_TRUE(ReachArena());
    const Engine::Vector3 start = MarkedDashStart;
    AimDash(start);
    int respawns = 0;
    auto counted = Count(Orthelle::Prototype::QXRespawn::PlayerRespawning.In(world), respawns);
    const int dashKills = Score().EnemiesKilledBySwordDash;
    ClickDash();
    Engine::GameObject& enemy = SpawnEnemy(start + Engine::Vector3(0.4f, 0.0f, 2.0f));
    auto& health = *enemy.GetComponent<EnemyHealth>();
    int impaled = 0;
    auto hits = Count(SwordRagdoll::SwordEnemyHit.In(world), impaled);
    ASSERT_TRUE(world.RunUntil([&] { return respawns > 0; }, 60));
    ASSERT_EQ(impaled, 1);
    EXPECT_TRUE(health.Dying());
    EXPECT_EQ(health.CurrentHealth, 0);
    EXPECT_EQ(enemy.GetTransform().Parent(), &QX().GetTransform());
    EXPECT_TRUE(Find<SwordRagdoll>(RightSwordPath).ImpaledEnemies.empty());
    EXPECT_EQ(Score().EnemiesKilledBySwordDash, dashKills + 1);
    EXPECT_FALSE(Dash().IsDashing());
}

TEST_F(WeaponsTest, ARaisedShieldCountsEachBlowOnItAsBlockedAndALoweredOneDoesNot) {
    // The shield is in the hand without the controller: the left for a right-handed player, the right
    // for a left-handed one.
    for (auto hand : {Engine::ControllerHandedness::Right, Engine::ControllerHandedness::Left}) {
        SCOPED_TRACE(static_cast<int>(hand));
        Connect(hand);
        ASSERT_TRUE(ReachArena());
        Look({0.0f, 0.0f, 1.0f});
        world.RunFrames(2);
        StrokeUp();
        ASSERT_TRUE(Orthelle::Prototype::QXMobileHandsController::Instance()->IsBlocking());
        // A melee enemy flies in and strikes: its limb meets the raised shield on its way to the body.
        Engine::GameObject& enemy = SpawnEnemy(Rig().Position() + Engine::Vector3(0.0f, 0.0f, 5.0f));
        auto& attack = *enemy.GetComponent<Orthelle::QX::EnemyAttack>();
        auto& player = *Orthelle::QX::PlayerHealth::Instance();
        ASSERT_TRUE(world.RunUntil([&] { return attack.CanDamage(); }, 60 * 15));
        int blocks = Score().AttacksBlockedWithShield;
        int health = player.CurrentHealth;
        ASSERT_TRUE(world.RunUntil([&] { return player.CurrentHealth < health; }, 60 * 4));
        EXPECT_EQ(Score().AttacksBlockedWithShield, blocks + 1);
        // A stroke the other way lowers it: the next blow hurts without a block.
        StrokeDown();
        ASSERT_FALSE(Orthelle::Prototype::QXMobileHandsController::Instance()->IsBlocking());
        blocks = Score().AttacksBlockedWithShield;
        health = player.CurrentHealth;
        ASSERT_TRUE(world.RunUntil([&] { return player.CurrentHealth < health; }, 60 * 4));
        EXPECT_EQ(Score().AttacksBlockedWithShield, blocks);
        app->LoadGame(0, 0);
        ASSERT_TRUE(world.RunUntil([&] { return Engine::Log::Contains("Level begun: Varnhold") && !Orthelle::QX::QXManager::Instance(); }, 2000));
        Engine::Log::Clear();
    }
}

}  // namespace
}  // namespace OrthelleTest
