/*
 * Aims the object at the main camera's current position on every tick, and leaves its rotation
 * alone when there is no main camera.
 */
#include "episodes/orthelle/game/CameraFollow.h"

#include "engine/core/Camera.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace Orthelle::Game {

void CameraFollow::Tick() {
    const Engine::Camera* camera = GetWorld().MainCamera();
    if (!camera) return;
    Engine::Vector3 target = camera->GetTransform().Position();
    if (lockUpDown) target.y = 0.0f;
    GetTransform().LookAt(target);
}

}  // namespace Orthelle::Game
