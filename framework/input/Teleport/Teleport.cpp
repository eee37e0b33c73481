/*
 * Turns the touchpad press into the arc's on and off state and announces it. The press event only
 * records touchPressed; Tick passes it to SetOn, which switches the trace and raises Activated,
 * and then draws the arc. A destination that accepts the release calls SetIsTeleporting, which
 * keeps the arc off until its move ends.
 */
#include "framework/input/Teleport/Teleport.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "framework/input/PressArgs.h"
#include "framework/input/Providers/TouchpadInput.h"

namespace QuorvexVR::Application::Input::Teleport {

void Teleport::SetTouchpadInput(Providers::TouchpadInput* value) {
    if (value == touchpadInput) return;
    // SetRegistered ignores a repeated value, so a swap must go through false and then true, or
    // the subscription would stay on the old pad.
    if (touchpadInput && Enabled()) SetRegistered(false);
    touchpadInput = value;
    if (touchpadInput && Enabled()) SetRegistered(true);
}

void Teleport::SetRegistered(bool value) {
    if (value == registered) return;
    registered = value;
    if (value) {
        if (touchpadInput)
            pressSubscription = touchpadInput->PressedUpdated.Subscribe(
                Engine::Delegate<InputType&, PressArgs&>::Bind<&Teleport::TouchpadInputOnPressedUpdated>(this));
        return;
    }
    pressSubscription.Reset();
    // No release will arrive for a press the touchpad can no longer report: forget it, and take the
    // arc down without a move.
    touchPressed = false;
    if (trace.On()) {
        trace.SetOn(false);
        // Destinations move the player only for a hit on themselves, so sending none makes this a
        // plain switch-off.
        trace.SetHitInfo(nullptr);
        Activated.Raise(false, nullptr);
    }
}

void Teleport::TouchpadInputOnPressedUpdated(InputType&, PressArgs& pressArgs) { touchPressed = pressArgs.IsPressed; }

bool Teleport::PointerAtBadAngle() const {
    const Engine::Vector3 forward = GetTransform().Forward();
    const float up = glm::dot(forward, Engine::Vector3(0.0f, 1.0f, 0.0f));
    const Engine::Camera* camera = PlayerCamera();
    const float view = camera ? glm::dot(forward, camera->GetTransform().Forward()) : 1.0f;
    // For a unit forward vector the limits are about 49 degrees above the horizon when pointing
    // the way the camera looks, and 30 when pointing behind it. Without a camera only the steeper
    // limit applies.
    return (up > 0.75f && view > 0.0f) || (view < 0.0f && up > 0.5f);
}

void Teleport::SetOn(bool value) {
    if (value == trace.On()) return;
    trace.SetOn(value && !isTeleporting);
    seekingDestination.Invoke();
    if (!value) CheckForInvalidObject();
    Activated.Raise(trace.On(), trace.HitInfo());
}

void Teleport::SetIsTeleporting(bool value) {
    isTeleporting = value;
    onSuccessfulTeleport.Invoke();
    if (value) trace.SetHitInfo(nullptr);
}

void Teleport::CheckForInvalidObject() {
    const Engine::RaycastHit* hit = trace.HitInfo();
    if (!hit) return;
    const Engine::GameObject* object = hit->GetGameObject();
    // An object on layer 8 is tested against bit 256 of the mask; a clear bit means the arc ended
    // on something that is no destination.
    if (object && (teleportLayerMask & (1u << object->Layer())) == 0) onFailedTeleport.Invoke();
}

void Teleport::OnCreate() { trace.Initialize(*this); }

void Teleport::OnActivate() {
    if (touchpadInput) SetRegistered(true);
}

void Teleport::OnDeactivate() { SetRegistered(false); }

void Teleport::OnTeardown() {
    SetRegistered(false);
    SetTouchpadInput(nullptr);
}

void Teleport::Tick() {
    SetOn(blocked ? false : touchPressed);
    // On is read again because SetOn refuses to start the arc during a move.
    if (On()) trace.DrawTrace(GetTransform(), PointerAtBadAngle());
}

}  // namespace QuorvexVR::Application::Input::Teleport
