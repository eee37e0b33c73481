#pragma once
// A user-interface canvas. Headless it draws nothing; world-space canvases take pointer events
// through `worldCamera`, the event camera that reticles and raycasters use.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace Engine {

class Camera;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public Component {
public:
    RenderMode renderMode = RenderMode::WorldSpace;
    int sortingOrder = 0;

    Camera* WorldCamera() const { return worldCamera.Get(); }
    void SetWorldCamera(Camera* camera) { worldCamera.Reset(camera); }

private:
    Ref<Camera> worldCamera;
};

}  // namespace Engine
