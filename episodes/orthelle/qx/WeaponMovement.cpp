/*
 * Copies the main camera's pose onto this object every frame, with the rotation following one of
 * two rules.
 */
#include "episodes/orthelle/qx/WeaponMovement.h"

#include "engine/core/Camera.h"
#include "engine/core/Transform.h"
#include "episodes/orthelle/qx/QXManager.h"

namespace Orthelle::QX {

void WeaponMovement::OnBegin() { qxManagerRef.Reset(QXManager::Instance()); }

void WeaponMovement::Tick() {
    const Engine::Camera* camera = Engine::Camera::Main();
    if (!camera) return;
    const Engine::Transform& eye = camera->GetTransform();
    Engine::Transform& self = GetTransform();
    self.SetPosition(eye.Position());
    // A body takes the position only and keeps its own rotation.
    if (IsBody) return;
    const QXManager* qx = qxManagerRef.Get();
    if (qx && qx->wepsFollowCamRotation) {
        self.SetRotation(eye.Rotation());
        return;
    }
    // Dropping the height leaves the yaw: a forward of (0, -0.8, 0.6) becomes (0, 0, 0.6), still
    // facing ahead. This rule also applies when no QXManager is found.
    const Engine::Vector3 forward = eye.Forward();
    // Looking straight up or down leaves no yaw to follow: keep the last one.
    if (Engine::Vector3 flat(forward.x, 0.0f, forward.z); glm::length(flat) > 1e-4f) camFwd = flat;
    self.SetRotation(Engine::Quat::LookRotation(camFwd, Engine::Vector::Up()));
}

}  // namespace Orthelle::QX
