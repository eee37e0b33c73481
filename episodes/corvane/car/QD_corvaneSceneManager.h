#pragma once
// The car level's scene settings: where the head camera sits, which steering style the player's car
// reads, which hand holds the wheel, and what play start shows or hides.
//
// ChangeSteeringStyle takes the style it is given (the level's set-up may change it from the
// preferences); the hands decide which object steers: the right hand wins when both hold the wheel.
#include <vector>

#include "common/Singleton.h"
#include "engine/core/Handle.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Math.h"

namespace Engine {
class GameObject;
}

namespace Corvane {
class CorvaneGameManager;
}

namespace Corvane::Car {

class QD_corvaneSceneManager : public Common::Singleton<QD_corvaneSceneManager> {
public:
    enum class SteeringStyle { HeadTurning = 0, Horizontal = 1, Vertical = 2, Touchpad = 3, AirGrab = 4, VerticalTwoControllers = 5 };
    enum class CameraStyle { Sitting = 0, Standing = 1, Locked = 2 };
    enum class GestureStyle { GesturesOn = 0, GesturesOff = 1 };
    enum class InteractionButton { Trigger = 0, Grip = 1, Pad = 2 };
    enum class InteractionStyle { Toggle = 0, HoldAndRelease = 1 };
    // The reticle object HideReticle takes away.
    static constexpr const char* ReticleName = "CorvaneReticle(Clone)";

    QD_corvaneSceneManager() = default;

    // Editor-set.
    Engine::Ref<Engine::GameObject> handInputSettings;
    bool disableGaze = false;
    bool alwaysShoot = false;
    CameraStyle cameraStyle = CameraStyle::Sitting;
    Engine::Ref<Engine::GameObject> cameraObject;
    Engine::Ref<Engine::GameObject> cameraHolder;
    Engine::Ref<Engine::GameObject> sittingDistance, standingDistance, lockedDistance;
    float cameraStandingHeight = -0.41f;
    Engine::Ref<Engine::GameObject> wheelDisengaged;
    Engine::Ref<Engine::GameObject> enemyTarget, machineGunA, machineGunB, gearshift;
    Engine::Ref<Engine::GameObject> steeringWheel;
    Engine::Ref<Engine::GameObject> leftHandController, rightHandController;
    Engine::Ref<Engine::GameObject> leftHandDrivingGlove;
    std::vector<Engine::Ref<Engine::GameObject>> hideForTouchpadSteering;
    bool flipSwitch = false;
    bool canSteer = false;
    bool steerOverride = false;
    bool speedBoost = false;
    Engine::Ref<Engine::GameObject> heroGunFiringOn, heroGunFiringOff;
    Engine::Ref<Engine::GameObject> carModel, boostSignal, disableTouch;
    Engine::Ref<Engine::GameObject> boostReady;
    int speedBoostValue = 200;
    float speedBoostDuration = 2.0f;
    SteeringStyle steeringStyle = SteeringStyle::HeadTurning;
    float boostRechargeDuration = 0.0f;
    bool leftHandOnWheel = false, rightHandOnWheel = false;
    Engine::Ref<Engine::GameObject> currentSteeringObject;
    int steeringPolarity = 0;
    bool showGripHands = false;
    std::vector<Engine::Ref<Engine::GameObject>> airGrabObjects;
    std::vector<Engine::Ref<Engine::GameObject>> buttonTouchObjects;
    Engine::Ref<Engine::GameObject> gripHandsHolder;
    Engine::Vector3 incomingCameraLocation{0.0f};
    Engine::Vector3 lockedOffset{-0.31f, 0.47f, -0.03f};

    bool LockCameraPosition() const { return lockCameraPosition; }

    void OnBegin() override;
    void Tick() override;
    void GameStart();
    void SetLeftHandBool(bool currentState) { leftHandOnWheel = currentState; }
    void SetRightHandBool(bool currentState) { rightHandOnWheel = currentState; }
    void SteeringControlOn();
    void SteeringControlTryOff();
    void ChangeSteeringStyle(SteeringStyle style) { steeringStyle = style; }
    void HideReticle();
    Engine::Routine GearshiftDelay();

    bool CallNamed(std::string_view name) override;
    // The level's game manager, once found.
    CorvaneGameManager* GameManager() const;

private:
    void DecideSteeringHand();

    Engine::RunState<bool> lockCameraPosition;
    Engine::RunState<Engine::Handle<CorvaneGameManager>> corvaneGameManager;
};

}  // namespace Corvane::Car
