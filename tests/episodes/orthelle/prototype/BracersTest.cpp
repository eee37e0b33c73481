// The bracers through the arena scene on the single-controller layout, for either hand holding the
// controller: a blow on the raised bracer counts as blocked and pulses that hand's controller, and a
// shot meeting it is turned aside, faster, to the bracer's side of the hand, into a killing shot.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioMiddleware.h"
#include "episodes/orthelle/qx/EnemyAttack.h"
#include "episodes/orthelle/qx/EnemyHaptics.h"
#include "episodes/orthelle/qx/EnemyHealth.h"
#include "episodes/orthelle/qx/EnemyMove.h"
#include "episodes/orthelle/qx/EnemyProjectile.h"
#include "episodes/orthelle/qx/PlayerHealth.h"
#include "episodes/orthelle/qx/QXEnemyManager.h"
#include "framework/input/Providers/HapticInput.h"
#include "tests/episodes/orthelle/support/PlayerArena.h"

namespace OrthelleTest {
namespace {

using Engine::ControllerHandedness;
using Engine::Vector3;
namespace QX = Orthelle::QX;

class BracersTest : public PlayerArena {
protected:
    struct Side {
        ControllerHandedness hand;
        const char* bracer;
        float mirror;  // +1 for the right hand, -1 for the left
    };
    static constexpr Side Sides[] = {
        {ControllerHandedness::Right, "QXMobileHands/Right Hand Rig/Right Hand/Bracer", 1.0f},
        {ControllerHandedness::Left, "QXMobileHands/Left Hand Rig/Left Hand/Bracer", -1.0f},
    };

    // Turns the controller slowly to (pitch, yaw): the upright sword moves too slowly to strike.
    void TurnController(float pitch, float yaw) {
        const Engine::Quaternion from = Controller().orientation;
        const Engine::Quaternion to = Engine::Quat::Euler(pitch, yaw, 0.0f);
        constexpr int Frames = 90;
        for (int i = 1; i <= Frames; ++i) {
            Controller().orientation = Engine::Quat::Slerp(from, to, static_cast<float>(i) / Frames);
            world.Step();
        }
    }
    // The controller pointed up and across the body: the forearm, and its bracer, held up in front.
    void RaiseForearm(const Side& side) { TurnController(-60.0f, -30.0f * side.mirror); }
    // The headset's controller has no vibration, so its haptic controls ignore pulses; switched on
    // here, they keep every pulse they are given (nothing expires them), and each test reads which
    // control took one and how strong.
    struct Pulses {
        std::size_t own = 0, other = 0;
        float ownStrength = 0.0f;
    };
    static QuorvexVR::Application::Input::Providers::HapticInput& Haptic(const Side& side, bool own) {
        const QX::EnemyHaptics haptics = QX::EnemyHaptics::Find();
        return *((side.mirror > 0.0f) == own ? haptics.hapticA : haptics.hapticB);
    }
    static Pulses Felt(const Side& side) {
        Haptic(side, true).SetInputActive(true);
        Haptic(side, false).SetInputActive(true);
        return {Haptic(side, true).ClipCount(), Haptic(side, false).ClipCount(), Haptic(side, true).ClampedStrength()};
    }
    void BackToTheHub() {
        for (const Side& side : Sides) Haptic(side, true).SetInputActive(false);
        app->LoadGame(0, 0);
        ASSERT_TRUE(world.RunUntil([&] { return Engine::Log::Contains("Level begun: Varnhold") && !QX::QXManager::Instance(); }, 2000));
        Engine::Log::Clear();
    }
};

// The match ends in each case, so each hand has a game of its own.
class BracerBlockTest : public BracersTest, public ::testing::WithParamInterface<int> {};

TEST_P(BracerBlockTest, ABlowOnTheRaisedBracerIsBlockedPulsesThatHandAndShowsInTheBonus) {
    const Side& side = Sides[GetParam()];
    SCOPED_TRACE(side.bracer);
    Connect(side.hand);
    ASSERT_TRUE(ReachArena());
    Look({0.0f, 0.0f, 1.0f});
    world.RunFrames(2);
    Engine::GameObject& enemy = SpawnEnemy(Rig().Position() + Vector3(0.0f, 0.0f, 5.0f));
    auto& attack = *enemy.GetComponent<QX::EnemyAttack>();
    auto& player = *QX::PlayerHealth::Instance();
    ASSERT_TRUE(world.RunUntil([&] { return attack.CanDamage(); }, 60 * 15));
    // With the controller held low the blow passes both bracers and only hurts.
    int health = player.CurrentHealth;
    ASSERT_TRUE(world.RunUntil([&] { return player.CurrentHealth < health; }, 60 * 4));
    EXPECT_EQ(Score().AttacksBlockedWithBracers, 0);
    // Raised, the bracer meets the claw; each later blow swings the claw out afresh and meets it
    // again on its way to the body, which the blow still hurts.
    const Engine::GameObject& claw = enemy.GetTransform().Find("Claw")->GetGameObject();
    RaiseForearm(side);
    const int blocks = Score().AttacksBlockedWithBracers;
    ASSERT_TRUE(world.RunUntil([&] { return !claw.ActiveSelf(); }, 60 * 3));
    health = player.CurrentHealth;
    ASSERT_TRUE(world.RunUntil([&] { return claw.ActiveSelf(); }, 60 * 3));
    const Pulses before = Felt(side);
    world.Step();
    EXPECT_EQ(Score().AttacksBlockedWithBracers, blocks + 1);
    const Pulses after = Felt(side);
    EXPECT_EQ(after.own, before.own + 1);
    EXPECT_EQ(after.other, before.other);
    EXPECT_NEAR(after.ownStrength - before.ownStrength, 0.3f, 1e-4f);
    EXPECT_LT(player.CurrentHealth, health);
    // The match's bonus lists the blocks at twice their count.
    player.TakeDamage(1000);
    ASSERT_TRUE(world.RunUntil([&] { return Logged("Attacks Blocked with Bracers: "); }, 60 * 10));
    const int count = Score().AttacksBlockedWithBracers;
    EXPECT_GE(count, 1);
    EXPECT_TRUE(Logged("Attacks Blocked with Bracers: " + std::to_string(count) + ", with mult: " + std::to_string(2 * count)));
}

INSTANTIATE_TEST_SUITE_P(EitherHand, BracerBlockTest, ::testing::Values(0, 1));

TEST_F(BracersTest, AShotMeetingTheBracerTurnsAsideToItsSideFasterAndKillsTheEnemyInItsWay) {
    for (const Side& side : Sides) {
        SCOPED_TRACE(side.bracer);
        Connect(side.hand);
        ASSERT_TRUE(ReachArena());
        // Looking away from the shot keeps the other hand's shield, which follows the head, out of its way.
        Look({-side.mirror, 0.0f, 0.0f});
        // The forearm held up and out, its bracer ahead of the body and clear of the other hand's shield.
        TurnController(-60.0f, 60.0f * side.mirror);
        Engine::Transform& bracer = *Rig().Find(side.bracer);
        QX::QXEnemyManager::Instance()->rangedTargetPlayerChance = 99;
        // A shooter off to the side of the controller's hand: its shot crosses in front of the player.
        SpawnEnemy(Rig().Position() + Vector3(8.0f * side.mirror, 0.0f, 1.0f), false);
        std::vector<QX::EnemyProjectile*> shots;
        ASSERT_TRUE(world.RunUntil([&] {
            shots.clear();
            world.FindObjectsOfType<QX::EnemyProjectile>(shots);
            return !shots.empty();
        }, 60 * 20));
        QX::EnemyProjectile& shot = *shots.front();
        const float speed = shot.moveSpeed;
        // A shot aimed at the player meets the body before a hand the arm model holds this close, so the
        // player steps beside the shot's line: it passes just in front of the body, through the bracer.
        const Vector3 crossing = shot.GetTransform().Position() + shot.travelDirection * 3.0f;
        const Vector3 offset = bracer.Position() - Rig().Position();
        Rig().SetPosition({crossing.x - offset.x, crossing.y - offset.y, crossing.z - 0.47f});
        world.Step();
        const Vector3 right = bracer.Right();
        const auto& audio = Engine::AudioMiddleware::Get();
        const int deflections = audio.PlayedCount("QX_Bracer_Deflect");
        const int shieldHits = audio.PlayedCount("QX_Shield_Hit");
        const Pulses before = Felt(side);
        ASSERT_TRUE(world.RunUntil([&] { return shot.deflected; }, 60 * 2));
        EXPECT_EQ(audio.PlayedCount("QX_Bracer_Deflect"), deflections + 1);
        EXPECT_EQ(audio.PlayedCount("QX_Shield_Hit"), shieldHits);
        const Pulses after = Felt(side);
        EXPECT_EQ(after.own, before.own + 1);
        EXPECT_EQ(after.other, before.other);
        EXPECT_NEAR(after.ownStrength, 1.0f, 1e-4f);
        EXPECT_FLOAT_EQ(shot.moveSpeed, 2.0f * speed);
        EXPECT_NEAR(Engine::Vector::Dot(shot.travelDirection, right), side.mirror, 1e-3f);
        // A melee enemy standing in the turned shot's way falls to it.
        QX::QXEnemyManager::Instance()->meleeTargetPlayerChance = 0;
        const Vector3 at = shot.GetTransform().Position() + shot.travelDirection * 4.0f;
        Engine::GameObject& victim = SpawnEnemy({at.x, 0.0f, at.z});
        auto& victimHealth = *victim.GetComponent<QX::EnemyHealth>();
        ASSERT_TRUE(world.RunUntil([&] { return victimHealth.Dying(); }, 60 * 2));
        EXPECT_TRUE(victim.GetComponent<QX::EnemyMove>()->KnockedOver());
        EXPECT_EQ(QX::PlayerHealth::Instance()->CurrentHealth, 100);
        BackToTheHub();
    }
}

}  // namespace
}  // namespace OrthelleTest
