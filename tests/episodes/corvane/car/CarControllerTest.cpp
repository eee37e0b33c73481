// The car model: what Move does to the wheels in one call, the speed cap, gears and revolutions, the
// steer help's time scale, traction control on spinning wheels, the top-speed and down-force easings,
// and the guards against inputs that are not numbers and a top speed of 0.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "episodes/corvane/car/CarController.h"
#include "episodes/corvane/car/ai/CarAiControl.h"
#include "tests/episodes/corvane/support/TrackWorld.h"

namespace CorvaneTest {
namespace {

using Corvane::Car::CarController;
using Corvane::Car::Ai::TargetType;
using Engine::Vector3;

constexpr float Mph = CarController::MphPerMetrePerSecond;

// Calls Move with its inputs in every physics step, as a driver does.
struct Pedals : Engine::Component {
    float steering = 0.0f, accel = 0.0f, footbrake = 0.0f, handbrake = 0.0f;
    void PhysicsTick() override {
        GetComponent<CarController>()->Move(steering, accel, footbrake, handbrake);
    }
};

// The player's car alone on the track, its stand-in driver switched off.
class CarModel : public TrackWorld {
protected:
    CarModel() {
        tuning.enemies = 0;
        tuning.playerDrives = false;
        setUp = [this](Engine::Scene&) { track.playerDriver->SetEnabled(false); };
    }
    // Loads and lets the car settle on its springs.
    void Settle() {
        Load();
        RunSeconds(1.0);
    }
    Engine::WheelCollider& Wheel(int i) const { return *track.player.wheels[static_cast<std::size_t>(i)]; }
    Vector3 Forward() const { return track.player.root->GetTransform().Forward(); }
    void SetSpeedMph(float mph) { PlayerBody().SetVelocity(Forward() * (mph / Mph)); }
};

TEST_F(CarModel, OneMoveSetsTheWheelsFromItsInputs) {
    Settle();
    CarController& car = PlayerCar();
    const float drive = car.CurrentTorque() / 4.0f;  // four-wheel drive

    car.Move(0.5f, 1.0f, 1.0f, 0.0f);  // the player's full throttle: the foot brake of 1 counts as 0
    EXPECT_FLOAT_EQ(car.CurrentSteerAngle(), 0.5f * car.maximumSteerAngle);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(Wheel(i).SteerAngle(), i < 2 ? 0.5f * car.maximumSteerAngle : 0.0f);
        EXPECT_FLOAT_EQ(Wheel(i).MotorTorque(), drive);
        EXPECT_EQ(Wheel(i).BrakeTorque(), 0.0f);
    }
    EXPECT_EQ(car.AccelInput(), 1.0f);
    EXPECT_EQ(car.BrakeInput(), 0.0f);

    struct Case {
        const char* what;
        float mph;
        float brake, motor;  // on every wheel
    };
    const Case cases[] = {
        {"braking at 30 mph", 30.0f, car.brakeTorque, drive * 0.0f},
        {"reversing at 3 mph", 3.0f, 0.0f, -car.reverseTorque},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetSpeedMph(c.mph);
        car.Move(0.0f, 0.0f, -1.0f, 0.0f);
        EXPECT_EQ(car.BrakeInput(), 1.0f);
        for (int i = 0; i < 4; ++i) {
            EXPECT_FLOAT_EQ(Wheel(i).BrakeTorque(), c.brake);
            EXPECT_FLOAT_EQ(Wheel(i).MotorTorque(), c.motor);
        }
    }

    // Any hand brake locks the rear wheels with the largest finite torque.
    car.Move(0.0f, 0.0f, 0.0f, 1.0f);
    EXPECT_EQ(Wheel(2).BrakeTorque(), FLT_MAX);
    EXPECT_EQ(Wheel(3).BrakeTorque(), FLT_MAX);
    EXPECT_EQ(car.MaxHandbrakeTorque(), FLT_MAX);
}

TEST_F(CarModel, InputsThatAreNotNumbersCountAsZeroAndAreToldOnce) {
    Settle();
    CarController& car = PlayerCar();
    Engine::Log::Clear();
    for (int call = 0; call < 3; ++call) car.Move(NAN, INFINITY, NAN, -INFINITY);
    EXPECT_EQ(car.CurrentSteerAngle(), 0.0f);
    EXPECT_EQ(car.AccelInput(), 0.0f);
    EXPECT_EQ(car.BrakeInput(), 0.0f);
    EXPECT_EQ(Wheel(2).BrakeTorque(), 0.0f);
    EXPECT_EQ(Engine::Log::Lines().size(), 4u);
    EXPECT_TRUE(Engine::Log::Contains("CarController on 'Strivane' refused a steering input of nan; it counts as 0."));
    RunSeconds(0.5);
    EXPECT_TRUE(Engine::Vector::IsFinite(PlayerBody().Velocity()));
}

TEST_F(CarModel, SpeedIsInMilesPerHourAndTheCapCutsItInTheSameStep) {
    Settle();
    CarController& car = PlayerCar();
    PlayerBody().SetVelocity(Forward() * 10.0f);
    EXPECT_NEAR(car.CurrentSpeed(), 22.369363f, 1e-4f);
    car.topspeed = 20.0f;
    car.Move(0.0f, 1.0f, 0.0f, 0.0f);
    EXPECT_NEAR(Engine::Vector::Magnitude(PlayerBody().Velocity()), 20.0f / Mph, 1e-4f);
    // In kilometres per hour the same top speed is a lower cap.
    car.speedType = Corvane::Car::SpeedType::Kph;
    car.Move(0.0f, 1.0f, 0.0f, 0.0f);
    EXPECT_NEAR(Engine::Vector::Magnitude(PlayerBody().Velocity()), 20.0f / 3.6f, 1e-4f);
}

TEST_F(CarModel, GearsShiftOneAtATimeByTheShareOfTopSpeed) {
    Settle();
    CarController& car = PlayerCar();
    struct Case {
        float from, to;  // shares of top speed: settled at the first, then one Move at the second
        int before, after;
    };
    const Case cases[] = {
        {0.45f, 0.35f, 2, 1},  // below the down limit 0.4; the old gear's up limit 0.6 is not passed
        {0.0f, 0.25f, 0, 1},   // one up
        {0.0f, 0.95f, 0, 1},   // never more than one at a time
        {0.5f, 0.1f, 2, 1},    // nor down
        {0.3f, 0.3f, 1, 1},
        {0.99f, 1.0f, 4, 4},  // the fifth gear is the last
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        for (int i = 0; i < 10; ++i) {
            SetSpeedMph(c.from * car.topspeed);
            car.Move(0.0f, 0.0f, 0.0f, 0.0f);
        }
        EXPECT_EQ(car.GearNum(), c.before);
        SetSpeedMph(c.to * car.topspeed);
        car.Move(0.0f, 0.0f, 0.0f, 0.0f);
        EXPECT_EQ(car.GearNum(), c.after);
    }

    // Revolutions: in gear 2 of 5 at half the top speed the gear factor settles at
    // InverseLerp(0.4, 0.6, 0.5) = 0.5, and the revolutions at 0.64 + 0.36 x 0.5 = 0.82.
    for (int i = 0; i < 400; ++i) {
        SetSpeedMph(0.5f * car.topspeed);
        car.Move(0.0f, 0.0f, 0.0f, 0.0f);
    }
    EXPECT_EQ(car.GearNum(), 2);
    EXPECT_NEAR(car.GearFactor(), 0.5f, 1e-3f);
    EXPECT_NEAR(car.Revs(), 0.82f, 1e-3f);

    // A top speed of 0 stops the car (the cap), and leaves numbers in the gears and revolutions.
    car.topspeed = 0.0f;
    for (int i = 0; i < 10; ++i) car.Move(0.0f, 0.0f, 0.0f, 0.0f);
    EXPECT_EQ(car.CurrentSpeed(), 0.0f);
    EXPECT_EQ(car.GearNum(), 0);
    EXPECT_TRUE(std::isfinite(car.Revs()));
    EXPECT_TRUE(std::isfinite(car.GearFactor()));
}

TEST_F(CarModel, TheSteerHelpScalesTheVelocityByTheTimelineWhileAllWheelsTouch) {
    Settle();
    CarController& car = PlayerCar();
    car.Move(0.0f, 0.0f, 0.0f, 0.0f);  // the heading the help compares with
    PlayerBody().SetVelocity(Forward() * 10.0f);
    Clock()->SetLocalTimeScale(0.5f);
    car.Move(0.0f, 0.0f, 0.0f, 0.0f);
    EXPECT_NEAR(Engine::Vector::Magnitude(PlayerBody().Velocity()), 5.0f, 1e-4f);
    car.Move(0.0f, 0.0f, 0.0f, 0.0f);
    EXPECT_NEAR(Engine::Vector::Magnitude(PlayerBody().Velocity()), 2.5f, 1e-4f);

    // A paused timeline brings a driven car to rest, and keeps it there: every step's Move takes
    // away what its wheels gave it in the step before.
    Clock()->SetLocalTimeScale(1.0f);
    auto& pedals = track.player.root->AddComponent<Pedals>();
    pedals.accel = 1.0f;
    RunSeconds(3.0);
    EXPECT_GT(car.CurrentSpeed(), 20.0f);
    Clock()->SetLocalTimeScale(0.0f);
    RunSeconds(0.1);
    for (int frame = 0; frame < 120; ++frame) {
        world.Step();
        ASSERT_LT(car.CurrentSpeed(), 0.5f) << "frame " << frame;
    }
}

TEST_F(CarModel, TractionControlCutsTheTorqueWhileTheDrivenWheelsSpinAndRestoresItAfter) {
    // Tyres with a tenth of their grip: full throttle spins them.
    Settle();
    CarController& car = PlayerCar();
    for (int i = 0; i < 4; ++i) Wheel(i).forwardFriction.stiffness = Wheel(i).sidewaysFriction.stiffness = 0.1f;
    auto& pedals = track.player.root->AddComponent<Pedals>();
    pedals.accel = 1.0f;
    std::vector<float> torque;
    std::vector<float> slip;
    for (int step = 0; step < 40; ++step) {
        world.Step();
        Engine::WheelHit hit;
        Wheel(2).GetGroundHit(hit);
        torque.push_back(car.CurrentTorque());
        slip.push_back(hit.forwardSlip);
    }
    // Each of the four driven wheels above the slip limit takes 10 x tractionControl off the torque
    // in every physics step.
    int cut = 0;
    for (std::size_t i = 1; i < torque.size(); ++i)
        if (slip[i - 1] >= car.slipLimit && torque[i] < torque[i - 1]) {
            const float perStep = 4.0f * 10.0f * car.tractionControl;
            const float steps = (torque[i - 1] - torque[i]) / perStep;
            EXPECT_NEAR(steps, std::round(steps), 1e-3f);
            ++cut;
        }
    EXPECT_GT(cut, 20);
    EXPECT_LT(car.CurrentTorque(), torque.front());
    // Grip back: the torque climbs by the same steps, up to the full torque.
    for (int i = 0; i < 4; ++i) Wheel(i).forwardFriction.stiffness = Wheel(i).sidewaysFriction.stiffness = 1.0f;
    pedals.accel = 0.3f;
    RunSeconds(12.0);
    EXPECT_EQ(car.CurrentTorque(), car.fullTorqueOverAllWheels);
}

TEST_F(CarModel, TopSpeedEasesToItsTargetOverTheSmoothingTime) {
    Settle();
    CarController& car = PlayerCar();
    ASSERT_EQ(car.smoothSpeedDuration, 1.0f);
    car.SmoothSpeedModifications(100);
    RunSeconds(0.5);
    EXPECT_LT(car.topspeed, 200.0f);
    EXPECT_GT(car.topspeed, 100.0f);
    RunSeconds(0.6);
    EXPECT_EQ(car.topspeed, 100.0f);
    car.RestoreSpeedModification();
    RunSeconds(1.1);
    EXPECT_EQ(car.topspeed, 200.0f);

    // Torque at once; top speed eased; the others refused with nothing changed.
    car.ApplySpeedModifierProperty(1800, TargetType::FullTorqueOverAllWheels);
    EXPECT_EQ(car.fullTorqueOverAllWheels, 1800.0f);
    car.ApplySpeedModifierProperty(150, TargetType::TopSpeed);
    RunSeconds(1.1);
    EXPECT_EQ(car.topspeed, 150.0f);
    try {
        car.ApplySpeedModifierProperty(5, TargetType::Total);
        ADD_FAILURE() << "Total was taken";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("Total is not accepted"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("targetType"), std::string::npos);
    }
    EXPECT_THROW(car.ApplySpeedModifierProperty(5, static_cast<TargetType>(7)), std::out_of_range);
    EXPECT_EQ(car.fullTorqueOverAllWheels, 1800.0f);
    EXPECT_EQ(car.topspeed, 150.0f);

    // Without a smoothing time the new top speed holds at once, also while the timeline stands.
    car.smoothSpeedDuration = 0.0f;
    Clock()->SetLocalTimeScale(0.0f);
    car.SmoothSpeedModifications(90);
    EXPECT_EQ(car.topspeed, 90.0f);
}

TEST_F(CarModel, EachDownForceChangeRestoresTheCreationValueWhenItsOwnTimeIsUp) {
    Settle();
    CarController& car = PlayerCar();
    car.ApplyDownForceModifierProperty(300, 2);
    EXPECT_EQ(car.downforce, 300.0f);
    RunSeconds(1.0);
    car.ApplyDownForceModifierProperty(500, 2);
    EXPECT_EQ(car.downforce, 500.0f);
    RunSeconds(1.1);  // the first one's two seconds are up
    EXPECT_EQ(car.downforce, 100.0f);
    car.ApplyDownForceModifierProperty(400, 5);
    RunSeconds(1.0);  // the second one's are up: the third one's value goes early
    EXPECT_EQ(car.downforce, 100.0f);
    car.ApplyDownForceModifierProperty(250, 1);
    car.RestoreDownForceProperty();
    EXPECT_EQ(car.downforce, car.DownForceInternal());
}

TEST_F(CarModel, AHeldCarStaysWhereItIsOnItsBrakes) {
    Settle();
    auto& pedals = track.player.root->AddComponent<Pedals>();
    pedals.footbrake = -1.0f;
    pedals.handbrake = 1.0f;  // as an enemy car that is not driving
    RunSeconds(0.5);
    EXPECT_EQ(Wheel(0).MotorTorque(), -PlayerCar().reverseTorque);
    const Vector3 held = track.player.root->GetTransform().Position();
    RunSeconds(5.0);
    EXPECT_LT(Engine::Vector::Distance(track.player.root->GetTransform().Position(), held), 0.01f);
}

}  // namespace
}  // namespace CorvaneTest
