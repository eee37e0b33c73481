/*
 * Each physics step reads the head's yaw, roll and sideways position, sums them into one turn in
 * degrees and eases the object's local z rotation toward it. Init must run first to supply the
 * clock and the head tracker; StartSimulation then starts the Movement loop, which calls
 * RotationMovement until StopSimulation. The intermediate angles live in members rather than
 * locals, so they can be read after a step.
 */
#include "episodes/zephran/WallRunning.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/timecontrol/Timeline.h"
#include "episodes/zephran/ZephranManager.h"
#include "framework/app/ApplicationManager.h"
#include "framework/input/ControllerInputs/HeadTransform.h"
#include "framework/input/InputManager.h"

namespace Zephran {

void WallRunning::Init(ZephranManager* manager) {
    zephranManager = manager;
    timelineComponent = GetTransform().Root().GetGameObject().GetComponent<Engine::Timeline>();
    auto* application = manager ? manager->ApplicationManager() : nullptr;
    auto* input = application ? application->InputManager() : nullptr;
    headTracker = input ? input->GetInput<QuorvexVR::Application::Input::ControllerInputs::HeadTransform>() : nullptr;
}

void WallRunning::StartSimulation() {
    // Stopping any earlier loop first keeps a repeated start from turning the object twice per
    // step.
    StopRoutine(movementProcess);
    movementActive = true;
    movementProcess = StartRoutine(Movement());
}

void WallRunning::StopSimulation() {
    movementActive = false;
    StopRoutine(movementProcess);
}

Engine::Routine WallRunning::Movement() {
    while (movementActive) {
        co_await Engine::NextPhysicsStep{};
        RotationMovement();
    }
}

float WallRunning::GetSignedAngle(const Engine::Quaternion& rotationA, const Engine::Quaternion& rotationB,
                                  const Engine::Vector3& direction) {
    forwardA = Engine::Quat::Rotate(rotationA, direction);
    forwardB = Engine::Quat::Rotate(rotationB, direction);
    angleA = std::atan2(forwardA.x, forwardA.z) * Engine::Mathf::Rad2Deg;
    angleB = std::atan2(forwardB.x, forwardB.z) * Engine::Mathf::Rad2Deg;
    // DeltaAngle takes the short way round, so headings of 170 and -170 degrees differ by 20, not
    // by -340.
    return Engine::Mathf::DeltaAngle(angleA, angleB);
}

float WallRunning::GetSignedRollAngle() const {
    const Engine::GameObject* camera = cameraTransform.Get();
    float roll = camera ? camera->GetTransform().LocalEulerAngles().z : 0.0f;
    // Euler angles come as 0 to 360; a tilt read as 350 becomes -10, so both sides compare against
    // the same dead zone.
    if (roll > 180.0f) roll -= 360.0f;
    return roll;
}

void WallRunning::RotationMovement() {
    const Engine::GameObject* camera = cameraTransform.Get();
    cameraAngle = camera ? camera->GetTransform().LocalEulerAngles().y : 0.0f;
    yawAngle = GetSignedAngle(Engine::Quat::Identity(), Engine::Quat::AngleAxis(cameraAngle, Engine::Vector::Up()),
                              Engine::Vector::Forward());
    rollAngle = GetSignedRollAngle();
    accumulatedRotation = 0.0f;
    if (std::abs(yawAngle) > minYawAngle) {
        const float turn = Engine::Mathf::Clamp(yawAngle, -minYawAngle, minYawAngle) * yawInfluence;
        accumulatedRotation += invertYaw ? -turn : turn;
    }
    if (std::abs(rollAngle) > minRollAngle) {
        // With the default values a roll of -10 is clamped to -5 and halved, giving -2.5 degrees.
        const float turn = Engine::Mathf::Clamp(rollAngle, -minRollAngle, minRollAngle) * rollInfluence;
        accumulatedRotation += invertRoll ? -turn : turn;
    }
    const float headX = headTracker ? headTracker->FixedUpdateValues.Position.Current().x : 0.0f;
    xRoomScale = headX * roomScaleMultiplier * roomScaleXInfluence;
    if (std::abs(xRoomScale) > minRoomScaleXPosition) accumulatedRotation += xRoomScale;
    // A NaN must not reach the transform: the next step starts from the stored rotation and would
    // never recover from it.
    if (accumulatedRotation == 0.0f || std::isnan(accumulatedRotation)) return;
    Engine::Transform& transform = GetTransform();
    finalRotation = Engine::Quat::Euler(0.0f, 0.0f, transform.LocalEulerAngles().z + accumulatedRotation);
    const Engine::Timeline* clock = timelineComponent.Get();
    const float step = clock ? static_cast<float>(clock->FixedDeltaTime()) : 0.0f;
    // The target is rebuilt from the current z each step, so the turn goes on while the head is
    // held. At a 0.02 s step and speed 10 the factor is 0.2, which turns a 2.5 degree target into
    // about half a degree.
    transform.SetLocalRotation(Engine::Quat::Lerp(transform.LocalRotation(), finalRotation, Engine::Mathf::Clamp01(step * rotationSpeed)));
}

}  // namespace Zephran
