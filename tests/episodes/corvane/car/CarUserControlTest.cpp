// The player's driving on the test track: the steering value of each style, the spin filter below
// 30 m/s, the freeze under the pause menu, and the scene settings' hands on the wheel.
#include <gtest/gtest.h>

#include <cmath>

#include "episodes/corvane/CorvaneGameManager.h"
#include "episodes/corvane/car/CarUserControl.h"
#include "episodes/corvane/car/QD_corvaneSceneManager.h"
#include "tests/episodes/corvane/support/TrackWorld.h"

namespace CorvaneTest {
namespace {

using Corvane::Car::CarUserControl;
using Corvane::Car::QD_corvaneSceneManager;
using Style = QD_corvaneSceneManager::SteeringStyle;
using Engine::Vector3;

class PlayerDriving : public TrackWorld {
protected:
    PlayerDriving() {
        tuning.enemies = 0;
        tuning.playerDrives = false;
        setUp = [this](Engine::Scene&) { track.playerDriver->SetEnabled(false); };
    }
    CarUserControl& Driver() const { return *track.player.root->GetComponent<CarUserControl>(); }
    QD_corvaneSceneManager& Settings() const { return *QD_corvaneSceneManager::Instance(); }
    Engine::Transform& Hand(bool right) const {
        return (right ? Settings().rightHandController : Settings().leftHandController)->GetTransform();
    }
    // Play begins as the manager begins it.
    void Begin() {
        // The half second lets the car come to rest on its springs before play begins and the
        // driver may act on it.
        Load();
        RunSeconds(0.5);
        track.manager->BeginGame();
    }
};

TEST_F(PlayerDriving, EachStyleReadsItsSteeringValue) {
    Begin();
    PlayerCar().SetCannotDrive(true);  // level on its springs, so the heights hold
    RunSeconds(0.5);
    ASSERT_TRUE(Driver().Driving());
    const float yaw30 = std::sin(15.0f * Engine::Mathf::Deg2Rad);  // a quaternion's y for 30 degrees of yaw
    struct Case {
        const char* what;
        Style style;
        bool canSteer;
        bool rightHand;  // on the wheel, with the left
        float sensitivity;
        float expected;
    };
    // With sin 15 degrees = 0.2588, the head gives 0.2588 + 0.0001 = 0.2589, and a sensitivity of
    // 2 halves the turn to 0.1294 before the offset. The hand's turn is multiplied by 2.2, giving
    // 0.5695. A height of 0.1 gives 0.27 + 0.001 for the left hand and -0.27 + 0.001 for the
    // right. A sensitivity of 0 must leave the bare offset and not a division by zero.
    const Case cases[] = {
        {"head turned 30 degrees", Style::HeadTurning, false, false, 1.0f, yaw30 + 0.0001f},
        {"head turned, sensitivity 2", Style::HeadTurning, false, false, 2.0f, yaw30 / 2.0f + 0.0001f},
        {"sideways hand, wheel not held", Style::Horizontal, false, false, 1.0f, -0.0055f},
        {"sideways hand turned 30 degrees", Style::Horizontal, true, false, 1.0f, yaw30 * 2.2f + 0.0001f},
        {"hand height, wheel not held", Style::Vertical, false, false, 1.0f, -0.0055f},
        {"left hand 0.1 above the wheel", Style::Vertical, true, false, 1.0f, 0.1f * 2.7f + 0.001f},
        {"right hand 0.1 above the wheel", Style::Vertical, true, true, 1.0f, -0.1f * 2.7f + 0.001f},
        {"two controllers 0.2 apart", Style::VerticalTwoControllers, true, false, 1.0f, 0.2f * 3.0f},
        {"touchpad", Style::Touchpad, false, false, 1.0f, 0.0001f},
        {"no sensitivity", Style::Horizontal, true, false, 0.0f, 0.0001f},
    };
    // The poses are set once for the whole table; the style and the hand flags of a case decide
    // which of them is read. Head and left hand are yawed, both hands raised, and the first grab
    // object lifted above the second.
    Engine::Transform& head = *track.player.root->GetTransform().Find("Camera Holder/Main Camera");
    head.SetLocalRotation(Engine::Quat::Euler(0.0f, 30.0f, 0.0f));
    Hand(false).SetLocalRotation(Engine::Quat::Euler(0.0f, 30.0f, 0.0f));
    const float wheel = Settings().steeringWheel->GetTransform().Position().y;
    for (bool right : {false, true}) {
        Engine::Transform& hand = Hand(right);
        hand.SetPosition(Vector3(hand.Position().x, wheel + 0.1f, hand.Position().z));
    }
    Settings().airGrabObjects[0]->GetTransform().SetPosition(Settings().airGrabObjects[1]->GetTransform().Position() + Vector3(0, 0.2f, 0));
    Driver().verticalTwoControllersMultiplier = 3.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Settings().ChangeSteeringStyle(c.style);
        EXPECT_EQ(Settings().steeringStyle, c.style);
        Settings().SetLeftHandBool(true);
        Settings().SetRightHandBool(c.rightHand);
        Settings().SteeringControlOn();
        // Must follow SteeringControlOn, which picks the steering hand from the two flags and also
        // turns canSteer on. Set earlier, the false of the "not held" cases would be overwritten.
        Settings().canSteer = c.canSteer;
        Driver().objectSteeringSensitivity = c.sensitivity;
        world.RunFrames(3);
        EXPECT_NEAR(Driver().HeadRotation(), c.expected, 1e-3f);
        // The same value must reach the front wheels as a share of the maximum angle. The largest
        // here is 0.6, so the clamp does not bite.
        EXPECT_NEAR(PlayerCar().CurrentSteerAngle(), Engine::Mathf::Clamp(c.expected, -1.0f, 1.0f) * PlayerCar().maximumSteerAngle, 1e-2f);
    }
}

TEST_F(PlayerDriving, WithoutAHandOnTheWheelOrInTheAirGrabStyleTheLastValueHolds) {
    Begin();
    Settings().ChangeSteeringStyle(Style::HeadTurning);
    world.RunFrames(3);
    const float straight = Driver().HeadRotation();
    EXPECT_NEAR(straight, 0.0001f, 1e-6f);
    for (Style style : {Style::AirGrab, Style::Horizontal}) {
        Settings().ChangeSteeringStyle(style);
        Settings().canSteer = true;
        // No steering object differs from a wheel not held: with canSteer off the Horizontal style
        // gives -0.0055, but here the old value must stay exactly, hence the comparison without a
        // tolerance.
        Settings().currentSteeringObject = nullptr;
        world.RunFrames(3);
        EXPECT_EQ(Driver().HeadRotation(), straight);
    }
}

TEST_F(PlayerDriving, BelowThirtyMetresASecondTheSpinFilterHoldsTheCarsTurning) {
    Begin();
    const float original = Driver().OriginalAngularDrag();
    auto& body = PlayerBody();
    // The filter is given 0.6 s before each check, as its change of drag is not expected at once.
    // The slow car must carry the filter's drag, and at 31 m/s the drag read at the start must
    // return.
    RunSeconds(0.6);
    EXPECT_FLOAT_EQ(body.AngularDrag(), Driver().jitterFilterAngularDrag);
    auto& cruise = track.player.root->AddComponent<Cruise>();
    cruise.metresPerSecond = 31.0f;
    RunSeconds(0.6);
    EXPECT_FLOAT_EQ(body.AngularDrag(), original);
}

TEST_F(PlayerDriving, ThePauseFreezesTheCarAndTheResumeGivesBackWhatItHad) {
    Begin();
    RunSeconds(1.0);
    auto& body = PlayerBody();
    const Vector3 moving = body.Velocity();
    // A car at rest would make the velocity check after the resume pass without proving anything.
    ASSERT_GT(Engine::Vector::Magnitude(moving), 1.0f);
    track.manager->SetIsPaused(true);
    EXPECT_FALSE(Driver().Driving());
    EXPECT_TRUE(body.IsKinematic());
    EXPECT_EQ(body.Constraints(), Engine::RigidbodyConstraints::FreezeAll);
    const Vector3 held = track.player.root->GetTransform().Position();
    RunSeconds(1.0);
    EXPECT_EQ(track.player.root->GetTransform().Position(), held);
    track.manager->SetIsPaused(false);
    EXPECT_TRUE(Driver().Driving());
    EXPECT_FALSE(body.IsKinematic());
    EXPECT_EQ(body.Constraints(), Engine::RigidbodyConstraints::None);
    // Compared before another frame runs, so drive, drag and gravity have had no time to change
    // the restored velocity.
    EXPECT_NEAR(Engine::Vector::Distance(body.Velocity(), moving), 0.0f, 1e-3f);

    // A car stopped before the pause stays stopped after it.
    Driver().StopDriving();
    // The pause has to remember whether the car was driving. A resume that simply started it would
    // undo the StopDriving above and release the constraints.
    track.manager->SetIsPaused(true);
    track.manager->SetIsPaused(false);
    EXPECT_FALSE(Driver().Driving());
    EXPECT_EQ(body.Constraints(), Engine::RigidbodyConstraints::FreezeAll);
}

TEST_F(PlayerDriving, TheManagerHoldsTheCarThroughTheCountdownAndHandsItTheWheelAtPlay) {
    Load();
    int started = 0;
    auto heard = Driver().drivingStart.Subscribe(Engine::Delegate<>::Make(this, &started, [&] { ++started; }));
    track.manager->CountDownStarted();
    RunSeconds(1.0);
    EXPECT_FALSE(Driver().Driving());
    EXPECT_EQ(started, 0);
    track.manager->BeginGame();
    EXPECT_TRUE(Driver().GameStarted());
    RunSeconds(0.1);
    EXPECT_TRUE(Driver().Driving());
    EXPECT_EQ(started, 1);
    Driver().StopDriving();
    track.manager->BeginDriving(false);  // drives whatever it is told
    EXPECT_TRUE(Driver().Driving());
    RunSeconds(0.1);
    // drivingStart belongs to the beginning of play: taking up driving again after a stop does not
    // raise it a second time.
    EXPECT_EQ(started, 1);
}

TEST_F(PlayerDriving, TheRightHandWinsTheWheelAndLettingGoStopsSteeringUnlessOverridden) {
    Begin();
    QD_corvaneSceneManager& settings = Settings();
    settings.SetLeftHandBool(true);
    settings.SetRightHandBool(true);
    settings.SteeringControlOn();
    EXPECT_EQ(settings.currentSteeringObject.Get(), settings.rightHandController.Get());
    // The polarity is the sign seen in the height styles: -1 for the right hand, 1 for the left,
    // so raising either turns the wheel its own way.
    EXPECT_EQ(settings.steeringPolarity, -1);
    EXPECT_TRUE(settings.canSteer);
    EXPECT_FALSE(settings.wheelDisengaged->ActiveSelf());

    settings.SetRightHandBool(false);
    settings.SteeringControlTryOff();  // the left hand still holds it
    EXPECT_TRUE(settings.canSteer);
    EXPECT_EQ(settings.steeringPolarity, 1);
    settings.steerOverride = true;
    settings.SetLeftHandBool(false);
    settings.SteeringControlTryOff();
    EXPECT_TRUE(settings.canSteer);
    settings.steerOverride = false;
    // Clearing the override does not let go by itself in this test; SteeringControlTryOff is
    // called again, and now finds neither a hand nor an override to keep canSteer on.
    settings.SteeringControlTryOff();
    EXPECT_FALSE(settings.canSteer);
    EXPECT_TRUE(settings.wheelDisengaged->ActiveSelf());
}

}  // namespace
}  // namespace CorvaneTest
