// Cameras: their hooks at the end of each frame in depth order, and the main camera.
#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/Camera.h"

namespace Engine {

void World::RenderCameras() {
    if (cameras.empty()) return;
    // Depth order, creation order among equals. Insertion sort: the list is nearly always sorted
    // already, and unlike std::stable_sort it never allocates.
    for (std::size_t i = 1; i < cameras.size(); ++i) {
        Camera* moving = cameras[i];
        std::size_t j = i;
        for (; j > 0 && moving->depth < cameras[j - 1]->depth; --j) cameras[j] = cameras[j - 1];
        if (j != i) ++camerasVersion;
        cameras[j] = moving;
    }
    for (std::size_t i = 0; i < cameras.size(); ++i) {
        Camera* camera = cameras[i];
        if (!camera->IsActiveAndEnabled()) continue;
        ++camera->renderedFrames;
        GameObject& o = camera->GetGameObject();
        for (std::size_t k = 0; k < o.components.size(); ++k) {
            Component& c = *o.components[k];
            if (!c.live) continue;
            SafeCall(c, "OnCameraRendered", [&] { c.OnCameraRendered(*camera); });
            SafeCall(c, "OnRenderedImage", [&] { c.OnRenderedImage(camera->image, camera->screen); });
        }
    }
}

Camera* World::MainCamera() const {
    // Asked many times a frame; the answer changes only with the cameras or the structure.
    if (mainCameraStructure == structureVersion && mainCameraCameras == camerasVersion) return mainCamera;
    mainCamera = nullptr;
    for (Camera* c : cameras)
        if (c->IsActiveAndEnabled() && c->GetGameObject().CompareTag("MainCamera")) {
            mainCamera = c;
            break;
        }
    mainCameraStructure = structureVersion;
    mainCameraCameras = camerasVersion;
    return mainCamera;
}


void World::DropTornDownCameras() {
    ++camerasVersion;
    cameras.erase(std::remove_if(cameras.begin(), cameras.end(), [](Camera* c) { return c->tornDown; }), cameras.end());
}

}  // namespace Engine
