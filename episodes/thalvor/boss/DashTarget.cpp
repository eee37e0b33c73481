#include "episodes/thalvor/boss/DashTarget.h"

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace Thalvor::Boss {

DashTarget::OnDashTargeted DashTarget::OnTargeted;
DashTarget::OnDashTargeted DashTarget::OnHit;
DashTarget::OnDashTargeted DashTarget::OnExit;

void DashTarget::OnCreate() {
    if (Engine::Camera* camera = GetWorld().MainCamera()) playerTransform.Reset(&camera->GetGameObject());
}

void DashTarget::OnPointerEnter(Engine::PointerEventData&) {
    if (OnTargeted.Count() > 0) OnTargeted.Raise(*this);
}

void DashTarget::OnPointerExit(Engine::PointerEventData&) { OnExit.Raise(*this); }

void DashTarget::OnPointerClick(Engine::PointerEventData&) { OnHit.Raise(*this); }

}  // namespace Thalvor::Boss
