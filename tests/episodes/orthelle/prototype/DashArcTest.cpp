// The gaze dash and the respawn through the arena scene: the head looks, the touchpad click aims and
// releases, and the rig moves; leaving the arena fades the view to black and back around the respawn.
#include <gtest/gtest.h>

#include "engine/audio/AudioMiddleware.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Image.h"
#include "episodes/orthelle/prototype/QXMobileHandsController.h"
#include "episodes/orthelle/prototype/QXRespawn.h"
#include "episodes/orthelle/qx/PlayerHealth.h"
#include "tests/episodes/orthelle/support/PlayerArena.h"

namespace OrthelleTest {
namespace {

using DashArcTest = PlayerArena;
using Orthelle::Prototype::DashArc;
using Orthelle::Prototype::QXRespawn;

TEST_F(DashArcTest, DashIsOffUntilThePlayBeginsAndTheIntroDelayHasPassed) {
    ASSERT_TRUE(ReachLevel(ArenaGame));
    EXPECT_FALSE(Dash().DashEnabled());
    ASSERT_TRUE(world.RunUntil([&] { return Dash().DashEnabled(); }, 60 * 6));
}

TEST_F(DashArcTest, ReleasingTheClickDashesStraightToTheFloorPointInHalfASecond) {
    ASSERT_TRUE(ReachArena());
    const Engine::Vector3 start = Rig().Position();
    const Engine::Vector3 target = start + Engine::Vector3(0.0f, 0.0f, 8.0f);
    LookAt(target);
    world.RunFrames(2);
    const int dashes = Engine::AudioMiddleware::Get().PlayedCount("QX_Dash");
    int started = 0;
    auto counted = Count(DashArc::DashStarted.In(world), started);
    ClickDash();
    EXPECT_TRUE(Dash().IsDashing());
    EXPECT_TRUE(Dash().GroundDash());
    EXPECT_EQ(started, 1);
    EXPECT_EQ(Engine::AudioMiddleware::Get().PlayedCount("QX_Dash"), dashes + 1);
    EXPECT_NEAR(Dash().TargetPos().z, target.z, 0.05f);

    // Pressing again during the dash neither restarts the aim nor dashes twice.
    ClickDash(2);
    EXPECT_EQ(started, 1);
    RunSeconds(0.6);
    EXPECT_FALSE(Dash().IsDashing());
    EXPECT_LT(glm::length(Rig().Position() - target), 0.06f);
    EXPECT_FALSE(Dash().LandingIcon->ActiveSelf());
}

TEST_F(DashArcTest, ALeftHandedPlayersSingleControllerDashesAndStrokesToo) {
    Connect(Engine::ControllerHandedness::Left);
    ASSERT_TRUE(ReachArena());
    AimDash(Rig().Position());
    ClickDash();
    EXPECT_TRUE(Dash().IsDashing());
    RunSeconds(0.6);
    StrokeUp();
    EXPECT_TRUE(Orthelle::Prototype::QXMobileHandsController::Instance()->IsBlocking());
}

TEST_F(DashArcTest, AGazeAtAWallTargetsTheFloorAMetreShortOfIt) {
    ASSERT_TRUE(ReachArena());
    // The wall ring is 34 m from the centre: stand 10 m inside it and look straight at it.
    Rig().SetPosition({0.0f, 0.0f, 23.5f});
    Look({0.0f, 0.0f, 1.0f});
    world.RunFrames(2);
    Controller().isTouching = true;
    Controller().clickButtonState = true;
    world.RunFrames(3);
    EXPECT_TRUE(Dash().HasTarget());
    EXPECT_TRUE(Dash().GroundDash());
    EXPECT_NEAR(Dash().TargetPos().y, 0.0f, 1e-3f);
    EXPECT_NEAR(Dash().TargetPos().z, 33.5f - 1.0f, 0.3f);
}

TEST_F(DashArcTest, PlayerTakesNoDamageWhileDashing) {
    ASSERT_TRUE(ReachArena());
    auto& health = *Orthelle::QX::PlayerHealth::Instance();
    LookAt(Rig().Position() + Engine::Vector3(0.0f, 0.0f, 8.0f));
    world.RunFrames(2);
    ClickDash();
    ASSERT_TRUE(Dash().IsDashing());
    const int before = health.CurrentHealth;
    health.TakeDamage(10);
    EXPECT_EQ(health.CurrentHealth, before);
    RunSeconds(0.7);
    health.TakeDamage(10);
    EXPECT_EQ(health.CurrentHealth, before - 10);
}

TEST_F(DashArcTest, AnUpwardGazeOverOpenGroundGoesStraightToItsAirPointAndOnAlongAnArc) {
    // A tall block across the flight path gives the arc somewhere to land short of the wall.
    adjust = [](Arena& a) {
        Engine::GameObject& block = a.floor->GetScene().CreateGameObject("Block");
        block.GetTransform().SetPosition({-24.0f, 10.0f, -22.5f});
        block.AddComponent<Engine::BoxCollider>().SetSize({2.0f, 20.0f, 20.0f});
    };
    ASSERT_TRUE(ReachArena());
    // Slightly upward toward -x: the gaze meets nothing within 20 m and the floor is more than
    // 2 m below the end of its reach.
    Look(Engine::Vector3(-1.0f, 0.105f, 0.0f));
    world.RunFrames(2);
    Controller().isTouching = true;
    Controller().clickButtonState = true;
    world.RunFrames(3);
    ASSERT_FALSE(Dash().GroundDash());
    ASSERT_TRUE(Dash().HasTarget());
    const Engine::Vector3 air = Dash().TargetPos();
    int straight = 0;
    auto s = Count(DashArc::StraightDashEnded.In(world), straight);
    Controller().clickButtonState = false;
    Controller().isTouching = false;
    ASSERT_TRUE(world.RunUntil([&] { return straight == 1; }, 60));
    // The arc's first step runs in the frame the straight phase reached the air point.
    const float first = glm::length(Rig().Position() - air);
    EXPECT_GT(first, 0.0f);
    world.RunFrames(3);
    EXPECT_TRUE(Dash().IsDashing());
    EXPECT_GT(glm::length(Rig().Position() - air), first);
}

TEST_F(DashArcTest, FallingBelowTheFloorRespawnsBehindAFadeThatEnds) {
    ASSERT_TRUE(ReachArena());
    auto& respawn = *QXRespawn::Instance();
    auto& fade = *level.head->GetTransform().Find("Fade Image")->GetGameObject().GetComponent<Engine::Image>();
    int respawning = 0;
    auto counted = Count(QXRespawn::PlayerRespawning.In(world), respawning);
    Rig().SetPosition({1.5f, QXRespawn::FloorLimit, -10.0f});
    // The watcher looks at most ten times a second.
    ASSERT_TRUE(world.RunUntil([&] { return respawning == 1; }, 8));
    EXPECT_TRUE(respawn.Disabled());
    EXPECT_TRUE(Dash().IsRespawning());
    ASSERT_TRUE(world.RunUntil([&] { return Rig().Position() == Dash().RespawnPosition; }, 120));
    EXPECT_EQ(fade.color, Engine::Color::Black());
    ASSERT_TRUE(world.RunUntil([&] { return !Dash().IsRespawning(); }, 240));
    EXPECT_EQ(fade.color, Engine::Color::Clear());
    EXPECT_EQ(respawning, 1);
    RunSeconds(1.1);
    EXPECT_FALSE(respawn.Disabled());
}

TEST_F(DashArcTest, StandingOutsideTheWallsRespawnsAndStandingInsideDoesNot) {
    ASSERT_TRUE(ReachArena());
    int respawning = 0;
    auto counted = Count(QXRespawn::PlayerRespawning.In(world), respawning);
    Rig().SetPosition({0.0f, 0.0f, 30.0f});
    RunSeconds(0.5);
    EXPECT_EQ(respawning, 0);
    Rig().SetPosition({0.0f, 0.0f, 38.0f});
    ASSERT_TRUE(world.RunUntil([&] { return respawning == 1; }, 8));
}

}  // namespace
}  // namespace OrthelleTest
