#pragma once
// The touchpad teleport on a pointer: while the pad is held down (and neither blocked nor moving) a
// dashed arc leaves the pointer; releasing it tells every bound destination, and the one the arc hit
// moves the player behind a vignette fade.
//
// Losing the touchpad's subscription (a disable, a deactivation, the controller gone) forgets the
// press and hides the arc without a move, so the arc never comes back by itself on reconnection.
#include <cstdint>

#include "engine/core/BindableEvent.h"
#include "engine/core/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Subscription.h"
#include "engine/physics/RaycastHit.h"
#include "framework/input/Teleport/Trace.h"

namespace QuorvexVR::Application::Input {
class InputType;
class PressArgs;
namespace Providers {
class TouchpadInput;
}
}  // namespace QuorvexVR::Application::Input

namespace QuorvexVR::Application::Input::Teleport {

class Teleport : public Engine::Component {
public:
    // (active, the arc's hit or none)
    using TeleportActivated = Engine::Delegate<bool, const Engine::RaycastHit*>;

    std::uint32_t teleportLayerMask = 0;
    std::uint32_t traceLayerMask = 0;
    float duration = 60.0f;
    float distance = 10.0f;
    Trace trace;
    Engine::BindableEvent<> seekingDestination;
    Engine::BindableEvent<> onSuccessfulTeleport;
    Engine::BindableEvent<> onFailedTeleport;
    Engine::Event<bool, const Engine::RaycastHit*> Activated;

    // While blocked the arc is off; the press is kept, so the arc returns when the block ends.
    bool Blocked() const { return blocked; }
    virtual void SetBlocked(bool value) { blocked = value; }

    Engine::Camera* PlayerCamera() const { return playerCamera.Get(); }
    void SetPlayerCamera(Engine::Camera* value) { playerCamera.Reset(value); }

    Providers::TouchpadInput* TouchpadInput() const { return touchpadInput; }
    void SetTouchpadInput(Providers::TouchpadInput* value);
    bool Registered() const { return registered; }
    void SetRegistered(bool value);
    bool TouchPressed() const { return touchPressed; }

    bool PointerAtBadAngle() const;
    bool On() const { return trace.On(); }
    void SetOn(bool value);
    bool IsTeleporting() const { return isTeleporting; }
    void SetIsTeleporting(bool value);
    void CheckForInvalidObject();

    std::uint32_t TeleportLayerMask() const { return teleportLayerMask; }
    std::uint32_t TraceLayerMask() const { return traceLayerMask; }
    float Duration() const { return duration; }
    float Distance() const { return distance; }

    void TouchpadInputOnPressedUpdated(InputType& sender, PressArgs& pressArgs);

    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnTeardown() override;
    void Tick() override;

private:
    bool blocked = false;
    bool registered = false;
    Providers::TouchpadInput* touchpadInput = nullptr;
    Engine::Subscription pressSubscription;
    bool touchPressed = false;
    bool isTeleporting = false;
    Engine::Handle<Engine::Camera> playerCamera;
};

}  // namespace QuorvexVR::Application::Input::Teleport
