/*
 * Shows the player's steering in three ways and moves a model with a tracked device. The wheel's
 * blend and the indicator both read the driver's head rotation, the wheel in the physics tick and
 * the indicator in the late tick; the line and the tracked model do not use the driver. Each
 * component checks its references on every update and skips it when one is missing, so what was
 * last shown stays.
 */
#include "episodes/corvane/car/SteeringDisplays.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/render/LineRenderer.h"
#include "episodes/corvane/car/CarUserControl.h"
#include "framework/app/ApplicationManager.h"
#include "framework/game/GameManager.h"
#include "framework/input/ControllerInputs/HeadTransform.h"
#include "framework/input/ControllerInputs/LeftHandTransform.h"
#include "framework/input/ControllerInputs/RightHandTransform.h"
#include "framework/input/InputManager.h"
#include "framework/input/Providers/InputTransform.h"

namespace Corvane::Animator {

int SteeringWheelControl::BlendHash() {
    static const int hash = Engine::Animator::StringToHash("Blend");
    return hash;
}

void SteeringWheelControl::OnCreate() {
    increment = 1.0f;
    animator = Engine::Handle<Engine::Animator>(GetComponent<Engine::Animator>());
}

void SteeringWheelControl::PhysicsTick() {
    Engine::Animator* wheel = animator.Get();
    const Car::CarUserControl* driver = carUserControl.Get();
    // A centred head gives the middle of the blend: rotation 0 becomes 0.5, 0.2 becomes 0.7, and
    // values beyond -0.5 or 0.5 are held at 0 or 1. OnCreate sets increment to 1, which leaves the
    // result unscaled.
    if (wheel && driver) wheel->SetFloat(BlendHash(), Engine::Mathf::Clamp01(driver->HeadRotation() + 0.5f) * increment);
}

}  // namespace Corvane::Animator

void CorvaneSteeringAngleIndicator::LateTick() {
    if (const Corvane::Car::CarUserControl* driver = carUserControl.Get())
        GetTransform().SetLocalRotation(Engine::Quat::Euler(0.0f, 0.0f, driver->HeadRotation() * rotationMult));
}

void CorvaneSteeringConnection::OnCreate() {
    lineRenderer = Engine::Handle<Engine::LineRenderer>(GetComponent<Engine::LineRenderer>());
}

void CorvaneSteeringConnection::Tick() {
    Engine::LineRenderer* line = lineRenderer.Get();
    const Engine::GameObject* from = a.Get();
    const Engine::GameObject* to = b.Get();
    if (!line || !from || !to) return;
    const Engine::Vector3 p = from->GetTransform().Position(), q = to->GetTransform().Position();
    line->SetPositionCount(4);
    line->SetPosition(0, p);
    // Each pair of weights sums to 1, which keeps the inner points on the segment: from p.z 4 to
    // q.z 12 they are 6 and 10.
    line->SetPosition(1, p * 0.75f + q * 0.25f);
    line->SetPosition(2, p * 0.25f + q * 0.75f);
    line->SetPosition(3, q);
}

// The pose the input layer tracks for the device this frame: the head as the headset reports it, a
// hand where the arm model puts it.
void CorvaneMotionController::Tick() {
    namespace Controls = QuorvexVR::Application::Input::ControllerInputs;
    auto* application = QuorvexVR::Application::Game::GameManager::ApplicationManager();
    auto* input = application ? application->InputManager() : nullptr;
    if (!input) return;
    QuorvexVR::Application::Input::Providers::InputTransform* pose = nullptr;
    switch (device) {
        case TrackedDevice::Head: pose = input->GetInput<Controls::HeadTransform>(); break;
        case TrackedDevice::LeftHand: pose = input->GetInput<Controls::LeftHandTransform>(); break;
        case TrackedDevice::RightHand: pose = input->GetInput<Controls::RightHandTransform>(); break;
    }
    if (!pose) return;
    // These are local values, so the parent's transform carries the tracked pose into the scene.
    GetTransform().SetLocalPosition(pose->UpdateValues.Position.Current());
    GetTransform().SetLocalRotation(pose->UpdateValues.Rotation.Current());
}
