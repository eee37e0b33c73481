/*
 * Drives one information marker through the frame: Tick measures the distance to the viewer,
 * DotProductUpdate bids for the focus with how directly the viewer looks, TimerUpdate turns that
 * look into time, and Activate opens the content. Markers share the manager's FocusedMarker,
 * ActiveMarker and MaxDotProd and compare the ids with their own, so opening one marker makes the
 * manager reset the others. The connector line and the content's placing follow the active flag
 * later in the same Tick.
 */
#include "hub/ar/AR_Marker.h"

#include <algorithm>

#include "engine/core/Camera.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "hub/ar/AR_Manager.h"

namespace Varnhold::AR {

namespace M = Engine::Mathf;
namespace V = Engine::Vector;
namespace Q = Engine::Quat;

void AR_Marker::OnCreate() {
    // Ids start at 1, since 0 in the manager stands for no marker.
    instanceId = ++lastInstanceId.In(GetWorld());
    if (!CameraTransform) {
        Engine::Log::ErrorFormat("Please set the Camera to the ARMarker {0}", GetGameObject().Name());
        if (Engine::Camera* camera = Engine::Camera::Main()) CameraTransform.Reset(&camera->GetGameObject());
    }
    // Kept as the base size; KeepScaleUpdate multiplies this and not the current scale, which
    // would grow from frame to frame.
    if (Engine::GameObject* group = markerGroup.Get()) originalScale = group->GetTransform().LocalScale();
    activateDotProductMinMax.x = M::Clamp(activateDotProductMinMax.x, -1.0f, 1.0f);
    activateDotProductMinMax.y = M::Clamp(activateDotProductMinMax.y, -1.0f, 1.0f);
    if (Engine::LineRenderer* line = connector.Get()) line->GetGameObject().SetActive(false);
    if (Engine::Animator* animator = contentAnimator.Get()) {
        // The panel stays frozen and hidden until Activate; Reset relies on this to pass over
        // content that was never opened.
        animator->speed = 0.0f;
        animator->GetGameObject().SetActive(false);
    }
}

bool AR_Marker::IsFocused() const {
    const AR_Manager* manager = ARManager.Get();
    return manager && manager->FocusedMarker == instanceId;
}

bool AR_Marker::IsActiveMarker() const {
    const AR_Manager* manager = ARManager.Get();
    return manager && manager->ActiveMarker == instanceId;
}

void AR_Marker::SetColors(const Engine::Color& color) {
    if (Engine::Image* image = markerImage.Get()) image->color = color;
    if (Engine::Image* image = timerImage.Get()) image->color = color;
}

bool AR_Marker::ContentAnimatorInitialized() const {
    const Engine::Animator* animator = contentAnimator.Get();
    return animator && animator->controller && animator->IsActiveAndEnabled();
}

void AR_Marker::Tick() {
    AR_Manager* manager = ARManager.Get();
    Engine::GameObject* viewer = Viewer();
    if (!manager || !viewer) return;
    CameraDistanceUpdate();
    Engine::GameObject* group = markerGroup.Get();
    if (activateDistance > cameraDistance) {
        if (group) group->SetActive(true);
        DotProductUpdate();
        if (faceCamera) FaceCameraUpdate();
        if (keepScale) KeepScaleUpdate();
    } else {
        // The focus goes before the active id. An open marker's timer is full, so if it were still
        // focused when UpdateMarkers resets it, TimerUpdate would find it watched, full and not
        // active, and open it again.
        if (IsFocused()) manager->ClearFocus();
        if (IsActiveMarker() && manager->ActiveMarker != 0) {
            manager->ActiveMarker = 0;
            manager->UpdateMarkers();
        }
        if (group) group->SetActive(false);
    }

    const Engine::Vector3 icon = markerImage ? markerImage->GetTransform().Position() : GetTransform().Position();
    if (active) {
        SetColors(focusColor);
        if (Engine::GameObject* end = connectorEndpoint.Get())
            if (Engine::LineRenderer* line = connector.Get()) {
                line->SetPosition(0, icon);
                line->SetPosition(1, V::Lerp(icon, end->GetTransform().Position(), connectorLerp));
            }
        // Done once per opening; the flag is cleared again while the marker is closed.
        if (autoPlaceContent && !autoPlacePositionUpdated) {
            UseAutoPlaceContent();
            autoPlacePositionUpdated = true;
        }
        if (autoFaceContent && !autoFaceContentUpdated) {
            UseAutoFaceContent();
            autoFaceContentUpdated = true;
        }
    } else {
        SetColors(normalColor);
        if (Engine::GameObject* end = connectorEndpoint.Get())
            if (Engine::LineRenderer* line = connector.Get())
                line->SetPosition(1, V::Lerp(icon, end->GetTransform().Position(), connectorLerp));
        if (autoPlaceContent) autoPlacePositionUpdated = false;
        if (autoFaceContent) autoFaceContentUpdated = false;
    }
    if (connectorEndpoint) ConnectorUpdate();
    if (Engine::GameObject* follow = attachToPosition.Get()) GetTransform().SetPosition(follow->GetTransform().Position());
}

void AR_Marker::CameraDistanceUpdate() {
    if (Engine::GameObject* viewer = Viewer())
        cameraDistance = V::Distance(viewer->GetTransform().Position(), GetTransform().Position());
}

void AR_Marker::DotProductUpdate() {
    AR_Manager* manager = ARManager.Get();
    Engine::GameObject* viewer = Viewer();
    if (!manager || !viewer) return;
    const Engine::Transform& eye = viewer->GetTransform();
    dotProduct = V::Dot(eye.Forward(), V::Normalize(GetTransform().Position() - eye.Position()));
    if (!active)
        if (Engine::Image* image = markerImage.Get()) {
            // While closed, the icon grows with the look: a dot product of 0.94 gives a scale of
            // 0.6, and below 0.91 it stays at 0.4.
            const float k = M::Clamp(M::InverseLerp(0.85f, 1.0f, dotProduct), 0.4f, 1.0f);
            image->GetTransform().SetLocalScale(Engine::Vector3(k));
        }
    // With the default range of 0.7 to 0.9, a dot product of 0.8 gives 0.5, so the timer fills at
    // half speed.
    const float mult = M::InverseLerp(activateDotProductMinMax.x, activateDotProductMinMax.y, dotProduct);
    // A marker must beat the focused one's facing value, which its holder refreshes below, so the
    // focus moves to a marker looked at more directly.
    if (mult > 0.0f && dotProduct > manager->MaxDotProd && !IsFocused()) manager->FocusedMarker = instanceId;
    if (IsFocused()) {
        // Clearing the focus drops its facing value too: kept, it would outbid every marker after
        // a turn of the head or a teleport, and no marker could take the focus again.
        if (mult > 0.0f) manager->MaxDotProd = dotProduct;
        else manager->ClearFocus();
    }
    TimerUpdate(mult);
}

void AR_Marker::TimerUpdate(float mult) {
    AR_Manager* manager = ARManager.Get();
    if (!manager) return;
    const float dt = Engine::Time::DeltaTime();
    const bool watched = IsFocused() || IsActiveMarker();
    if (watched) {
        // At the cap min returns activateTimer itself, which makes the exact comparison below
        // reliable.
        currentTimer = std::min(currentTimer + dt * mult, activateTimer);
        SetColors(focusColor);
    } else {
        currentTimer = std::max(currentTimer - timerDecay * dt, 0.0f);
    }
    // Only a watched marker activates: with a timer length of 0 every marker would read as full.
    if (watched && currentTimer == activateTimer && !IsActiveMarker()) Activate();
    if (Engine::Image* ring = timerImage.Get()) ring->SetFillAmount(activateTimer > 0.0f ? currentTimer / activateTimer : 1.0f);
}

// Needs a manager, which TimerUpdate has checked. The active id is set before UpdateMarkers so
// that the walk resets the marker open until now and passes over this one.
void AR_Marker::Activate() {
    AR_Manager* manager = ARManager.Get();
    manager->ActiveMarker = instanceId;
    manager->UpdateMarkers();
    active = true;
    if (Engine::Animator* animator = contentAnimator.Get()) {
        animator->speed = 1.0f;
        animator->GetGameObject().SetActive(true);
        if (animator->controller) animator->SetBool(contentAnimatorActiveBoolName, true);
    }
    activated.Invoke();
}

void AR_Marker::Reset() {
    TimerUpdate(0.0f);
    currentTimer = 0.0f;
    SetColors(normalColor);
    active = false;
    // Before the first opening the content object is off, so no deactivated event is sent.
    if (ContentAnimatorInitialized()) {
        contentAnimator->SetBool(contentAnimatorActiveBoolName, false);
        deactivated.Invoke();
    }
}

void AR_Marker::FaceCameraUpdate() {
    Engine::GameObject* group = markerGroup.Get();
    Engine::GameObject* viewer = Viewer();
    if (!group || !viewer) return;
    // Points from the viewer to the marker, so the group's forward axis leads away from the
    // viewer; the roll is taken from the marker itself.
    const Engine::Vector3 look = V::Normalize(GetTransform().Position() - viewer->GetTransform().Position());
    const Engine::Vector3 angles = Q::EulerAngles(Q::LookRotation(look));
    group->GetTransform().SetRotation(Q::Euler(angles.x, angles.y, GetTransform().EulerAngles().z));
}

void AR_Marker::KeepScaleUpdate() {
    // Up to a distance of 10 the size is unchanged; at 15 the factor is 1.5, which offsets the
    // shrinking with distance and thickens the line alike.
    const float k = std::max(1.0f, cameraDistance * 0.1f);
    if (Engine::GameObject* group = markerGroup.Get()) group->GetTransform().SetLocalScale(originalScale * k);
    if (Engine::LineRenderer* line = connector.Get()) line->widthMultiplier = k * connectionLineWidth;
}

void AR_Marker::UseAutoPlaceContent() {
    Engine::Animator* animator = contentAnimator.Get();
    Engine::GameObject* viewer = Viewer();
    if (!animator || !viewer) return;
    const Engine::Transform& eye = viewer->GetTransform();
    const Engine::Vector3 point = eye.Position() + eye.Forward() * autoPlaceDistance;
    Engine::Transform& content = animator->GetTransform();
    // Keeps the content's own height, so looking up or down doesn't lift or lower it.
    content.SetPosition(Engine::Vector3(point.x, content.Position().y, point.z));
}

void AR_Marker::UseAutoFaceContent() {
    Engine::Animator* animator = contentAnimator.Get();
    Engine::GameObject* viewer = Viewer();
    if (!animator || !viewer) return;
    Engine::Transform& content = animator->GetTransform();
    // Takes the yaw alone, so the panel stays upright when the viewer's head is higher or lower.
    const float yaw = Q::EulerAngles(Q::LookRotation(viewer->GetTransform().Position() - content.Position())).y;
    content.SetRotation(Q::Euler(0.0f, yaw, 0.0f));
}

void AR_Marker::ConnectorUpdate() {
    // The line grows and retracts along one value: at a speed of 2 either way takes half a second,
    // and at 0 the line object is switched off.
    const float step = Engine::Time::DeltaTime() * connectorSpeed;
    connectorLerp = M::Clamp01(active ? connectorLerp + step : connectorLerp - step);
    if (Engine::LineRenderer* line = connector.Get()) line->GetGameObject().SetActive(connectorLerp > 0.0f);
}

}  // namespace Varnhold::AR
