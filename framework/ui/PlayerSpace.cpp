/*
 * Turns the panel toward the view in LateTick, from the angle between them: under the minimum it
 * rests, over the maximum it is pulled back at once, and between them it eases. A set target
 * camera takes precedence; otherwise each step follows the main camera. A target parent takes over
 * the position and limits easing to roll.
 */
#include "framework/ui/PlayerSpace.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"

namespace QuorvexVR::Application::UI {

namespace {

void MoveTo(Engine::Transform& panel, const Engine::Camera& camera) { panel.SetPosition(camera.GetTransform().Position()); }

}  // namespace

void PlayerSpace::SetTargetCamera(Engine::Camera* camera) {
    targetCamera.Reset(camera);
    if (camera) MoveTo(GetTransform(), *camera);
}

Engine::Camera* PlayerSpace::CurrentCamera() const {
    if (auto* target = targetCamera.Get()) return target;
    return currentCamera.Get();
}

void PlayerSpace::SetCurrentCamera(Engine::Camera* camera) {
    if (targetCamera) return;
    currentCamera.Reset(camera);
    if (camera) MoveTo(GetTransform(), *camera);
}

Engine::Transform* PlayerSpace::TargetParent() const {
    auto* object = targetParent.Get();
    return object ? &object->GetTransform() : nullptr;
}

void PlayerSpace::SetTargetParent(Engine::Transform* parent) {
    targetParent.Reset(parent ? &parent->GetGameObject() : nullptr);
    GetTransform().SetParent(parent, true);
}

void PlayerSpace::LateTick() {
    if (!targetCamera) {
        Engine::Camera* main = Engine::Camera::Main();
        if (!main) return;
        if (currentCamera.Get() != main) currentCamera.Reset(main);
    }
    Engine::Camera* camera = CurrentCamera();
    if (!camera) return;
    Engine::Transform& panel = GetTransform();
    const Engine::Transform& view = camera->GetTransform();
    Engine::Transform* parent = TargetParent();
    if (!parent) panel.SetPosition(view.Position());

    const Engine::Quaternion viewRotation = view.Rotation();
    anglesOff = Engine::Quat::Angle(panel.Rotation(), viewRotation);
    if (anglesOff < minDegreesOffCamera) return;
    if (anglesOff > maxDegreesOffCamera) {
        // 130 degrees off with a maximum of 100 turns the panel 30 in one step, without easing,
        // and leaves it at the limit.
        panel.SetRotation(Engine::Quat::RotateTowards(panel.Rotation(), viewRotation, anglesOff - maxDegreesOffCamera));
        return;
    }
    const float deltaTime = Engine::Time::DeltaTime();
    if (parent) {
        // Riding on a parent, the panel only takes on the followed camera's roll.
        const Engine::Quaternion roll = Engine::Quat::Euler(0.0f, 0.0f, view.LocalEulerAngles().z);
        panel.SetLocalRotation(Engine::Quat::Lerp(panel.LocalRotation(), roll, std::min(smoothInSpeed * deltaTime, 1.0f)));
        return;
    }
    // The easing aims at the band's inner edge, not the view itself. With a band of 24 to 100 and
    // the panel 62 off, the goal is 38 degrees nearer and t is 38 / 76 = 0.5, so the rate lies
    // between the two speeds.
    const Engine::Quaternion atMinimum = Engine::Quat::RotateTowards(panel.Rotation(), viewRotation, anglesOff - minDegreesOffCamera);
    const float band = maxDegreesOffCamera - minDegreesOffCamera;
    // An empty band would divide by zero, so it takes the smoothOutSpeed end instead.
    const float t = band > 0.0f ? (anglesOff - minDegreesOffCamera) / band : 1.0f;
    const float rate = Engine::Mathf::SmoothStep(smoothInSpeed, smoothOutSpeed, t);
    // Capped at 1 so a long frame reaches the goal without passing it: rate 9 over 0.2 seconds
    // gives 1.8, used as 1.
    Engine::Quaternion rotation = Engine::Quat::Lerp(panel.Rotation(), atMinimum, std::min(rate * deltaTime, 1.0f));
    if (!MatchCameraZAxisOrientation) {
        const Engine::Vector3 euler = Engine::Quat::EulerAngles(rotation);
        rotation = Engine::Quat::Euler(euler.x, euler.y, 0.0f);
    }
    panel.SetRotation(rotation);
}

}  // namespace QuorvexVR::Application::UI
