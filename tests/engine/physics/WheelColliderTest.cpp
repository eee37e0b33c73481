// The wheel model against cases worked out by hand: the sag at rest, straight-line acceleration,
// braking distances with rolling and with locked wheels, a locked car held on a slope, cornering within
// the grip and beyond it, and the guards (torques that are not numbers, spin in the air).
#include <gtest/gtest.h>

#include <array>
#include <cfloat>
#include <cmath>
#include <numbers>

#include "engine/physics/WheelCollider.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace PhysicsTest;
using Engine::GameObject;
using Engine::Vector3;
using Engine::WheelCollider;

namespace {

constexpr float G = 9.81f;
constexpr float Mass = 1000.0f;
constexpr float Radius = 0.35f;
constexpr float WheelMass = 20.0f;
constexpr float WheelInertia = 0.5f * WheelMass * Radius * Radius;  // 1.225 kg m^2
constexpr float Travel = 0.3f;
constexpr float Spring = 30000.0f;
constexpr float Damper = 3000.0f;
constexpr float HalfTrack = 0.8f;
constexpr float HalfBase = 1.3f;  // the axles are 2.6 m apart
constexpr float Step = 0.02f;
// Mass the driven wheels see: the car and the wheels' spin as seen at the road.
constexpr float RollingMass = Mass + 4.0f * WheelInertia / (Radius * Radius);  // 1040 kg

// A world with gravity and a wide flat ground, for one car.
class CarRig {
public:
    CarRig() {
        Engine::Log::Clear();
        Box("Ground", Vector3(0, -0.5f, 0), Vector3(2000, 1, 2000));
    }

    GameObject& Box(const std::string& name, const Vector3& position, const Vector3& size, bool dynamic = false) {
        GameObject& o = world.CreateGameObject(name);
        o.GetTransform().SetPosition(position);
        o.AddComponent<Engine::BoxCollider>().SetSize(size);
        if (dynamic) o.AddComponent<Engine::Rigidbody>();
        return o;
    }

    // A car whose body is a 1.6 x 0.4 x 3.6 box, on four wheels 0.3 m below it: front left, front
    // right, rear left, rear right. Its centre of mass lies in the middle, 0.5 m below the box's, so
    // low (0.37 m above the road at rest) that the grip gives out before the car would tip over.
    GameObject& Car(const Vector3& position, const Engine::Quaternion& rotation = Engine::Quat::Identity()) {
        GameObject& car = Box("Car", position, Vector3(1.6f, 0.4f, 3.6f), true);
        car.GetTransform().SetRotation(rotation);
        body = car.GetComponent<Engine::Rigidbody>();
        body->SetMass(Mass);
        body->SetCenterOfMass(Vector3(0, -0.5f, 0));
        const Vector3 places[] = {{-HalfTrack, -0.3f, HalfBase}, {HalfTrack, -0.3f, HalfBase},
                                  {-HalfTrack, -0.3f, -HalfBase}, {HalfTrack, -0.3f, -HalfBase}};
        for (int i = 0; i < 4; ++i) {
            GameObject& w = car.CreateChild("Wheel" + std::to_string(i));
            w.GetTransform().SetLocalPosition(places[i]);
            auto& wheel = w.AddComponent<WheelCollider>();
            wheel.radius = Radius;
            wheel.mass = WheelMass;
            wheel.suspensionDistance = Travel;
            wheel.suspensionSpring = {Spring, Damper};
            wheel.wheelDampingRate = 0.0f;
            wheels[i] = &wheel;
        }
        return car;
    }
    // Where the car's origin rests on flat ground: the wheels' tops sit at hit distance L + r - sag.
    static float RestHeight() { return 0.3f + Travel + Radius - Mass * G / (4.0f * Spring); }

    void Motor(float torque) {
        for (WheelCollider* w : wheels) w->SetMotorTorque(torque);
    }
    void Brake(float torque) {
        for (WheelCollider* w : wheels) w->SetBrakeTorque(torque);
    }
    // Steers to the right about a point on the rear axle's line `radius` to the right of the car's
    // middle, each front wheel square to its own line to that point (so no wheel scrubs).
    void SteerAround(float radius) {
        const float wheelbase = 2.0f * HalfBase;
        wheels[0]->SetSteerAngle(std::atan(wheelbase / (radius + HalfTrack)) * 180.0f / std::numbers::pi_v<float>);
        wheels[1]->SetSteerAngle(std::atan(wheelbase / (radius - HalfTrack)) * 180.0f / std::numbers::pi_v<float>);
    }
    void RunFor(float seconds) { world.RunFrames(static_cast<int>(std::lround(seconds / Step))); }
    float Speed() const { return body->Speed(); }
    // Settles the car, then drives it with `torque` on each wheel up to `speed` (m/s).
    void DriveUpTo(float speed, float torque = 300.0f) {
        RunFor(1.5f);
        Motor(torque);
        world.RunUntil([&] { return Speed() >= speed; }, 2000);
        Motor(0.0f);
    }

    Engine::World world{OneStepPerFrame()};
    Engine::Rigidbody* body = nullptr;
    std::array<WheelCollider*, 4> wheels{};
};

class WheelTest : public ::testing::Test, public CarRig {};

TEST_F(WheelTest, AtRestEachSpringCarriesAQuarterOfTheWeightAtTheSagItGives) {
    Car(Vector3(0, RestHeight() + 0.05f, 0));
    RunFor(3.0f);
    const float sag = Mass * G / (4.0f * Spring);  // 0.08175 m
    for (WheelCollider* w : wheels) {
        SCOPED_TRACE(w->GetGameObject().Name());
        Engine::WheelHit hit;
        ASSERT_TRUE(w->GetGroundHit(hit));
        EXPECT_NEAR(w->Compression(), sag, 1e-3f);
        EXPECT_NEAR(hit.force, Mass * G / 4.0f, 5.0f);
        EXPECT_NEAR(hit.point.y, 0.0f, 1e-4f);
        EXPECT_NEAR(hit.normal.y, 1.0f, 1e-5f);
        EXPECT_NEAR(hit.forwardSlip, 0.0f, 1e-3f);
        // The pose: the wheel's centre one radius above the ground.
        Vector3 centre;
        Engine::Quaternion turn;
        w->GetWorldPose(centre, turn);
        EXPECT_NEAR(centre.y, Radius, 1e-3f);
        EXPECT_EQ(w->AttachedRigidbody(), body);
    }
    EXPECT_NEAR(body->GetTransform().Position().y, RestHeight(), 1e-3f);
    EXPECT_LT(Speed(), 1e-3f);
}

TEST_F(WheelTest, DrivingTorqueAcceleratesTheCarAndSpinsTheWheelsWithIt) {
    Car(Vector3(0, RestHeight(), 0));
    RunFor(1.5f);
    const float torque = 300.0f;
    Motor(torque);
    RunFor(2.0f);
    // a = 4 T / (r (m + 4 I / r^2)) = 1200 / (0.35 x 1040) = 3.297 m/s^2.
    const float a = 4.0f * torque / (Radius * RollingMass);
    EXPECT_NEAR(Speed(), a * 2.0f, 0.02f * a * 2.0f);
    EXPECT_GT(body->Velocity().z, 0.0f);
    for (WheelCollider* w : wheels) {
        SCOPED_TRACE(w->GetGameObject().Name());
        // Rolling without slip: the spin matches the road speed.
        EXPECT_NEAR(w->AngularVelocity() * Radius, Speed(), 0.01f * Speed());
        EXPECT_NEAR(w->Rpm(), w->AngularVelocity() * 60.0f / (2.0f * std::numbers::pi_v<float>), 1e-3f);
        Engine::WheelHit hit;
        ASSERT_TRUE(w->GetGroundHit(hit));
        EXPECT_NEAR(hit.forwardSlip, 0.0f, 0.01f);
    }
}

TEST_F(WheelTest, BrakingStopsTheCarInTheDistanceTheTorqueOrTheGripAllows) {
    struct Case {
        const char* what;
        float brake;         // per wheel
        float deceleration;  // expected
    };
    const Case cases[] = {
        // Rolling: 4 B / (r (m + 4 I / r^2)) = 1200 / 364 = 3.297 m/s^2.
        {"rolling under 300 N m", 300.0f, 4.0f * 300.0f / (Radius * RollingMass)},
        // Locked: sliding at the asymptote's coefficient, 0.75 g, whatever the torque.
        {"locked by the largest float", FLT_MAX, 0.75f * G},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CarRig fresh;
        fresh.Car(Vector3(0, RestHeight(), 0));
        fresh.DriveUpTo(12.0f);
        const Vector3 start = fresh.body->GetTransform().Position();
        const float v0 = fresh.Speed();
        fresh.Brake(c.brake);
        ASSERT_TRUE(fresh.world.RunUntil([&] { return fresh.Speed() < 0.05f; }, 1000));
        const float distance = Engine::Vector::Distance(fresh.body->GetTransform().Position(), start);
        EXPECT_NEAR(distance, v0 * v0 / (2.0f * c.deceleration), 0.04f * distance);
        // Then, once it has rocked back on its springs, it stays where it stopped.
        fresh.RunFor(1.0f);
        const Vector3 stopped = fresh.body->GetTransform().Position();
        fresh.RunFor(2.0f);
        EXPECT_LT(Engine::Vector::Distance(fresh.body->GetTransform().Position(), stopped), 0.002f);
    }
}

TEST_F(WheelTest, ALockedWheelSlidesWithoutASpinAndNothingOverflows) {
    Car(Vector3(0, RestHeight(), 0));
    DriveUpTo(15.0f);
    Brake(FLT_MAX);
    RunFor(0.5f);
    for (WheelCollider* w : wheels) {
        SCOPED_TRACE(w->GetGameObject().Name());
        EXPECT_EQ(w->AngularVelocity(), 0.0f);
        EXPECT_EQ(w->Rpm(), 0.0f);
        Engine::WheelHit hit;
        ASSERT_TRUE(w->GetGroundHit(hit));
        // Sliding forward on a still wheel: a slip of -1.
        EXPECT_NEAR(hit.forwardSlip, -1.0f, 1e-3f);
        EXPECT_TRUE(std::isfinite(hit.force));
        Vector3 centre;
        Engine::Quaternion turn;
        w->GetWorldPose(centre, turn);
        EXPECT_TRUE(Engine::Vector::IsFinite(centre));
        EXPECT_TRUE(std::isfinite(turn.w));
    }
    EXPECT_TRUE(Engine::Vector::IsFinite(body->Velocity()));
    EXPECT_GT(Speed(), 5.0f);
}

TEST_F(WheelTest, LockedWheelsHoldACarOnASlopeAndDrivenWheelsAgainstThem) {
    // A 10 degree slope (tan 10 = 0.18, inside the grip of 1): the held car stays put, even with its
    // front wheels pushing backwards as a held enemy car's do.
    GameObject& slope = Box("Slope", Vector3(0, -0.5f, 100), Vector3(60, 1, 60));
    slope.GetTransform().SetRotation(Engine::Quat::Euler(-10, 0, 0));
    Car(Vector3(0, 0, 100) + Engine::Quat::Rotate(slope.GetTransform().Rotation(), Vector3(0, RestHeight(), 0)),
        slope.GetTransform().Rotation());
    wheels[2]->SetBrakeTorque(FLT_MAX);
    wheels[3]->SetBrakeTorque(FLT_MAX);
    wheels[0]->SetMotorTorque(-200.0f);
    wheels[1]->SetMotorTorque(-200.0f);
    RunFor(1.0f);
    const Vector3 held = body->GetTransform().Position();
    RunFor(5.0f);
    EXPECT_LT(Engine::Vector::Distance(body->GetTransform().Position(), held), 0.01f);
    EXPECT_EQ(wheels[2]->AngularVelocity(), 0.0f);
    EXPECT_NEAR(wheels[0]->AngularVelocity(), 0.0f, 0.05f);
}

TEST_F(WheelTest, SteeredFrontWheelsTurnTheCarAboutTheRearAxleWhileTheGripHolds) {
    const float radius = 15.0f;  // from the turning point to the middle of the rear axle
    struct Case {
        const char* what;
        float speed;
        bool withinGrip;
    };
    // The needed sideways acceleration v^2 / R: 1.1 m/s^2 at 4 m/s, 26.7 m/s^2 at 20 m/s, far beyond
    // the grip of 1 g.
    const Case cases[] = {{"4 m/s", 4.0f, true}, {"20 m/s", 20.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CarRig fresh;
        fresh.Car(Vector3(0, RestHeight(), 0));
        fresh.DriveUpTo(c.speed);
        fresh.SteerAround(radius);
        fresh.RunFor(0.6f);
        const Vector3 before = fresh.body->Velocity();
        fresh.RunFor(0.1f);
        const Vector3 change = fresh.body->Velocity() - before;
        const float speed = fresh.Speed();
        const float yawRate = fresh.body->AngularVelocity().y;
        EXPECT_GT(yawRate, 0.0f);  // positive steer angles turn right
        if (c.withinGrip) {
            // The centre of mass, half a wheelbase ahead of the rear axle, runs at
            // v = v_rear / cos(atan(HalfBase / R)); the car turns at v_rear / R.
            const float rear = speed * std::cos(std::atan(HalfBase / radius));
            EXPECT_NEAR(yawRate, rear / radius, 0.01f * yawRate);
        } else {
            // On the slide the tyres give at most the grip: the car's acceleration on the ground
            // stays within 1 g, though it is turned as hard as that allows.
            const float acceleration = Engine::Vector::Magnitude(Vector3(change.x, 0, change.z)) / 0.1f;
            EXPECT_LT(acceleration, 1.02f * G);
            EXPECT_GT(acceleration, 0.6f * G);
        }
    }
}

TEST_F(WheelTest, TorquesThatAreNotNumbersAreRefusedAndAnAirborneSpinStaysBounded) {
    Car(Vector3(0, 20, 0));  // high in the air
    wheels[0]->SetMotorTorque(100.0f);
    Engine::Log::Clear();
    wheels[0]->SetMotorTorque(std::nanf(""));
    wheels[0]->SetBrakeTorque(INFINITY);
    wheels[0]->SetSteerAngle(-INFINITY);
    EXPECT_EQ(wheels[0]->MotorTorque(), 100.0f);
    EXPECT_EQ(wheels[0]->BrakeTorque(), 0.0f);
    EXPECT_EQ(Engine::Log::Lines().size(), 3u);
    wheels[1]->SetBrakeTorque(-50.0f);
    EXPECT_EQ(wheels[1]->BrakeTorque(), 0.0f);

    wheels[1]->SetMotorTorque(FLT_MAX);
    RunFor(0.2f);
    EXPECT_FALSE(wheels[1]->IsGrounded());
    Engine::WheelHit hit;
    EXPECT_FALSE(wheels[1]->GetGroundHit(hit));
    EXPECT_EQ(wheels[1]->AngularVelocity(), WheelCollider::MaxSpin);
    EXPECT_GT(wheels[0]->AngularVelocity(), 0.0f);
    // In the air a brake stops the spin.
    wheels[1]->SetBrakeTorque(FLT_MAX);
    wheels[1]->SetMotorTorque(0.0f);
    RunFor(0.02f);
    EXPECT_EQ(wheels[1]->AngularVelocity(), 0.0f);
    EXPECT_TRUE(Engine::Vector::IsFinite(body->Velocity()));
}

}  // namespace
