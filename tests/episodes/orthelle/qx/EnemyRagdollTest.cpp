// The enemies' ragdolls through the arena scene: a knocked-over enemy tumbles as one jointed figure,
// comes to rest and stands up; a killed one tumbles, dissolves and goes back to its pool standing,
// and tumbles in one piece again in its next life.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Ragdoll.h"
#include "engine/physics/Rigidbody.h"
#include "episodes/orthelle/prototype/EnemyInitializer.h"
#include "tests/episodes/orthelle/support/EnemyArena.h"

namespace OrthelleTest {
namespace {

using EnemyRagdollTest = EnemyArena;
using Engine::Vector3;

Engine::Rigidbody& Limb(QX::EnemyMove& enemy, const char* name) {
    return *enemy.GetTransform().Find(name)->GetGameObject().GetComponent<Engine::Rigidbody>();
}

// How far the two halves of each joint of the figure stand apart: 0 while every joint holds. Each
// joint's anchor as seen from the limb below it, in the standing pose.
float WorstJointGap(QX::EnemyMove& enemy) {
    struct Half {
        const char* limb;
        Vector3 inOnto;
    };
    float worst = 0.0f;
    for (const Half& half : {Half{"Ragdoll/Chest", {0.0f, 0.2f, 0.0f}}, Half{"Ragdoll/Head", {0.0f, 0.25f, 0.0f}}}) {
        auto* joint = enemy.GetTransform().Find(half.limb)->GetGameObject().GetComponent<Engine::CharacterJoint>();
        const Engine::Rigidbody* onto = joint->connectedBody.Get();
        if (!onto) return 1e9f;
        worst = std::max(worst, Engine::Vector::Distance(joint->GetTransform().TransformPoint(joint->anchor),
                                                         onto->GetTransform().TransformPoint(half.inOnto)));
    }
    return worst;
}

// Knocks the enemy over as a hit does, and shoves its head alone sideways, which a loose head would
// follow out of the figure.
void Throw(QX::EnemyMove& enemy) {
    enemy.KnockOver();
    auto* init = enemy.GetComponent<Orthelle::Prototype::EnemyInitializer>();
    init->ApplyForce(&Limb(enemy, "Ragdoll/Pelvis"), {0.0f, 40.0f, 10.0f}, Engine::ForceMode::Impulse);
    Limb(enemy, "Ragdoll/Head").AddForce({6.0f, 0.0f, 0.0f}, Engine::ForceMode::VelocityChange);
}

bool InStandingPose(QX::EnemyMove& enemy) {
    const Engine::Transform& body = enemy.GetTransform();
    return Engine::Vector::Distance(Limb(enemy, "Ragdoll/Pelvis").GetTransform().Position(), body.TransformPoint({0.0f, 0.9f, 0.0f})) < 1e-3f &&
           Engine::Vector::Distance(Limb(enemy, "Ragdoll/Head").GetTransform().Position(), body.TransformPoint({0.0f, 1.8f, 0.05f})) < 1e-3f;
}

bool AllKinematic(QX::EnemyMove& enemy) {
    for (const auto& limb : enemy.GetComponent<Engine::Ragdoll>()->Limbs())
        if (!limb->IsKinematic()) return false;
    return true;
}

TEST_F(EnemyRagdollTest, KnockedOverEnemyTumblesInOnePieceRestsAndStandsUp) {
    Load();
    MovePlayer({0.0f, 0.0f, -8.0f});
    QX::EnemyMove& enemy = SpawnAt(EnemyContent::Kind::Melee, {0.0f, 0.0f, -6.0f});
    RunSeconds(3.0);
    auto* init = enemy.GetComponent<Orthelle::Prototype::EnemyInitializer>();
    ASSERT_EQ(init->rbds.size(), 3u);
    EXPECT_TRUE(AllKinematic(enemy));
    Throw(enemy);
    EXPECT_TRUE(init->IsRagdoll());
    EXPECT_FALSE(enemy.GetComponent<Engine::Animator>()->Enabled());
    float worstGap = 0.0f;
    float highest = 0.0f;
    ASSERT_TRUE(world.RunUntil(
        [&] {
            worstGap = std::max(worstGap, WorstJointGap(enemy));
            highest = std::max(highest, Limb(enemy, "Ragdoll/Pelvis").GetTransform().Position().y);
            return !enemy.KnockedOver();
        },
        60 * 10));
    EXPECT_GT(highest, 3.0f) << "thrown up into the air";
    EXPECT_LT(worstGap, 0.1f) << "the limbs stay joined while they tumble";
    // Neighbouring limbs do not collide with each other; the others still do.
    auto& physics = world.GetSubsystem<Engine::PhysicsWorld>();
    const auto box = [&](const char* name) { return Limb(enemy, name).GetComponent<Engine::BoxCollider>(); };
    EXPECT_TRUE(physics.GetIgnoreCollision(*box("Ragdoll/Chest"), *box("Ragdoll/Pelvis")));
    EXPECT_TRUE(physics.GetIgnoreCollision(*box("Ragdoll/Head"), *box("Ragdoll/Chest")));
    EXPECT_FALSE(physics.GetIgnoreCollision(*box("Ragdoll/Head"), *box("Ragdoll/Pelvis")));
    // At rest it stands up where it lay, animated again, its limbs back in the standing pose.
    EXPECT_EQ(enemy.GetComponent<Engine::Animator>()->GetCurrentAnimatorStateInfo().name, "Standup");
    EXPECT_FALSE(init->IsRagdoll());
    EXPECT_TRUE(AllKinematic(enemy));
    EXPECT_TRUE(InStandingPose(enemy));
    RunSeconds(1.55);
    EXPECT_TRUE(enemy.CanMove());
}

TEST_F(EnemyRagdollTest, KilledEnemyTumblesReturnsToItsPoolStandingAndTumblesInOnePieceInItsNextLife) {
    Load();
    MovePlayer({0.0f, 0.0f, -8.0f});
    QX::EnemyMove& enemy = SpawnAt(EnemyContent::Kind::Melee, {0.0f, 0.0f, -6.0f});
    RunSeconds(3.0);
    auto& health = *enemy.GetComponent<QX::EnemyHealth>();
    auto* init = enemy.GetComponent<Orthelle::Prototype::EnemyInitializer>();
    // A deflected shot's blow: lethal damage and a throw.
    health.TakeDamage(100000, Orthelle::DamageType::none);
    Throw(enemy);
    for (const auto& limb : init->rbds) EXPECT_FLOAT_EQ(limb->SleepThreshold(), init->DeadSleepThreshold);
    float worstGap = 0.0f;
    ASSERT_TRUE(world.RunUntil(
        [&] {
            if (!enemy.GetGameObject().ActiveSelf()) return true;
            EXPECT_TRUE(init->IsRagdoll()) << "a dying enemy never stands up";
            worstGap = std::max(worstGap, WorstJointGap(enemy));
            return false;
        },
        60 * 4));
    EXPECT_LT(worstGap, 0.1f);
    // Back in the pool: animated, kinematic and standing, as it was made.
    EXPECT_FALSE(init->IsRagdoll());
    EXPECT_TRUE(enemy.GetComponent<Engine::Animator>()->Enabled());
    EXPECT_TRUE(AllKinematic(enemy));
    EXPECT_TRUE(InStandingPose(enemy));

    // The pool hands out its unused copies first; the veteran comes back last.
    QX::EnemyMove* again = nullptr;
    for (int i = 0; i < EnemyContent::MeleePoolSize; ++i) again = &SpawnAt(EnemyContent::Kind::Melee, {-10.0f + 2.0f * i, 0.0f, 12.0f});
    ASSERT_EQ(again, &enemy);
    MovePlayer({0.0f, 0.0f, -8.0f});
    enemy.GetTransform().SetPosition({0.0f, 0.0f, -6.0f});
    RunSeconds(3.0);
    EXPECT_FLOAT_EQ(init->rbds.front()->SleepThreshold(), init->AnimatedSleepThreshold);
    EXPECT_TRUE(AllKinematic(enemy));
    Throw(enemy);
    worstGap = 0.0f;
    ASSERT_TRUE(world.RunUntil(
        [&] {
            worstGap = std::max(worstGap, WorstJointGap(enemy));
            return !enemy.KnockedOver();
        },
        60 * 10));
    EXPECT_LT(worstGap, 0.1f) << "its joints came back with it";
    EXPECT_TRUE(InStandingPose(enemy));
}

// A ragdoll flung through the floor in one physics step falls below it for ever, its enemy still
// knocked over where it went down and never cleared from the wave. Under the floor, and off its
// edge, it dies.
TEST_F(EnemyRagdollTest, AKnockedOverEnemyWhoseRagdollComesOutUnderTheFloorDies) {
    Load();
    MovePlayer({0.0f, 0.0f, -8.0f});
    const Vector3 outside(OrthelleScene::FloorHalfWidth + 10.0f, -3.0f, 0.0f);
    for (const Vector3& below : {Vector3(20.0f, -1.6f, 12.0f), outside}) {
        SCOPED_TRACE(below.x);
        QX::EnemyMove& enemy = SpawnAt(EnemyContent::Kind::Shooter, {20.0f, 0.0f, 12.0f});
        RunSeconds(3.0);
        ASSERT_EQ(Living(), 1);
        enemy.KnockOver();
        const Vector3 pelvis = Limb(enemy, "Ragdoll/Pelvis").GetTransform().Position();
        for (const auto& limb : enemy.GetComponent<Engine::Ragdoll>()->Limbs())
            limb->GetTransform().SetPosition(below + limb->GetTransform().Position() - pelvis);
        auto& health = *enemy.GetComponent<QX::EnemyHealth>();
        ASSERT_TRUE(world.RunUntil([&] { return health.Dying(); }, 60)) << "still falling after a second";
        ASSERT_TRUE(world.RunUntil([&] { return Living() == 0; }, 60 * 5));
    }
}

}  // namespace
}  // namespace OrthelleTest
