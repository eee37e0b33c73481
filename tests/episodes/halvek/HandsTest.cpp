// The arms and the radial selector: the served hand's arm follows its controller, the other keeps
// the scene's pose with its model hidden for good, the single-controller layout moves the arm
// holder, an arm can lag behind what it follows, and the selector grows in while held and shrinks
// away in six frames.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "episodes/halvek/HalvekArmDelay.h"
#include "episodes/halvek/HalvekHandController.h"
#include "episodes/halvek/UIHalvekWeaponSwitch.h"
#include "tests/episodes/halvek/support/TurretWorld.h"

namespace {

using namespace HalvekTest;
using Halvek::UIHalvekWeaponSwitch;

class Hands : public TurretWorld {
protected:
    Halvek::HalvekHandController& Follower(Engine::GameObject& arm) { return *arm.GetComponent<Halvek::HalvekHandController>(); }
};

TEST_F(Hands, TheServedArmFollowsItsControllerAndTheOtherKeepsItsPoseHiddenForGood) {
    ASSERT_TRUE(ReachTurret());
    const Engine::Quaternion leftPose = level.leftArm->GetTransform().LocalRotation();
    const Engine::Vector3 leftPlace = level.leftArm->GetTransform().LocalPosition();
    Hold().controller.orientation = Engine::Quat::Euler(0.0f, 40.0f, 0.0f);
    world.RunFrames(5);
    EXPECT_LT(Engine::Quat::Angle(level.rightArm->GetTransform().LocalRotation(), Hold().controller.orientation), 1.0f);
    EXPECT_FALSE(Follower(*level.rightArm).EnableUnSupportedHand());
    EXPECT_TRUE(level.rightArm->GetTransform().Find("Arm Model")->GetGameObject().ActiveSelf());

    auto& left = Follower(*level.leftArm);
    EXPECT_TRUE(left.EnableUnSupportedHand());
    EXPECT_EQ(level.leftArm->GetTransform().LocalRotation(), leftPose);
    EXPECT_EQ(level.leftArm->GetTransform().LocalPosition(), leftPlace);
    EXPECT_FALSE(left.armModel->ActiveSelf());
    // Switched off and on again it still does not follow.
    level.leftArm->SetActive(false);
    level.leftArm->SetActive(true);
    Hold().controller.orientation = Engine::Quat::Euler(0.0f, -40.0f, 0.0f);
    world.RunFrames(5);
    EXPECT_TRUE(left.EnableUnSupportedHand());
    EXPECT_EQ(level.leftArm->GetTransform().LocalRotation(), leftPose);
}

TEST_F(Hands, TheSingleControllerLayoutMovesTheArmHolder) {
    ASSERT_TRUE(ReachTurret());
    EXPECT_EQ(level.rightArm->GetTransform().Parent()->LocalPosition(), Engine::Vector3(0.0f, 0.0f, 0.05f));
}

TEST_F(Hands, AnArmDelayTurnsPartOfTheWayEachFrame) {
    ASSERT_TRUE(ReachTurret());
    Engine::Scene& scene = level.gameplay->GetScene();
    Engine::GameObject& target = scene.CreateGameObject("Target");
    target.GetTransform().SetRotation(Engine::Quat::Euler(0.0f, 90.0f, 0.0f));
    Engine::GameObject& lagging = scene.CreateGameObject("Lagging");
    auto& delay = lagging.AddComponent<Halvek::HalvekArmDelay>();
    delay.objectToOrientTowards.Reset(&target);
    delay.orientationSlerpSpeed = 6.0f;
    world.Step();
    const float first = Engine::Quat::Angle(lagging.GetTransform().Rotation(), Engine::Quat::Identity());
    EXPECT_NEAR(first, 90.0f * 6.0f / 60.0f, 0.5f);
    world.RunFrames(120);
    EXPECT_LT(Engine::Quat::Angle(lagging.GetTransform().Rotation(), target.GetTransform().Rotation()), 0.5f);
}

TEST_F(Hands, TheSelectorGrowsInWhileHeldAndShrinksAwayInSixFrames) {
    ASSERT_TRUE(ReachTurret());
    UIHalvekWeaponSwitch& selector = *Player().rightWeaponSwitchUI;
    EXPECT_EQ(selector.GetTransform().LocalScale(), Engine::Vector3(0.0f));
    selector.active = true;
    selector.highlightedWeapon = 2;
    world.RunFrames(10);
    EXPECT_EQ(selector.GetTransform().LocalScale(), Engine::Vector3(1.0f));
    world.RunFrames(60);
    // The highlighted slot's icon grew and took the highlight colour; the active one kept its size.
    EXPECT_NEAR(selector.icons[2]->GetTransform().LocalScale().x, 2.5f, 0.05f);
    EXPECT_NEAR(selector.icons[0]->GetTransform().LocalScale().x, 1.0f, 0.05f);
    EXPECT_NEAR(selector.icons[2]->color.r, selector.highlightIconColor.r, 0.01f);
    EXPECT_NEAR(selector.border[0]->color.b, selector.activeColor.b, 0.01f);
    selector.active = false;
    world.RunFrames(5);
    EXPECT_GT(Engine::Vector::Magnitude(selector.GetTransform().LocalScale()), 0.0f);
    world.Step();
    EXPECT_EQ(selector.GetTransform().LocalScale(), Engine::Vector3(0.0f));
    // Hidden, it leaves its icons alone.
    selector.highlightedWeapon = 0;
    const Engine::Color before = selector.icons[2]->color;
    world.RunFrames(30);
    EXPECT_EQ(selector.icons[2]->color, before);
    // The thumb's place moves the line's end.
    selector.lineTargetRange = 0.05f;
    selector.updateLineTarget(Engine::Vector2(1.0f, -0.5f));
    EXPECT_EQ(selector.lineTarget->GetTransform().LocalPosition(), Engine::Vector3(0.05f, 0.0f, -0.025f));
}

}  // namespace
