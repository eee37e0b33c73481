/*
 * Turns the reticle's pointer callbacks into per-world events that carry the target itself, so one
 * listener can serve all targets and still tell which one was meant.
 */
#include "episodes/thalvor/boss/DashTarget.h"

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace Thalvor::Boss {


void DashTarget::OnCreate() {
    if (Engine::Camera* camera = GetWorld().MainCamera()) playerTransform.Reset(&camera->GetGameObject());
}

void DashTarget::OnPointerEnter(Engine::PointerEventData&) {
    // Skips the raise when nobody listens.
    if (OnDashTargeted& targeted = OnTargeted.In(GetWorld()); targeted.Count() > 0) targeted.Raise(*this);
}

void DashTarget::OnPointerExit(Engine::PointerEventData&) { OnExit.In(GetWorld()).Raise(*this); }

void DashTarget::OnPointerClick(Engine::PointerEventData&) { OnHit.In(GetWorld()).Raise(*this); }

}  // namespace Thalvor::Boss
