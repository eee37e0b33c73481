// The low-health vignette in the arena: each hit that gets through sets the vignette mesh's
// "_LowHealthAmount" from the health left, 1 at 250 or less and 0 at 1000 or more.
#include <gtest/gtest.h>

#include "episodes/orthelle/qx/CameraVignette.h"
#include "episodes/orthelle/qx/PlayerHealth.h"
#include "tests/episodes/orthelle/support/ArenaWorld.h"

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

}  // namespace
