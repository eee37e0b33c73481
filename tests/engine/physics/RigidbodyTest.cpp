/*
 * Checks how rigid bodies answer forces, torques, gravity, frozen axes, kinematic moves,
 * teleports, explosions and sleep. The tests mostly follow one path: place an object through a
 * fixture helper, give its body an input, run frames of one 0.02 s step, then compare velocity or
 * position with a value worked out by hand. Inputs act during the step, so most results are read
 * only after a frame has run. The last test builds its own world twice and compares the two
 * outcomes exactly.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/physics/PhysicsFixture.h"

using namespace PhysicsTest;
using Engine::ForceMode;
using Engine::GameObject;
using Engine::Rigidbody;
using Engine::RigidbodyConstraints;
using Engine::Vector3;

namespace {

struct ModeCase {
    const char* name;
    ForceMode mode;
    float expected;  // velocity change along x after one 0.02 s step, for 10 units on mass 2
};

class ForceModes : public PhysicsWorldTest, public ::testing::WithParamInterface<ModeCase> {};

// The second frame adds no force, so an input that stayed on would show: with Force the velocity
// would reach 0.2 instead of staying at 0.1.
TEST_P(ForceModes, OneStepChangesVelocityByTheModesRule) {
    GameObject& o = Ball("Ball", Vector3(0), 0.5f, false, BodyKind::Dynamic);
    auto& body = *o.GetComponent<Rigidbody>();
    body.SetMass(2.0f);
    body.AddForce(Vector3(10, 0, 0), GetParam().mode);
    world.RunFrames(1);
    EXPECT_NEAR(body.Velocity().x, GetParam().expected, 1e-5f);
    EXPECT_EQ(body.Velocity().y, 0.0f);
    // Forces last one step only.
    world.RunFrames(1);
    EXPECT_NEAR(body.Velocity().x, GetParam().expected, 1e-5f);
}

// Mass divides only Force and Impulse, and the step length scales only Force and Acceleration. For
// 10 units on mass 2 this gives 0.1, 0.2, 5 and 10.
INSTANTIATE_TEST_SUITE_P(Table, ForceModes,
                         ::testing::Values(ModeCase{"Force", ForceMode::Force, 10.0f / 2.0f * 0.02f},
                                           ModeCase{"Acceleration", ForceMode::Acceleration, 10.0f * 0.02f},
                                           ModeCase{"Impulse", ForceMode::Impulse, 10.0f / 2.0f},
                                           ModeCase{"VelocityChange", ForceMode::VelocityChange, 10.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsWorldTest, TorqueAsVelocityChangeSpinsByExactlyThatMuch) {
    GameObject& o = Ball("Ball", Vector3(0), 0.5f, false, BodyKind::Dynamic);
    auto& body = *o.GetComponent<Rigidbody>();
    // Angular drag would take part of the spin within the step, and the result would fall short of
    // 2.
    body.SetAngularDrag(0.0f);
    body.AddTorque(Vector3(0, 2, 0), ForceMode::VelocityChange);
    world.RunFrames(1);
    EXPECT_NEAR(body.AngularVelocity().y, 2.0f, 1e-5f);
    // One step at 2 rad/s turns the ball by 0.04 rad, about 2.3 degrees; only the direction of the
    // turn is checked.
    EXPECT_GT(Engine::Quat::EulerAngles(o.GetTransform().Rotation()).y, 0.0f);
}

TEST_F(PhysicsWorldTest, GravityFollowsTheWorldSettingAndUseGravity) {
    // Reads the default from a newly made PhysicsWorld, not from the fixture's own, which the next
    // line changes.
    EXPECT_EQ(Engine::PhysicsWorld(world).Gravity(), Vector3(0, -9.81f, 0));
    physics().SetGravity(Vector3(0, -10, 0));
    auto& falling = *Ball("Falling", Vector3(0), 0.5f, false, BodyKind::Dynamic).GetComponent<Rigidbody>();
    auto& floating = *Ball("Floating", Vector3(5, 0, 0), 0.5f, false, BodyKind::Dynamic).GetComponent<Rigidbody>();
    floating.SetUseGravity(false);
    world.RunFrames(1);
    // One step of gravity: -10 x 0.02 = -0.2. The position check below shows that the same step
    // also moves the ball.
    EXPECT_NEAR(falling.Velocity().y, -0.2f, 1e-5f);
    EXPECT_EQ(floating.Velocity(), Vector3(0));
    EXPECT_LT(falling.GetTransform().Position().y, 0.0f);
}

// A zero in expectedVelocity also marks the axis as frozen: the test uses it to choose the axes
// whose position must not change.
struct FreezeCase {
    const char* name;
    RigidbodyConstraints constraints;
    Vector3 expectedVelocity;  // after a velocity change of (1, 1, 1)
};

class Constraints : public PhysicsWorldTest, public ::testing::WithParamInterface<FreezeCase> {};

TEST_P(Constraints, FrozenAxesKeepStill) {
    GameObject& o = Ball("Ball", Vector3(0), 0.5f, false, BodyKind::Dynamic);
    auto& body = *o.GetComponent<Rigidbody>();
    body.SetConstraints(GetParam().constraints);
    body.AddForce(Vector3(1, 1, 1), ForceMode::VelocityChange);
    body.AddTorque(Vector3(0, 0, 3), ForceMode::VelocityChange);
    world.RunFrames(5);
    EXPECT_EQ(body.Velocity(), GetParam().expectedVelocity);
    const Vector3 p = o.GetTransform().Position();
    // Exact zero is asked, so even a tiny drift over the five steps fails. Free axes are skipped,
    // as they are meant to move.
    for (int axis = 0; axis < 3; ++axis) {
        if (GetParam().expectedVelocity[axis] == 0.0f) {
            EXPECT_EQ(p[axis], 0.0f) << axis;
        }
    }
    // The torque is about z alone, so freezing z is enough to expect no rotation on any axis. In
    // the other branch angular drag is left as it was, so the test asks for a positive spin and
    // not for exactly 3.
    if (Engine::HasAny(GetParam().constraints, RigidbodyConstraints::FreezeRotationZ)) {
        EXPECT_EQ(body.AngularVelocity(), Vector3(0));
        EXPECT_EQ(o.GetTransform().Rotation(), Engine::Quat::Identity());
    } else {
        EXPECT_GT(body.AngularVelocity().z, 0.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, Constraints,
    ::testing::Values(FreezeCase{"None", RigidbodyConstraints::None, Vector3(1, 1, 1)},
                      FreezeCase{"PositionY", RigidbodyConstraints::FreezePositionY, Vector3(1, 0, 1)},
                      FreezeCase{"PositionXZ", RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezePositionZ,
                                 Vector3(0, 1, 0)},
                      FreezeCase{"Rotation", RigidbodyConstraints::FreezeRotation, Vector3(1, 1, 1)},
                      FreezeCase{"All", RigidbodyConstraints::FreezeAll, Vector3(0, 0, 0)}),
    [](const auto& info) { return std::string(info.param.name); });

// The paddle's right face goes from -0.5 to 0.5, past the ball's centre at 0.3, so the ball has to
// be driven along +x. The move is only a target until a step runs, which is why the position is
// read both before and after the first frame.
TEST_F(PhysicsWorldTest, KinematicMovePositionArrivesAtTheNextStepAndPushes) {
    GameObject& paddle = Box("Paddle", Vector3(-1, 0, 0), Vector3(1), false, BodyKind::Kinematic);
    GameObject& ball = Ball("Ball", Vector3(0.3f, 0, 0), 0.25f, false, BodyKind::Dynamic);
    auto& body = *paddle.GetComponent<Rigidbody>();
    body.MovePosition(Vector3(0, 0, 0));
    EXPECT_EQ(paddle.GetTransform().Position(), Vector3(-1, 0, 0));  // not yet
    world.RunFrames(1);
    EXPECT_EQ(paddle.GetTransform().Position(), Vector3(0, 0, 0));
    world.RunFrames(2);
    EXPECT_GT(ball.GetComponent<Rigidbody>()->Velocity().x, 0.0f);
    EXPECT_EQ(paddle.GetTransform().Position(), Vector3(0, 0, 0));  // kinematic: never pushed back
}

TEST_F(PhysicsWorldTest, SettingTheTransformTeleportsTheBodyAndKeepsItsVelocity) {
    GameObject& o = Ball("Ball", Vector3(0), 0.5f, false, BodyKind::Dynamic);
    auto& body = *o.GetComponent<Rigidbody>();
    body.SetVelocity(Vector3(1, 0, 0));
    world.RunFrames(1);
    // The step after the teleport starts from the new place with the old velocity: 100 + 1 x 0.02
    // = 100.02. A velocity worked out from the jump itself would be enormous, and the last check
    // rules that out.
    o.GetTransform().SetPosition(Vector3(100, 5, 0));
    world.RunFrames(1);
    EXPECT_NEAR(o.GetTransform().Position().x, 100.02f, 1e-4f);
    EXPECT_EQ(o.GetTransform().Position().y, 5.0f);
    EXPECT_EQ(body.Velocity(), Vector3(1, 0, 0));
}

TEST_F(PhysicsWorldTest, KinematicSwitchStartsFromRest) {
    GameObject& o = Ball("Ball", Vector3(0), 0.5f, false, BodyKind::Dynamic);
    auto& body = *o.GetComponent<Rigidbody>();
    body.SetVelocity(Vector3(3, 0, 0));
    world.RunFrames(1);
    // The velocity is dropped at the switch itself, before any step runs.
    body.SetIsKinematic(true);
    EXPECT_EQ(body.Velocity(), Vector3(0));
    world.RunFrames(2);
    const Vector3 parked = o.GetTransform().Position();
    // The earlier 3 along x must not return when the body is dynamic again: the next step has to
    // give (0, 0, 2), not (3, 0, 2).
    body.SetIsKinematic(false);
    body.AddForce(Vector3(0, 0, 2), ForceMode::VelocityChange);
    world.RunFrames(1);
    // Restoring by a velocity change gives exactly the recorded value.
    EXPECT_EQ(body.Velocity(), Vector3(0, 0, 2));
    EXPECT_EQ(o.GetTransform().Position().x, parked.x);
}

TEST_F(PhysicsWorldTest, NonFiniteInputsAreRefusedAndLogged) {
    GameObject& o = Ball("Ball", Vector3(0), 0.5f, false, BodyKind::Dynamic);
    auto& body = *o.GetComponent<Rigidbody>();
    // A valid velocity to measure against: the refused calls must leave it alone. One bad
    // component refuses the whole vector, otherwise SetVelocity(0, INFINITY, 0) would have cleared
    // x.
    body.SetVelocity(Vector3(1, 0, 0));
    const float nan = std::nanf("");
    body.AddForce(Vector3(nan, 0, 0), ForceMode::Impulse);
    body.SetVelocity(Vector3(0, INFINITY, 0));
    body.AddTorque(Vector3(0, 0, -INFINITY));
    body.AddExplosionForce(nan, Vector3(0), 5.0f);
    world.RunFrames(1);
    EXPECT_EQ(body.Velocity(), Vector3(1, 0, 0));
    // The body still moves by its old velocity: 1 x 0.02 = 0.02 along x.
    EXPECT_TRUE(Vector3(o.GetTransform().Position()) == Vector3(0.02f, 0, 0));
    // Each kind of input has its own message, and each must appear exactly once for its one bad
    // call.
    EXPECT_EQ(Engine::Log::Count("Rigidbody on Ball: refused a non-finite force"), 1u);
    EXPECT_EQ(Engine::Log::Count("Rigidbody on Ball: refused a non-finite velocity"), 1u);
    EXPECT_EQ(Engine::Log::Count("Rigidbody on Ball: refused a non-finite torque"), 1u);
    EXPECT_EQ(Engine::Log::Count("Rigidbody on Ball: refused a non-finite explosion"), 1u);
}

// The strength falls in a straight line from 8 at the centre to 0 at radius 4: 6 at distance 1, 2
// at distance 3, and nothing at 5. Distance runs to the ball's centre; measured to its near
// surface at 0.9, the first would be 6.2.
TEST_F(PhysicsWorldTest, ExplosionPushesAwayWithLinearFalloffAndNothingOutsideItsRadius) {
    auto& near = *Ball("Near", Vector3(1, 0, 0), 0.1f, false, BodyKind::Dynamic).GetComponent<Rigidbody>();
    auto& far = *Ball("Far", Vector3(0, 0, 3), 0.1f, false, BodyKind::Dynamic).GetComponent<Rigidbody>();
    auto& outside = *Ball("Outside", Vector3(-5, 0, 0), 0.1f, false, BodyKind::Dynamic).GetComponent<Rigidbody>();
    for (Rigidbody* b : {&near, &far, &outside}) b->AddExplosionForce(8.0f, Vector3(0), 4.0f, 0.0f, ForceMode::VelocityChange);
    world.RunFrames(1);
    EXPECT_NEAR(near.Velocity().x, 8.0f * (1.0f - 1.0f / 4.0f), 1e-5f);
    EXPECT_NEAR(far.Velocity().z, 8.0f * (1.0f - 3.0f / 4.0f), 1e-5f);
    EXPECT_EQ(outside.Velocity(), Vector3(0));
}

TEST_F(PhysicsWorldTest, ForceAtAPositionOffTheCentreAlsoSpins) {
    auto& body = *Ball("Ball", Vector3(0), 0.5f, false, BodyKind::Dynamic).GetComponent<Rigidbody>();
    body.AddForceAtPosition(Vector3(0, 0, 1), Vector3(1, 0, 0), ForceMode::Impulse);
    world.RunFrames(1);
    // The offset takes nothing from the straight push: an impulse of 1 still gives velocity 1, and
    // the spin comes on top.
    EXPECT_NEAR(body.Velocity().z, 1.0f, 1e-5f);
    EXPECT_LT(body.AngularVelocity().y, 0.0f);  // r x F = (1,0,0) x (0,0,1) = (0,-1,0)
}

TEST_F(PhysicsWorldTest, RestingBodyFallsAsleepAndAForceWakesIt) {
    physics().SetGravity(Vector3(0, -9.81f, 0));
    Box("Floor", Vector3(0, -0.5f, 0), Vector3(10, 1, 10));
    auto& crate = *Box("Crate", Vector3(0, 0.5f, 0), Vector3(1), false, BodyKind::Dynamic).GetComponent<Rigidbody>();
    // The crate starts exactly on the floor, whose top is y = 0, and has 400 frames, or 8 s, to
    // fall asleep. Without this check the wake-up below could pass on a body that never slept.
    EXPECT_TRUE(world.RunUntil([&] { return crate.IsSleeping(); }, 400));
    crate.AddForce(Vector3(0, 5, 0), ForceMode::VelocityChange);
    world.RunFrames(1);
    EXPECT_FALSE(crate.IsSleeping());
    EXPECT_GT(crate.Velocity().y, 0.0f);
}

TEST_F(PhysicsWorldTest, CentreOfMassOffsetMakesAnOffCentrePushSpinAroundIt) {
    auto& body = *Box("Bar", Vector3(0), Vector3(2, 0.2f, 0.2f), false, BodyKind::Dynamic).GetComponent<Rigidbody>();
    // Puts the centre of mass at the bar's end while its collider stays centred on the origin.
    // WorldCenterOfMass must show the change at once, with no step run.
    body.SetCenterOfMass(Vector3(1, 0, 0));
    EXPECT_EQ(body.WorldCenterOfMass(), Vector3(1, 0, 0));
    // Pushing through the object's origin is now off the centre of mass.
    body.AddForceAtPosition(Vector3(0, 0, 1), Vector3(0, 0, 0), ForceMode::Impulse);
    world.RunFrames(1);
    // The impulse is the one from the off-centre test above, but the arm points the other way, so
    // the spin has the opposite sign.
    EXPECT_GT(body.AngularVelocity().y, 0.0f);  // (-1,0,0) x (0,0,1) = (0,1,0)
}

// Two runs from the same inputs end in the same state, to the bit.
std::vector<Vector3> RunPile() {
    Engine::World world(OneStepPerFrame());
    auto& physics = world.GetSubsystem<Engine::PhysicsWorld>();
    physics.SetGravity(Vector3(0, -9.81f, 0));
    GameObject& floor = world.CreateGameObject("Floor");
    floor.GetTransform().SetPosition(Vector3(0, -0.5f, 0));
    floor.AddComponent<Engine::BoxCollider>().SetSize(Vector3(20, 1, 20));
    std::vector<GameObject*> crates;
    // Unit crates are stacked 1.1 apart, leaving gaps of 0.1, with x cycling through 0, 0.3 and
    // 0.6 and each turned 13 degrees more than the last. The uneven pile lands with many contacts
    // at once, where a difference in solving order would show in the positions.
    for (int i = 0; i < 20; ++i) {
        GameObject& c = world.CreateGameObject("Crate");
        c.GetTransform().SetPosition(Vector3(0.3f * static_cast<float>(i % 3), 0.6f + 1.1f * static_cast<float>(i), 0));
        c.GetTransform().SetEulerAngles(Vector3(0, 13.0f * static_cast<float>(i), 0));
        c.AddComponent<Engine::BoxCollider>();
        c.AddComponent<Rigidbody>();
        crates.push_back(&c);
    }
    world.RunFrames(150);
    std::vector<Vector3> out;
    // The crates belong to the local world and end with it, so their positions are copied out
    // before returning.
    for (GameObject* c : crates) out.push_back(c->GetTransform().Position());
    return out;
}

// The runs follow each other in one process, so state left behind by the first would also show up
// in the second. Sizes are asserted first because the loop indexes both lists, and positions are
// compared without a tolerance.
TEST(PhysicsDeterminism, SameInputsGiveTheSameRun) {
    const auto first = RunPile();
    const auto second = RunPile();
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], second[i]) << i;
}

}  // namespace
