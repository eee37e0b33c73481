/*
 * Prefers the engine's own main camera, falls back to scanning the world's cameras, and gives null
 * when neither finds one.
 */
#include "common/MainCamera.h"

#include <vector>

#include "engine/core/GameObject.h"

namespace Common {

Engine::Camera* FindMainCamera(const Engine::World& world) {
    if (Engine::Camera* live = world.MainCamera()) return live;
    std::vector<Engine::Camera*> cameras;
    world.FindObjectsOfType(cameras);
    // With several matches, the first one listed wins.
    for (Engine::Camera* camera : cameras)
        if (camera->Enabled() && camera->GetGameObject().CompareTag("MainCamera")) return camera;
    return nullptr;
}

}  // namespace Common
