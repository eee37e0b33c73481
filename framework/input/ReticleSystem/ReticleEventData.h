#pragma once
// A reticle's pointer record: the user-interface pointer of one reticle, refreshed at every step by
// a raycast through the centre of the reticle's camera. Owned by its reticle and reused, with its
// result list, for every step.
#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/Handle.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RaycastResult.h"

namespace QuorvexVR::Application::Input::ReticleSystem {

class ReticleEventData : public Engine::PointerEventData {
public:
    static inline const Engine::Vector3 DefaultReticleViewPoint{0.5f, 0.5f, 0.0f};
    static inline const Engine::RaycastResult DefaultRaycastResults{};
    static inline const Engine::Vector2 Vector2Zero{0.0f, 0.0f};

    explicit ReticleEventData(Engine::EventSystem* eventSystem);

    std::vector<Engine::RaycastResult> raycastResults;

    using Engine::PointerEventData::Reset;
    // Casts through the viewport centre of `currentCamera` and takes the first hit as the target,
    // unless it lies beyond `maxRaycastDistance` from the camera.
    void Reset(Engine::Camera* currentCamera, float maxRaycastDistance);
    static const Engine::RaycastResult& FindFirstRaycast(const std::vector<Engine::RaycastResult>& candidates);

    Engine::Camera* ReticleCamera() const { return reticleCamera.Get(); }
    Engine::GameObject* CurrentTarget() const { return currentTarget.Get(); }
    bool HasEvents() const { return hasEvents; }
    // Hit distance plus the camera's near clip distance; 0 without a target.
    float DistanceFromCamera() const { return distanceFromCamera; }

private:
    Engine::Handle<Engine::EventSystem> eventSystem;
    Engine::Handle<Engine::Camera> reticleCamera;
    Engine::Handle<Engine::GameObject> currentTarget;
    bool hasEvents = false;
    float distanceFromCamera = 0.0f;
};

}  // namespace QuorvexVR::Application::Input::ReticleSystem
