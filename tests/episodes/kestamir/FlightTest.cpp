// The flight as the level runs it: where the head looks, the hover past 90 degrees, the height cap,
// the boost swipe, hits slowing the flight, both hands and the level's direction volumes.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "episodes/kestamir/ForwardLevelDirection.h"
#include "episodes/kestamir/KestamirAudioController.h"
#include "episodes/kestamir/KestamirController.h"
#include "episodes/kestamir/KestamirHand.h"
#include "framework/blocks/ObjectHealth.h"
#include "tests/episodes/kestamir/support/FlyingWorld.h"

namespace KestamirTest {
namespace {

using Engine::Vector3;
using Kestamir::KestamirAudioController;

// Gives each flight test the controller, the player's health and a measure of movement per physics
// step. The accessors dereference the level's objects, so a test calls them only once
// ReachKestamir has succeeded.
class FlightTest : public FlyingWorld {
protected:
    Kestamir::KestamirController& Flight() const { return *level.controller; }
    QuorvexVR::Application::Game::ObjectHealth& Health() const {
        return *level.rig->GetComponent<QuorvexVR::Application::Game::ObjectHealth>();
    }
    // How far the body moves in one physics step, once the head's direction has settled.
    Vector3 StepMove() {
        // Two steps go by unmeasured, so a change of head or speed made just before has taken
        // effect. A call therefore uses up three steps, 0.06 s, which counts against boost and
        // slow-down times.
        RunPhysicsSteps();
        RunPhysicsSteps();
        const Vector3 before = RigPosition();
        RunPhysicsSteps();
        return RigPosition() - before;
    }
};

TEST_F(FlightTest, BodyFliesWhereTheHeadLooksAtCruisingSpeed) {
    ASSERT_TRUE(ReachKestamir());
    const Vector3 ahead = StepMove();
    EXPECT_NEAR(ahead.z, 2.0f, 1e-3f);  // 100 units a second, one 1/50 s step
    EXPECT_NEAR(ahead.x, 0.0f, 1e-4f);
    Look(45.0f);
    const Vector3 turned = StepMove();
    // Speed stays 2 units a step and is split by the heading: at 45 degrees each axis gets 2 *
    // 0.707 = 1.414.
    EXPECT_NEAR(turned.x, 2.0f * std::sqrt(0.5f), 1e-3f);
    EXPECT_NEAR(turned.z, 2.0f * std::sqrt(0.5f), 1e-3f);
}

// The full angle between the head and the level's direction counts, pitch and roll as well as yaw.
TEST_F(FlightTest, LookingMoreThanNinetyDegreesOffTheCourseHovers) {
    ASSERT_TRUE(ReachKestamir());
    struct Case {
        float yaw, pitch, roll;
        bool flies;
    };
    // The combined cases tell the full rotation angle from the angle between the two forward
    // vectors. Yaw and pitch of 60 make a rotation of about 83 degrees, which flies; 70 and 70
    // make about 96, which hovers, though the forward vectors are only about 83 apart. The last
    // case shows that flight resumes after a hover.
    const Case cases[] = {{80, 0, 0, true},  {100, 0, 0, false}, {-120, 0, 0, false}, {0, 0, 100, false},
                          {60, 60, 0, true}, {70, 70, 0, false}, {0, 0, 0, true}};
    for (const Case& c : cases) {
        Hold().headRotation = Engine::Quat::Euler(c.pitch, c.yaw, c.roll);
        const float moved = Engine::Vector::Magnitude(StepMove());
        if (c.flies) EXPECT_NEAR(moved, 2.0f, 1e-3f) << c.yaw << " " << c.pitch << " " << c.roll;
        else EXPECT_EQ(moved, 0.0f) << c.yaw << " " << c.pitch << " " << c.roll;
        EXPECT_EQ(Flight().NewForward() == Vector3(0.0f), !c.flies);
    }
}

TEST_F(FlightTest, ClimbingStopsAtTheHeightCapWhileTheFlightGoesOn) {
    ASSERT_TRUE(ReachKestamir());
    // Negative pitch looks up.
    Look(0.0f, -45.0f);
    ASSERT_TRUE(RunLevelSeconds(1.0));
    EXPECT_FLOAT_EQ(RigPosition().y, Flight().maxHeight);
    const Vector3 along = StepMove();
    EXPECT_FLOAT_EQ(along.y, 0.0f);
    // The height cap removes only the vertical share of the move. The forward share stays at 1.414
    // and is not stretched back to 2.
    EXPECT_NEAR(along.z, 2.0f * std::sqrt(0.5f), 1e-3f);
}

TEST_F(FlightTest, SwipeBoostsForTwoSecondsAndASecondSwipeProlongsIt) {
    ASSERT_TRUE(ReachKestamir());
    SwipeUp();
    EXPECT_TRUE(Flight().Boosting());
    EXPECT_EQ(Played(KestamirAudioController::BoostEvent), 1);
    // Full boost adds 50 units a second to the cruising 100, so a step covers 3 units.
    EXPECT_NEAR(StepMove().z, 3.0f, 1e-3f);
    ASSERT_TRUE(RunLevelSeconds(1.4));
    // This swipe lands while the first boost still runs. At the next check about 2.9 s have passed
    // since the first swipe, so full boost there can only come from the second.
    SwipeUp();
    ASSERT_TRUE(RunLevelSeconds(1.4));
    // 1.5 s after the second swipe: still at full boost; the sound was not repeated.
    EXPECT_FLOAT_EQ(Flight().ActivateBoostVelocity(), Flight().boostMax);
    EXPECT_EQ(Played(KestamirAudioController::BoostEvent), 1);
    // The easing falls inside the two seconds: about 1.7 s after the second swipe the boost is
    // already below its maximum, and 0.4 s later it is gone.
    ASSERT_TRUE(RunLevelSeconds(0.3));
    EXPECT_LT(Flight().ActivateBoostVelocity(), Flight().boostMax);  // easing off
    ASSERT_TRUE(RunLevelSeconds(0.4));
    EXPECT_FALSE(Flight().Boosting());
    EXPECT_EQ(Flight().ActivateBoostVelocity(), 0.0f);
    EXPECT_NEAR(StepMove().z, 2.0f, 1e-3f);
}

TEST_F(FlightTest, LookingAwayCancelsTheBoostAndTheHandsGoBack) {
    ASSERT_TRUE(ReachKestamir());
    SwipeUp();
    ASSERT_TRUE(RunLevelSeconds(0.3));
    EXPECT_GE(level.rightHand->CurrentTimePos(), 1.0f);
    EXPECT_FLOAT_EQ(level.rightHand->skinRenderer->GetBlendShapeWeight(1), 100.0f);
    Look(150.0f);
    RunPhysicsSteps();
    EXPECT_FALSE(Flight().Boosting());
    // Only about 1.1 s have passed since the swipe, so the hands return because the boost was
    // cancelled, not because it ran out.
    ASSERT_TRUE(RunLevelSeconds(0.8));
    EXPECT_LE(level.rightHand->CurrentTimePos(), 0.0f);
    EXPECT_LE(level.leftHand->CurrentTimePos(), 0.0f);
}

TEST_F(FlightTest, HitsSlowTheFlightForThreeSecondsEachDownToTheFloor) {
    ASSERT_TRUE(ReachKestamir());
    Health().SetHealth(Health().Health() - 5);
    EXPECT_EQ(Played(KestamirAudioController::TakeDamageEvent), 1);
    // One hit takes 3 units a second off the 100, and 97 / 50 = 1.94.
    EXPECT_NEAR(StepMove().z, 1.94f, 1e-3f);
    // The slow-down counts hits, not health lost: the hit of 5 and these 29 hits of 1 add 3 each,
    // 90 in all.
    for (int i = 0; i < 29; ++i) Health().SetHealth(Health().Health() - 1);
    EXPECT_FLOAT_EQ(Flight().DamageSlowVelocity(), 90.0f);
    EXPECT_NEAR(StepMove().z, 0.4f, 1e-3f);  // 20 units a second, not 10
    ASSERT_TRUE(RunLevelSeconds(3.1));
    EXPECT_FLOAT_EQ(Flight().DamageSlowVelocity(), 0.0f);
}

// The refill writes the health back, which reports damage again: that is no second hit.
TEST_F(FlightTest, NearlyDeadPlayerIsRefilledWithoutAPhantomHit) {
    ASSERT_TRUE(ReachKestamir());
    Health().SetHealth(5);
    // No frame runs between the two lines, so the refill happens within the SetHealth call itself.
    EXPECT_EQ(Health().Health(), Health().TotalHealth());
    EXPECT_FLOAT_EQ(Flight().DamageSlowVelocity(), Flight().onDamagedSpeedChange);
    EXPECT_EQ(Played(KestamirAudioController::TakeDamageEvent), 1);
}

TEST_F(FlightTest, HandsFollowTheControllerRelativeToTheHeadTheOtherHandMirrored) {
    ASSERT_TRUE(ReachKestamir());
    // With the head turned, a hand that copied the controller's rotation without taking the head's
    // out would fail.
    Look(20.0f);
    const Engine::Quaternion controller = Engine::Quat::Euler(-30.0f, 40.0f, 10.0f);
    Hold().controller.orientation = controller;
    world.RunFrames(3);
    const Engine::Quaternion head = level.head->GetTransform().Rotation();
    ASSERT_FALSE(level.rightHand->HandIsMirrored());
    ASSERT_TRUE(level.leftHand->HandIsMirrored());
    const Engine::Quaternion pose = level.rightHand->FollowedPose()->UpdateValues.Rotation.Current();
    const Engine::Quaternion relative = Engine::Quat::Inverse(head) * pose;
    EXPECT_TRUE(Engine::Quat::SameRotation(level.rightHand->GetTransform().LocalRotation(), relative));
    // Mirroring left to right keeps the turn about x and reverses those about y and z, so a yaw of
    // 40 becomes -40 while the pitch stays.
    const Engine::Quaternion mirrored(relative.w, relative.x, -relative.y, -relative.z);
    EXPECT_TRUE(Engine::Quat::SameRotation(level.leftHand->GetTransform().LocalRotation(), mirrored));
}

TEST_F(FlightTest, OnlyThePlayersBodyTurnsTheLevelDirection) {
    // Turned before the level starts, so the volume's direction differs from the identity the
    // course begins with and a change can be seen.
    adjust = [](KestamirScene::Level& l) {
        Engine::Transform* first = l.course->GetTransform().Find("Level Direction 1/Forward");
        first->SetRotation(Engine::Quat::Euler(0.0f, 30.0f, 0.0f));
    };
    tuning.spineNodes = 6;
    ASSERT_TRUE(ReachKestamir());
    Engine::GameObject& volume = level.course->GetTransform().Find("Level Direction 1")->GetGameObject();
    Engine::GameObject& stranger = level.course->CreateChild("Stranger");
    auto& body = stranger.AddComponent<Engine::SphereCollider>();
    // The handler is called directly with a collider that is not the player's, so no overlap has
    // to be staged.
    for (Engine::Component* c : {static_cast<Engine::Component*>(volume.GetComponent<Kestamir::ForwardLevelDirection>())})
        c->OnVolumeEnter(body);
    EXPECT_TRUE(Engine::Quat::SameRotation(Manager().CurrentForwardLevelRotation(), Engine::Quat::Identity()));
    const float z = volume.GetTransform().Position().z;
    // The head still looks along +z, so the body flies into the volume by itself. The new
    // direction is only 30 degrees off, which does not make it hover.
    ASSERT_TRUE(world.RunUntil([&] { return RigPosition().z > z + 5.0f; }, 2000));
    EXPECT_TRUE(Engine::Quat::SameRotation(Manager().CurrentForwardLevelRotation(), Engine::Quat::Euler(0.0f, 30.0f, 0.0f)));
}

}  // namespace
}  // namespace KestamirTest
