#pragma once
// A head-following panel: keeps the pause menu, the loading indicator and the transition menus in
// front of the player. Without a target parent it sits at the followed camera's position and turns
// after its view within a follow band; with one it rides on that parent and only eases its roll.
// Follows on the engine's own frame time, so panels keep following while the game is paused.
#include "engine/core/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "framework/ui/FollowBand.h"

namespace QuorvexVR::Application::UI {

class PlayerSpace : public Engine::Component, public FollowBand {
public:
    PlayerSpace() : FollowBand(0.0f, MaxSmoothTime, 0.0f, 0.0f) {}

    bool MatchCameraZAxisOrientation = false;

    // A fixed camera to follow; none follows the main camera. Setting one moves the panel to it.
    Engine::Camera* TargetCamera() const { return targetCamera.Get(); }
    void SetTargetCamera(Engine::Camera* camera);
    // The followed camera. Setting it is ignored while a target camera is set.
    Engine::Camera* CurrentCamera() const;
    void SetCurrentCamera(Engine::Camera* camera);
    Engine::Transform* TargetParent() const;
    // Parents the panel to the transform (none detaches it), keeping the world placement.
    void SetTargetParent(Engine::Transform* parent);
    // The angle between panel and camera measured in the last follow step, degrees.
    float AnglesOff() const { return anglesOff; }

    void LateTick() override;

private:
    Engine::Handle<Engine::Camera> targetCamera;
    Engine::Handle<Engine::Camera> currentCamera;
    Engine::Handle<Engine::GameObject> targetParent;
    float anglesOff = 0.0f;
};

}  // namespace QuorvexVR::Application::UI
