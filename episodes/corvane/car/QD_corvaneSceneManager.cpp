/*
 * Places the camera holder once at begin and, in the locked style only, moves it again every tick
 * to cancel the camera's own movement. Play start shows and hides objects to suit the steering
 * style and schedules the reticle's removal by name. The hand flags are set from outside and take
 * effect only when SteeringControlOn or SteeringControlTryOff next runs, so they must be updated
 * before either call.
 */
#include "episodes/corvane/car/QD_corvaneSceneManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "episodes/corvane/CorvaneGameManager.h"
#include "episodes/corvane/TimerEvents.h"
#include "framework/app/ApplicationManager.h"
#include "framework/input/InputManager.h"

namespace Corvane::Car {

namespace {

void SetActive(const Engine::Ref<Engine::GameObject>& object, bool active) {
    if (Engine::GameObject* o = object.Get()) o->SetActive(active);
}

bool SingleController() {
    auto* application = QuorvexVR::Application::Game::GameManager::ApplicationManager();
    auto* input = application ? application->InputManager() : nullptr;
    return input && input->ShouldUseMobileOffset();
}

}  // namespace

void QD_corvaneSceneManager::OnBegin() {
    if (Engine::GameObject* holder = cameraHolder.Get()) {
        switch (cameraStyle) {
            case CameraStyle::Standing: {
                Engine::Transform& t = holder->GetTransform();
                // An offset from where the scene put the holder, not an absolute height: the
                // default -0.41 lowers a holder at 1.5 to 1.09.
                t.SetPosition(t.Position() + Engine::Vector3(0.0f, cameraStandingHeight, 0.0f));
                SetActive(standingDistance, true);
                break;
            }
            case CameraStyle::Sitting: SetActive(sittingDistance, true); break;
            case CameraStyle::Locked:
                lockCameraPosition = true;
                SetActive(lockedDistance, true);
                break;
        }
    }
    corvaneGameManager = Engine::Handle<CorvaneGameManager>(GetWorld().FindObjectOfType<CorvaneGameManager>());
}

void QD_corvaneSceneManager::Tick() {
    if (!lockCameraPosition) return;
    Engine::GameObject* holder = cameraHolder.Get();
    const Engine::GameObject* camera = cameraObject.Get();
    // The holder takes the opposite of the camera's local position, so the two cancel: a camera at
    // x 0.1 with the default offset puts the holder at -0.41, and they sum to -0.31. This holds
    // while the holder is unrotated and unscaled.
    if (holder && camera) holder->GetTransform().SetLocalPosition(-camera->GetTransform().LocalPosition() + lockedOffset);
}

void QD_corvaneSceneManager::GameStart() {
    // The name must match the one CallNamed tests, or the delayed call never reaches HideReticle.
    Invoke("HideReticle", 7.2f);
    if (steerOverride) canSteer = true;
    SetActive(gripHandsHolder, showGripHands);
    if (steeringStyle == SteeringStyle::AirGrab) {
        for (const auto& o : buttonTouchObjects) SetActive(o, false);
    } else if (steeringStyle == SteeringStyle::Touchpad) {
        SetActive(leftHandController, false);
        SetActive(leftHandDrivingGlove, true);
        for (const auto& o : hideForTouchpadSteering) SetActive(o, false);
    }
    if (alwaysShoot) {
        SetActive(heroGunFiringOn, true);
        if (Engine::GameObject* off = heroGunFiringOff.Get())
            if (auto* timer = off->GetComponent<TimerEvents>()) timer->SetEnabled(false);
    }
}

void QD_corvaneSceneManager::HideReticle() {
    if (!disableGaze) return;
    if (Engine::GameObject* reticle = GetWorld().Find(ReticleName)) reticle->SetActive(false);
}

bool QD_corvaneSceneManager::CallNamed(std::string_view name) {
    if (name == "HideReticle") {
        HideReticle();
        return true;
    }
    return Singleton::CallNamed(name);
}

// With neither flag set, the last object and polarity stay. Only losing both controller references
// clears the object, and even then the polarity is kept.
void QD_corvaneSceneManager::DecideSteeringHand() {
    if (!leftHandController.Get() && !rightHandController.Get()) {
        currentSteeringObject = nullptr;
        return;
    }
    if (leftHandOnWheel) {
        currentSteeringObject = leftHandController;
        steeringPolarity = 1;
    }
    if (rightHandOnWheel) {
        currentSteeringObject = rightHandController;
        steeringPolarity = -1;
    }
}

void QD_corvaneSceneManager::SteeringControlOn() {
    DecideSteeringHand();
    canSteer = true;
    SetActive(wheelDisengaged, false);
}

void QD_corvaneSceneManager::SteeringControlTryOff() {
    if (steerOverride) return;
    // Decided before the test below, so that when one of two hands lets go, the remaining hand
    // becomes the steering object.
    DecideSteeringHand();
    if (leftHandOnWheel || rightHandOnWheel) return;
    // Where the input layer uses the mobile offset, steering stays on even with no hand on the
    // wheel.
    if (!SingleController()) {
        canSteer = false;
        SetActive(wheelDisengaged, true);
    }
}

Engine::Routine QD_corvaneSceneManager::GearshiftDelay() {
    co_await Engine::WaitForSeconds{boostRechargeDuration};
    SetActive(boostReady, true);
}

CorvaneGameManager* QD_corvaneSceneManager::GameManager() const { return corvaneGameManager.Get(); }

}  // namespace Corvane::Car
