/*
 * Copies the main camera's local yaw onto this object each physics step, and looks the camera up
 * again whenever the stored handle no longer resolves.
 */
#include "episodes/corvane/car/CarMinigunControl.h"

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "episodes/corvane/CorvaneGameManager.h"

namespace Corvane::Car {

void CarMinigunControl::PhysicsTick() {
    if (const CorvaneGameManager* manager = corvaneGameManager.Get(); manager && manager->IsPaused()) return;
    if (!mainCamera.Get()) mainCamera = Engine::Handle<Engine::Camera>(Engine::Camera::Main());
    const Engine::Camera* camera = mainCamera.Get();
    if (!camera) return;
    const float yaw = Engine::Quat::EulerAngles(camera->GetTransform().LocalRotation()).y;
    // Pitch and roll are replaced by 0, so looking up or down leaves the gun level.
    GetTransform().SetLocalRotation(Engine::Quat::Euler(0.0f, yaw, 0.0f));
}

}  // namespace Corvane::Car
