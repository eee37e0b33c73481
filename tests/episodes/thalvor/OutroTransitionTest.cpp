// The outro in the level's last cave: the player swimming into its volume ends play and goes black,
// is put with the boss at the finale's places with the outro hand, comes back into view, and the
// shockwave prompt and then its volumes come on, each step on the level clock. Anything else that
// swims in changes nothing.
#include <gtest/gtest.h>

#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Image.h"
#include "episodes/thalvor/OutroTransition.h"
#include "episodes/thalvor/player/PlayerControl.h"
#include "framework/blocks/Pool.h"
#include "framework/blocks/PoolMember.h"
#include "tests/episodes/thalvor/support/ThalvorWorld.h"

namespace {

using namespace ThalvorTest;
using Thalvor::OutroTransition;

class Outro : public ThalvorWorld {
protected:
    Outro() {
        // The level laid straight to its last cave: the starting cave, then the end.
        adjust = [this](ThalvorScene::Level& l) {
            l.track.builder->changePhase(3);
            for (const auto& pool : l.track.connectors[2]) {
                auto* outro = pool->memberTemplate->GetGameObject().GetComponentInChildren<OutroTransition>(true);
                outro->transitionEvent.AddListener([this] { ++transitions; });
            }
        };
    }
    OutroTransition& Volume() const {
        return *Builder().currentModules.back()->GetGameObject().GetComponentInChildren<OutroTransition>();
    }
    // The rig held and put into the volume.
    void SwimIn(Engine::GameObject& swimmer) {
        if (auto* control = swimmer.GetComponent<Thalvor::Player::PlayerControl>()) control->SetEnabled(false);
        swimmer.GetComponent<Engine::Rigidbody>()->SetVelocity(Engine::Vector3(0.0f));
        swimmer.GetTransform().SetPosition(Volume().GetTransform().Position());
    }
    Engine::GameObject& Black() const { return *Volume().blackScreen; }
    float Alpha() const { return Black().GetComponent<Engine::Image>()->RendererAlpha(); }
    int transitions = 0;
};

TEST_F(Outro, ThePlayerSwimmingInRunsTheOutroStepByStepOnTheLevelClock) {
    ASSERT_TRUE(ReachThalvor());
    ASSERT_EQ(Builder().currentModules.size(), 1u);
    ASSERT_TRUE(Builder().levelCompleted);
    OutroTransition& outro = Volume();
    SwimIn(*level.player);
    world.Step();
    const double entered = LevelTime();
    EXPECT_TRUE(Thalvor::ThalvorGameManager::isDemoComplete.In(world));
    EXPECT_TRUE(Black().ActiveSelf());
    EXPECT_LT(Alpha(), 0.2f);
    RunSeconds(0.35);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f) << "black within 0.3 s";
    EXPECT_EQ(transitions, 0);

    ASSERT_TRUE(world.RunUntil([&] { return transitions > 0; }, 200));
    EXPECT_NEAR(LevelTime() - entered, 1.5, 2 * Frame);
    const Engine::Transform& rig = level.player->GetTransform();
    EXPECT_LT(Engine::Vector::Distance(rig.Position(), outro.finalOutroPoint->GetTransform().Position()), 1e-3f);
    EXPECT_LT(Engine::Vector::Distance(level.boss->GetTransform().Position(), outro.finalBossPoint->GetTransform().Position()), 1e-3f);
    EXPECT_FALSE(outro.playerGameplayHand->ActiveSelf());
    EXPECT_TRUE(outro.playerOutroHand->ActiveSelf());
    EXPECT_FALSE(outro.tridentShockwaveUI->ActiveSelf());
    RunSeconds(0.5);
    EXPECT_GT(Alpha(), 0.0f);
    EXPECT_LT(Alpha(), 1.0f) << "coming back into view over a second";

    ASSERT_TRUE(world.RunUntil([&] { return outro.tridentShockwaveUI->ActiveSelf(); }, 200));
    EXPECT_NEAR(LevelTime() - entered, 2.5, 2 * Frame);
    RunSeconds(0.05);
    EXPECT_FLOAT_EQ(Alpha(), 0.0f) << "back in view";
    EXPECT_FALSE(outro.tridentShockwaveTopTrigger->ActiveSelf());
    ASSERT_TRUE(world.RunUntil([&] { return outro.tridentShockwaveTopTrigger->ActiveSelf(); }, 200));
    EXPECT_NEAR(LevelTime() - entered, 4.5, 2 * Frame);
    EXPECT_TRUE(outro.tridentShockwaveTopCollider->ActiveSelf());
    EXPECT_EQ(transitions, 1);
    ExpectNoErrors();
}

TEST_F(Outro, SomethingOtherThanThePlayerSwimmingInChangesNothing) {
    ASSERT_TRUE(ReachThalvor());
    Engine::GameObject& fish = levelScene->CreateGameObject("Fish");
    fish.AddComponent<Engine::Rigidbody>().SetIsKinematic(true);
    fish.AddComponent<Engine::SphereCollider>().SetRadius(1.0f);
    SwimIn(fish);
    RunSeconds(5.0);
    EXPECT_FALSE(Thalvor::ThalvorGameManager::isDemoComplete.In(world));
    EXPECT_FALSE(Black().ActiveSelf());
    EXPECT_EQ(transitions, 0);
    EXPECT_FALSE(Volume().tridentShockwaveUI->ActiveSelf());
}

}  // namespace
