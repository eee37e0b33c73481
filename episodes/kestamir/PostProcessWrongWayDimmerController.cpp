/*
 * Darkens the image according to the angle between this object's forward axis and the level's
 * current direction. The profile and its starting exposure are read once at creation; each tick
 * blends from that exposure, not from the last result, so the darkening does not build up.
 */
#include "episodes/kestamir/PostProcessWrongWayDimmerController.h"

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/PostProcessingBehaviour.h"
#include "episodes/kestamir/KestamirGameManager.h"

namespace Kestamir {

void PostProcessWrongWayDimmerController::OnCreate() {
    const Engine::Camera* camera = Engine::Camera::Main();
    const auto* effects = camera ? camera->GetComponent<Engine::PostProcessingBehaviour>() : nullptr;
    PBehavior = effects ? effects->profile : nullptr;
    if (PBehavior) {
        // This is a working copy: a change takes effect only when SetSettings writes it back.
        colorGrade = PBehavior->colorGrading.GetSettings();
        originalExposure = colorGrade.postExposure;
    }
    if (!kestamirGameManager.Get()) kestamirGameManager.Reset(GetWorld().FindObjectOfType<KestamirGameManager>());
}

void PostProcessWrongWayDimmerController::OnActivate() {
    if (!PBehavior) SetEnabled(false);
}

void PostProcessWrongWayDimmerController::Tick() {
    const KestamirGameManager* manager = kestamirGameManager.Get();
    if (!PBehavior || !manager) return;
    const Engine::Vector3 level = Engine::Quat::Rotate(manager->CurrentForwardLevelRotation(), Engine::Vector::Forward());
    const float d = Engine::Vector::Dot(GetTransform().Forward(), level);
    // With offset 0.7, looking along the course clamps to 0, looking sideways gives 0.3, and a dot
    // product of -0.7 or less gives 1. From exposure 0 towards -30, sideways means -9.
    const float t = Engine::Mathf::Clamp01(1.0f - d - offset);
    colorGrade.postExposure = originalExposure + (newExposure - originalExposure) * t;
    PBehavior->colorGrading.SetSettings(colorGrade);
}

void PostProcessWrongWayDimmerController::OnDeactivate() {
    if (!PBehavior) return;
    colorGrade.postExposure = originalExposure;
    PBehavior->colorGrading.SetSettings(colorGrade);
}

}  // namespace Kestamir
