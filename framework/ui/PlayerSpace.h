#pragma once
// Keeps a panel in front of the player, following a target camera. Only the target the menus set is
// here; the following itself comes with the head-following panels.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/render/Camera.h"

namespace QuorvexVR::Application::UI {

class PlayerSpace : public Engine::Component {
public:
    Engine::Camera* TargetCamera() const { return targetCamera.Get(); }
    // Also puts the panel at the camera's position.
    void SetTargetCamera(Engine::Camera* camera) {
        targetCamera.Reset(camera);
        if (camera) GetTransform().SetPosition(camera->GetTransform().Position());
    }

private:
    Engine::Handle<Engine::Camera> targetCamera;
};

}  // namespace QuorvexVR::Application::UI
