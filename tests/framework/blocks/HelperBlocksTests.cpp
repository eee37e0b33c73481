/*
 * Tests two small blocks that react to what sits on their own object: one turns the end of an
 * animation clip into an event, the other starts and stops particles with the object's activation.
 * Objects are mostly built inactive, wired, and only then activated, because the blocks do their
 * set-up on activation.
 */
#include <memory>

#include <gtest/gtest.h>

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "framework/blocks/AnimationFinished.h"
#include "framework/blocks/ParticleEffectActivate.h"

namespace QuorvexVR::Application::Game {
namespace {

using Engine::GameObject;

TEST(AnimationFinishedTest, ASharedClipGetsItsEndEventOnceAndEveryPlayerReportsItsOwnEnd) {
    Engine::Log::Clear();
    Engine::World world;
    auto clip = std::make_shared<Engine::AnimationClip>("Open", 0.5f);
    int completed[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        GameObject& door = world.CreateGameObject(i == 0 ? "DoorA" : "DoorB");
        // Kept inactive until the clip, the reference and the listener are in place; otherwise the
        // block would look for its animation too early.
        door.SetActive(false);
        auto& animation = door.AddComponent<Engine::Animation>();
        animation.clip = clip;
        auto& finished = door.AddComponent<AnimationFinished>();
        finished.animationComponent.Reset(&animation);
        finished.animationComplete.AddListener([&completed, i] { ++completed[i]; });
        door.SetActive(true);
    }
    // Two players share the clip, yet it holds one end event at its full length of 0.5. A second
    // event would make each door report twice.
    ASSERT_EQ(clip->Events().size(), 1u);
    EXPECT_EQ(clip->Events()[0].functionName, "OnAnimationComplete");
    EXPECT_FLOAT_EQ(clip->Events()[0].time, 0.5f);

    world.RunFrames(60);
    EXPECT_EQ(completed[0], 1);
    EXPECT_EQ(completed[1], 1);
}

TEST(AnimationFinishedTest, WithoutAnAnimationItLogsAndAddsNothing) {
    Engine::Log::Clear();
    Engine::World world;
    // The object is already active, so the missing animation is logged while the component is
    // being added, without a frame.
    world.CreateGameObject("Bare").AddComponent<AnimationFinished>();
    EXPECT_TRUE(Engine::Log::Contains("Missing Component :: Animation"));
}

TEST(ParticleEffectActivateTest, ThePlayingFollowsTheObjectsActivation) {
    Engine::World world;
    GameObject& fx = world.CreateGameObject("Sparks");
    fx.SetActive(false);
    auto& particles = fx.AddComponent<Engine::ParticleSystem>();
    fx.AddComponent<ParticleEffectActivate>();
    fx.SetActive(true);
    EXPECT_TRUE(particles.IsPlaying());
    fx.SetActive(false);
    EXPECT_FALSE(particles.IsPlaying());
    fx.SetActive(true);
    // Two activations, two plays: reactivation starts the particles again.
    EXPECT_EQ(particles.PlayCount(), 2);
}

}  // namespace
}  // namespace QuorvexVR::Application::Game
