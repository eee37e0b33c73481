// The low-health vignette in the arena: each hit that gets through sets the vignette mesh's
// "_LowHealthAmount" from the health left, 1 at 250 or less and 0 at 1000 or more. The dash vignette
// of the main camera is on for the length of each dash: a ground dash's straight run, an air dash's
// run and fall, and no longer than a respawn that cuts a dash off.
#include <gtest/gtest.h>

#include "engine/render/PostProcessingBehaviour.h"
#include "episodes/orthelle/prototype/QXRespawn.h"
#include "episodes/orthelle/qx/CameraVignette.h"
#include "episodes/orthelle/qx/PlayerHealth.h"
#include "tests/episodes/orthelle/support/ArenaWorld.h"
#include "tests/episodes/orthelle/support/PlayerArena.h"

namespace {

using namespace OrthelleTest;
using Orthelle::QX::CameraVignette;
using Orthelle::QX::PlayerHealth;

class ArenaVignette : public ArenaWorld {
protected:
    float LowHealth() {
        auto* vignette = world.FindObjectOfType<CameraVignette>();
        return vignette->VignetteMaterial()->GetFloat(CameraVignette::LowHealthProperty);
    }
};

TEST_F(ArenaVignette, TheVignetteStartsClearAndFollowsTheHealthLeft) {
    adjust = [](Orthelle::Content::OrthelleScene::Arena& arena) {
        arena.player->GetComponentInChildren<PlayerHealth>(true)->StartingHealth = 1200;
    };
    ASSERT_TRUE(ReachArena());
    auto* vignette = world.FindObjectOfType<CameraVignette>();
    ASSERT_NE(vignette, nullptr);
    ASSERT_NE(vignette->VignetteMaterial(), nullptr);
    EXPECT_EQ(LowHealth(), 0.0f);
    EXPECT_EQ(vignette->VignetteMaterial()->GetFloat(CameraVignette::DashProperty), 0.0f);
    const struct {
        int hit;
        float amount;
    } hits[] = {{100, 0.0f}, {350, 1.0f / 3.0f}, {375, 0.8333333f}, {200, 1.0f}};
    for (const auto& h : hits) {
        PlayerHealth::Instance()->TakeDamage(h.hit);
        EXPECT_NEAR(LowHealth(), h.amount, 1e-5f) << PlayerHealth::Instance()->CurrentHealth;
    }
    vignette->EndHealthVignette();
    EXPECT_EQ(LowHealth(), 0.0f);
}

TEST_F(ArenaVignette, WithTheDefaultStartingHealthEveryHitDrivesItToOne) {
    ASSERT_TRUE(ReachArena());
    PlayerHealth::Instance()->TakeDamage(1);
    EXPECT_EQ(LowHealth(), 1.0f);
}

class DashVignette : public PlayerArena {
protected:
    bool VignetteOn() const {
        return Head().GetGameObject().GetComponent<Engine::PostProcessingBehaviour>()->profile->vignette.enabled;
    }
    // Holds the click until the aim has a target; the release then dashes.
    void Aim() {
        Controller().isTouching = true;
        Controller().clickButtonState = true;
        world.RunFrames(3);
    }
    void Release() {
        Controller().clickButtonState = false;
        Controller().isTouching = false;
        world.Step();
    }
};

TEST_F(DashVignette, AGroundDashDarkensTheViewUntilItsStraightRunEnds) {
    ASSERT_TRUE(ReachArena());
    EXPECT_FALSE(VignetteOn());
    int ended = 0;
    auto end = Count(Orthelle::Prototype::DashArc::StraightDashEnded.In(world), ended);
    AimDash(Rig().Position());
    ClickDash();
    ASSERT_TRUE(Dash().GroundDash());
    EXPECT_TRUE(VignetteOn());
    ASSERT_TRUE(world.RunUntil([&] { return ended == 1; }, 60));
    EXPECT_FALSE(VignetteOn());
}

TEST_F(DashVignette, AnAirDashKeepsItThroughTheFallAndLandingEndsIt) {
    ASSERT_TRUE(ReachArena());
    // Near the wall, looking across the arena slightly upward and clear of the tower: the gaze meets
    // nothing and the floor lies too far below, so the dash flies to the air point and falls from there.
    Rig().SetPosition({10.0f, 0.0f, -28.0f});
    Look(Engine::Vector3(0.0f, 0.105f, 1.0f));
    world.RunFrames(2);
    Aim();
    ASSERT_FALSE(Dash().GroundDash());
    ASSERT_TRUE(Dash().HasTarget());
    const Engine::Vector3 landing = Dash().FinalDashPos();
    int straight = 0, landed = 0;
    auto s = Count(Orthelle::Prototype::DashArc::StraightDashEnded.In(world), straight);
    auto a = Count(Orthelle::Prototype::DashArc::ArcDashEnded.In(world), landed);
    Release();
    EXPECT_TRUE(VignetteOn());
    ASSERT_TRUE(world.RunUntil([&] { return straight == 1; }, 60));
    EXPECT_TRUE(VignetteOn());
    ASSERT_TRUE(world.RunUntil([&] { return landed == 1; }, 60 * 5));
    EXPECT_FALSE(VignetteOn());
    EXPECT_FALSE(Dash().IsDashing());
    // The fall carries on from the dash and comes down on the arena's floor, well inside the walls.
    EXPECT_EQ(Rig().Position(), landing);
    EXPECT_NEAR(landing.y, 0.0f, 1e-3f);
    EXPECT_LT(glm::length(Engine::Vector3(landing.x, 0.0f, landing.z)), 32.0f);
}

TEST_F(DashVignette, ARespawnThatCutsADashOffEndsItAtOnce) {
    adjust = MarkBoundaryOnTheDashPath;
    ASSERT_TRUE(ReachArena());
    AimDash(MarkedDashStart);
    int respawns = 0;
    auto counted = Count(Orthelle::Prototype::QXRespawn::PlayerRespawning.In(world), respawns);
    ClickDash();
    ASSERT_TRUE(VignetteOn());
    ASSERT_TRUE(world.RunUntil([&] { return respawns == 1; }, 60));
    EXPECT_FALSE(VignetteOn());
}

}  // namespace
