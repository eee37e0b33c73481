// The arm model: hand placement by handedness, the extension by elevation, the swing variant and
// the torso.
#include <gtest/gtest.h>

#include <cmath>

#include "framework/input/Providers/ArmModelDefault.h"
#include "framework/input/Providers/ArmModelSwing.h"
#include "framework/input/ReticleSystem/PointerAimSolver.h"
#include "tests/framework/input/support/InputFixture.h"

namespace InputTest {
namespace {

using Engine::ControllerHandedness;
using Engine::Quaternion;
using Engine::Vector3;
using In::Providers::ArmModel;

::testing::AssertionResult Near(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    if (Engine::Vector::Distance(actual, expected) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not (" << expected.x
                                         << ", " << expected.y << ", " << expected.z << ")";
}

float AngleFromIdentity(const Quaternion& q) { return Engine::Quat::Angle(q, Engine::Quat::Identity()); }

// The controller pointing straight ahead, raised by `degrees` above the horizontal.
Quaternion Raised(float degrees) {
    const float r = degrees * Engine::Mathf::Deg2Rad;
    return Engine::Quat::FromToRotation(Engine::Vector::Forward(), Vector3(0.0f, std::sin(r), std::cos(r)));
}

class ArmModelTest : public InputFixture {
protected:
    ArmModel& arm() { return *provider().GetArmModel(); }
};

TEST_F(ArmModelTest, TheHandSitsOnTheUsersSideAndOnlyTheUsersHandReportsIt) {
    struct Case {
        ControllerHandedness handedness;
        Vector3 left, right;
    };
    const Case cases[] = {
        {ControllerHandedness::Right, {0, 0, 0}, {0.195f, -0.5f, 0.305f}},
        {ControllerHandedness::Left, {-0.195f, -0.5f, 0.305f}, {0, 0, 0}},
        {ControllerHandedness::Error, {0.0f, -0.5f, 0.305f}, {0.0f, -0.5f, 0.305f}},
    };
    for (const Case& c : cases) {
        Connect(c.handedness);
        Frames(1);
        EXPECT_TRUE(Near(arm().LeftHandPosition(), c.left)) << static_cast<int>(c.handedness);
        EXPECT_TRUE(Near(arm().RightHandPosition(), c.right)) << static_cast<int>(c.handedness);
        EXPECT_NEAR(AngleFromIdentity(arm().LeftHandRotation()), 0.0f, 1e-3f);
        EXPECT_NEAR(AngleFromIdentity(arm().RightHandRotation()), 0.0f, 1e-3f);
    }
}

TEST_F(ArmModelTest, AHandPoseControlCarriesTheArmModelsPose) {
    Engine::Vector3 seen{-1.0f};
    Get<Controls::LeftHandTransform>().Updated += In::Providers::InputTransform::ChangedDelegate::Make(
        this, "l", [&](In::Providers::TransformValues& v) { seen = v.Position.Current(); });
    Connect(ControllerHandedness::Left);
    Frames(1);
    EXPECT_TRUE(Near(seen, {-0.195f, -0.5f, 0.305f}));
}

// The default model with its extension ratio exposed as it is applied.
class ProbedArm : public In::Providers::ArmModel {
public:
    explicit ProbedArm(In::Providers::Provider& provider) : ArmModel(provider, In::Providers::MobileMovementType::Default) {}
    float ratio = -1.0f;

protected:
    void ApplyExtensionOffset(float extensionRatio) override {
        ratio = extensionRatio;
        ArmModel::ApplyExtensionOffset(extensionRatio);
    }
};

TEST_F(ArmModelTest, TheElbowExtendsWithTheControllersElevation) {
    struct Case {
        float elevation, ratio;
    };
    const Case cases[] = {{-30.0f, 0.0f}, {0.0f, 0.0f}, {7.0f, 0.0f}, {33.5f, 0.5f}, {60.0f, 1.0f}, {80.0f, 1.0f}};
    Connect();
    ProbedArm probe(provider());
    for (const Case& c : cases) {
        controller().orientation = Raised(c.elevation);
        Frames(1);
        probe.Update();
        EXPECT_NEAR(probe.ratio, c.ratio, 1e-4f) << c.elevation;
    }
}

TEST_F(ArmModelTest, AFullyRaisedControllerMovesTheElbowByTheWholeOffset) {
    // Raised 60 degrees: with the extension the hand sits higher and nearer the middle than the
    // same chain would without it; the difference is the offset turned by the shoulder (identity).
    Connect();
    controller().orientation = Raised(60.0f);
    Frames(1);
    const Vector3 extended = arm().RightHandPosition();
    arm().ArmExtensionOffset = Vector3(0.0f);
    Frames(1);
    EXPECT_TRUE(Near(extended - arm().RightHandPosition(), {-0.13f, 0.14f, 0.08f}));
}

TEST_F(ArmModelTest, TheSwingVariantSharesTheTurnOverShoulderElbowAndWrist) {
    inputManager->SetMobileMovement(In::Providers::MobileMovementType::Swing);
    EXPECT_EQ(arm().ArmExtensionOffset, Vector3(0.0f));
    Connect();
    controller().orientation = Engine::Quat::AngleAxis(90.0f, Engine::Vector::Up());
    Frames(1);
    // Normalised lerps of a 90 degree turn by 0.5, then 0.3, then 0.2 of it: 45, 26.18 and 17.09
    // degrees about the same axis.
    EXPECT_NEAR(AngleFromIdentity(arm().ShoulderRotation), 45.0f, 0.05f);
    EXPECT_NEAR(AngleFromIdentity(arm().ElbowRotation), 71.18f, 0.05f);
    EXPECT_NEAR(AngleFromIdentity(arm().WristRotation), 88.27f, 0.05f);
    // The hand is the controller turned a quarter about its right axis: its forward points down.
    EXPECT_TRUE(Near(arm().RightHandRotation() * Engine::Vector::Forward(), {0.0f, -1.0f, 0.0f}, 1e-3f));
}

TEST_F(ArmModelTest, NearlyBackwardsTheSwingShiftsTheTurnToTheWrist) {
    inputManager->SetMobileMovement(In::Providers::MobileMovementType::Swing);
    Connect();
    // 180 degrees: the shift is full, ratios 0.1, 0.4, 0.5 of a half turn.
    controller().orientation = Engine::Quat::AngleAxis(179.0f, Engine::Vector::Up());
    Frames(1);
    // shift = (19/20)^6 = 0.735; shoulder ratio 0.5 - 0.4 * 0.735 = 0.206 of 179 degrees, by a
    // normalised lerp: 2 atan(0.206 sin 89.5 / (1 - 0.206 + 0.206 cos 89.5)) = 29.1 degrees.
    EXPECT_NEAR(AngleFromIdentity(arm().ShoulderRotation), 29.1f, 0.3f);
}

TEST_F(ArmModelTest, AStillControllerNeverTurnsTheTorsoButAMovingOneFollowsTheHead) {
    Connect();
    Play("connect\nlook 1 0 0\nhold 0.5\n");
    Frames(20);
    EXPECT_NEAR(AngleFromIdentity(arm().TorsoRotation), 0.0f, 1e-3f);
    EXPECT_TRUE(Near(arm().RightHandPosition(), {0.195f, -0.5f, 0.305f}));

    // Now the controller turns (gyro above the follow threshold): the torso takes the head's heading.
    input().SetSource(nullptr);
    controller().gyro = Vector3(0.0f, 5.0f, 0.0f);
    Frames(30);
    EXPECT_NEAR(Engine::Vector::Angle(arm().TorsoRotation * Engine::Vector::Forward(), Engine::Vector::Right()), 0.0f, 0.5f);
}

// The pointer aim solver runs the model on trial orientations; the hands that the pose controls read
// in the physics steps before the next real update must still be those of the last real update.
TEST_F(ArmModelTest, SolvingAPointerAimLeavesTheHandsAsTheLastUpdatePutThem) {
    Connect();
    controller().orientation = Raised(20.0f);
    controller().gyro = Vector3(0.0f, 1.0f, 0.0f);
    Frames(3);
    const Vector3 hand = arm().RightHandPosition();
    const Quaternion rotation = arm().RightHandRotation();
    const Quaternion torso = arm().TorsoRotation;

    const Quaternion aim = In::ReticleSystem::PointerAimSolver::Solve(provider(), Vector3(-2.0f, 1.5f, 3.0f));
    EXPECT_GT(Engine::Quat::Angle(aim, controller().orientation), 10.0f);
    EXPECT_EQ(arm().RightHandPosition(), hand);
    EXPECT_EQ(arm().RightHandRotation(), rotation);
    EXPECT_EQ(arm().TorsoRotation, torso);
    EXPECT_EQ(provider().ControllerState.orientation, controller().orientation);
}

}  // namespace
}  // namespace InputTest
