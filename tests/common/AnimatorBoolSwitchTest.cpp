// The bool switch of scene events: its own animator or the scene's (which gets its speed), and a
// toggle that flips even without an animator.
#include <gtest/gtest.h>

#include "common/AnimatorBoolSwitch.h"
#include "engine/core/GameObject.h"
#include "tests/engine/support/EngineFixture.h"

namespace {

using AnimatorBoolSwitchTest = EngineTest::WorldTest;

// A controller with one bool and a single state, so nothing but the switch changes "ambient" and
// the tests can read it straight back from the animator.
std::shared_ptr<Engine::AnimatorController> Ambience() {
    auto controller = std::make_shared<Engine::AnimatorController>("Ambience");
    controller->AddBool("ambient");
    controller->AddState("Idle");
    return controller;
}

TEST_F(AnimatorBoolSwitchTest, SwitchesItsParameterOnTheSceneAnimatorOrItsOwn) {
    Engine::GameObject& holder = world.CreateGameObject("Holder");
    auto& sceneAnimator = holder.AddComponent<Engine::Animator>(Ambience());
    Engine::GameObject& object = world.CreateGameObject("Switch");
    // The object stays inactive while its fields are filled in: the switch takes its animator and
    // speed on activation, so values set after SetActive(true) would come too late for the check
    // below.
    object.SetActive(false);
    auto& set = object.AddComponent<AnimatorBoolSwitch>();
    set.animatorController.Reset(&sceneAnimator);
    set.parameter = "ambient";
    set.animationSpeed = 0.5f;
    object.SetActive(true);
    // Checked with no world step in between, so the speed has to arrive during activation itself.
    EXPECT_FLOAT_EQ(sceneAnimator.speed, 0.5f);
    set.ToggleAnimatorBool();
    EXPECT_TRUE(sceneAnimator.GetBool("ambient"));
    set.ToggleAnimatorBool();
    EXPECT_FALSE(sceneAnimator.GetBool("ambient"));
    set.AnimatorBoolTrue();
    EXPECT_TRUE(sceneAnimator.GetBool("ambient"));

    Engine::GameObject& own = world.CreateGameObject("Own");
    own.SetActive(false);
    auto& ownAnimator = own.AddComponent<Engine::Animator>(Ambience());
    // A speed of its own, set before activation, would show it if the switch pushed its
    // animationSpeed onto an animator it found on its own object.
    ownAnimator.speed = 2.0f;
    auto& ownSwitch = own.AddComponent<AnimatorBoolSwitch>();
    ownSwitch.parameter = "ambient";
    own.SetActive(true);
    EXPECT_FLOAT_EQ(ownAnimator.speed, 2.0f);  // left as it was
    ownSwitch.AnimatorBoolTrue();
    EXPECT_TRUE(ownAnimator.GetBool("ambient"));
    ownSwitch.AnimatorBoolFalse();
    EXPECT_FALSE(ownAnimator.GetBool("ambient"));
}

TEST_F(AnimatorBoolSwitchTest, WithoutAnAnimatorItSaysSoAndOnlyFlipsItsValue) {
    Engine::GameObject& object = world.CreateGameObject("Lonely");
    auto& lonely = object.AddComponent<AnimatorBoolSwitch>();
    EXPECT_TRUE(Engine::Log::Contains("No Animator Controller found on Lonely"));
    // Neither call may depend on an animator being there; after the pair the switch's own value
    // stands at true.
    lonely.ToggleAnimatorBool();
    lonely.AnimatorBoolTrue();
    EXPECT_TRUE(lonely.value);
}

}  // namespace
