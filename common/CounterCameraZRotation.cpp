/*
 * Each tick overwrites the local roll with the main camera's negated world roll: a camera at 15
 * degrees gives -15.
 */
#include "common/CounterCameraZRotation.h"

#include "engine/core/Camera.h"
#include "engine/core/Transform.h"

void CounterCameraZRotation::Tick() {
    Engine::Camera* main = Engine::Camera::Main();
    if (!main) return;
    const Engine::Vector3 local = GetTransform().LocalEulerAngles();
    GetTransform().SetLocalEulerAngles({local.x, local.y, -main->GetTransform().EulerAngles().z});
}
