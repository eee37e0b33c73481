/*
 * Places the gaze image and mirrors the dwell amount in it. Idle and dwell both put it on the
 * camera's centre line, turn it with the camera and scale it from the size captured in OnCreate.
 * Dwell takes its camera and distance from the last event data, idle from the target camera and
 * defaultDistance.
 */
#include "framework/input/ReticleSystem/UIReticle.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace QuorvexVR::Application::Input::ReticleSystem {

void UIReticle::SetDwellAmount(float value) {
    Reticle::SetDwellAmount(value);
    Engine::Image* image = imageComponent.Get();
    if (!image) return;
    image->SetFillAmount(value);
    // Alpha runs from 0.2 at no dwell, which keeps the image faintly visible, to 1 from an amount
    // of 0.8 upwards.
    color.a = std::min(1.0f, value + 0.2f);
    image->color = color;
}

void UIReticle::OnCreate() {
    // Keeps the image's own tint, so later dwell writes change only its alpha.
    color = imageComponent ? imageComponent->color : Engine::Color::White();
    originalLocalScale = GetTransform().LocalScale();
    Reticle::OnCreate();
}

Engine::Vector3 UIReticle::GetReticlePosition(const Engine::Camera& reticleCamera, float distance) {
    return reticleCamera.ViewportToWorldPoint(Engine::Vector3(0.5f, 0.5f, distance));
}

void UIReticle::UpdateIdle() {
    Engine::Camera* camera = TargetCamera();
    if (!camera) return;
    Engine::Transform& t = GetTransform();
    t.SetPositionAndRotation(GetReticlePosition(*camera, defaultDistance), camera->GetTransform().Rotation());
    t.SetLocalScale(originalLocalScale * defaultDistance);
}

void UIReticle::UpdateDwell() {
    Engine::Transform& t = GetTransform();
    const auto& last = LastReticleEventData();
    const float hitDistance = last ? last->pointerCurrentRaycast.distance : 0.0f;
    if (Engine::Camera* camera = last ? last->ReticleCamera() : nullptr) {
        t.SetPositionAndRotation(GetReticlePosition(*camera, hitDistance), camera->GetTransform().Rotation());
    } else {
        // Camera::Main is stored as the target camera, so later idle updates use it too.
        if (!TargetCamera()) SetTargetCamera(Engine::Camera::Main());
        if (Engine::Camera* fallback = TargetCamera())
            t.SetPositionAndRotation(GetReticlePosition(*fallback, defaultDistance), fallback->GetTransform().Rotation());
    }
    t.SetLocalScale(originalLocalScale * hitDistance);
}

}  // namespace QuorvexVR::Application::Input::ReticleSystem
