/*
 * Turns one raycast per step into a reticle's target. Reset clears the base pointer record, aims
 * it at the viewport centre, casts through the event system and stores a single hit, so the
 * getters all describe the same step. ReticleInputModule reads the resulting distance to choose
 * between reticles.
 */
#include "framework/input/ReticleSystem/ReticleEventData.h"

#include "engine/ui/ExecuteEvents.h"

namespace QuorvexVR::Application::Input::ReticleSystem {

ReticleEventData::ReticleEventData(Engine::EventSystem* eventSystem)
    : Engine::PointerEventData(eventSystem), eventSystem(eventSystem) {}

const Engine::RaycastResult& ReticleEventData::FindFirstRaycast(const std::vector<Engine::RaycastResult>& candidates) {
    for (const Engine::RaycastResult& r : candidates)
        if (r.GetGameObject()) return r;
    return DefaultRaycastResults;
}

void ReticleEventData::Reset(Engine::Camera* currentCamera, float maxRaycastDistance) {
    Engine::PointerEventData::Reset();
    reticleCamera.Reset(currentCamera);
    if (currentCamera) {
        const Engine::Vector3 screen = currentCamera->ViewportToScreenPoint(DefaultReticleViewPoint);
        position = Engine::Vector2(screen.x, screen.y);
    }
    delta = Vector2Zero;
    dragging = false;

    // The result list is reused, so without an event system it must be emptied, or the previous
    // step's hits would be taken as new.
    if (Engine::EventSystem* system = eventSystem.Get()) system->RaycastAll(*this, raycastResults);
    else raycastResults.clear();
    pointerCurrentRaycast = FindFirstRaycast(raycastResults);

    Engine::GameObject* hit = pointerCurrentRaycast.GetGameObject();
    if (!hit) {
        currentTarget.Reset();
        hasEvents = false;
        distanceFromCamera = 0.0f;
        return;
    }
    // A hit 4.9 beyond a near plane of 0.1 counts as 5.0 from the camera, and this sum is what the
    // limit is compared with.
    distanceFromCamera = pointerCurrentRaycast.distance + (currentCamera ? currentCamera->nearClipPlane : 0.0f);
    if (distanceFromCamera > maxRaycastDistance) {
        currentTarget.Reset();
        hasEvents = false;
        pointerCurrentRaycast = DefaultRaycastResults;
        distanceFromCamera = 0.0f;
        return;
    }
    currentTarget.Reset(hit);
    hasEvents = Engine::ExecuteEvents::HasAnyHandler(hit);
}

}  // namespace QuorvexVR::Application::Input::ReticleSystem
