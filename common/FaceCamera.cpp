/*
 * Each tick looks along camera position minus own position, so the camera's own rotation has no
 * influence; without a camera the rotation stays.
 */
#include "common/FaceCamera.h"

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace Common {

void FaceCamera::Tick() {
    const Engine::Camera* camera = GetWorld().MainCamera();
    if (!camera) return;
    Engine::Transform& t = GetTransform();
    t.SetRotation(Engine::Quat::LookRotation(camera->GetTransform().Position() - t.Position(), Engine::Vector::Up()));
}

}  // namespace Common
