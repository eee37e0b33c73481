/*
 * Turns the trigger level into press, tap and double-tap events. Each active frame reads the
 * level, notes whether it moved enough to count, then checks for an edge, in that order because
 * the check uses both results. The argument records are reused from one event to the next, so a
 * handler that needs their values later must copy them.
 */
#include "framework/input/Providers/PressedInput.h"

#include <cmath>

#include "engine/core/Time.h"
#include "framework/input/ControllerInputs/TriggerA.h"
#include "framework/input/ControllerInputs/TriggerB.h"
#include "framework/input/Providers/GestureChecks.h"
#include "framework/input/Providers/Provider.h"
#include "framework/input/Providers/Status.h"

namespace QuorvexVR::Application::Input::Providers {

PressedInput::PressedInput(Provider& provider, const std::type_info& controlType)
    : InputType(provider, controlType == typeid(ControllerInputs::TriggerA) || controlType == typeid(ControllerInputs::TriggerB)) {
    for (auto* e : {&PressStarted, &PressedUpdated, &PressEnded}) StartWithEmptyHandler(*e);
    StartWithEmptyHandler(PressTap);
    StartWithEmptyHandler(PressDoubleTap);
}

void PressedInput::UpdateTriggerValue() {
    triggerValue = status && status->Connected() && GetProvider().ControllerState.clickButtonState ? 1.0f : 0.0f;
}

void PressedInput::SetLastTriggerValue(float value) {
    // Compared with the last accepted value, not the last frame's, so slow drift still registers
    // once it adds up to 0.001.
    if (std::fabs(lastTriggerValue - value) < 0.001f) {
        positionChanged = false;
        return;
    }
    positionChanged = true;
    lastTriggerValue = value;
}

void PressedInput::OnUpdate() {
    if (InputActive()) {
        UpdateTriggerValue();
        SetLastTriggerValue(triggerValue);
        CheckTrigger(Engine::Time::Now());
    }
    InputType::OnUpdate();
}

void PressedInput::CheckTrigger(float time) {
    // Pressed means within 0.1 of full: 0.95 counts, 0.85 doesn't.
    const bool pressed = std::fabs(triggerValue - 1.0f) < 0.1f;
    // Goes on only at an edge, or when the value moved while the control is held.
    if (pressed == inputPressed && (!positionChanged || !inputPressed)) return;
    args.Press.IsPressed = pressed;
    args.Press.Position = Engine::Vector2(triggerValue, triggerValue);
    if (pressed != inputPressed) {
        inputPressed = pressed;
        if (!pressed) {
            // At a release the tap comes before the end event. A press of 0.2 seconds is a tap;
            // one of exactly 0.25 isn't.
            if (CheckOnTapEnd(args.PressTap, time, MinTapTime)) PressTap.Raise(*this, args.PressTap);
            PressEnded.Raise(*this, args.Press);
        } else {
            PressStarted.Raise(*this, args.Press);
            // Must run at each press, since it also moves the recorded start. Presses starting at
            // 10.0, 10.3 and 10.6 seconds therefore give two double taps, each gap being 0.3.
            if (CheckOnTapStart(args.PressDoubleTap, time, MinDoubleTapTime)) PressDoubleTap.Raise(*this, args.PressDoubleTap);
        }
    }
    // Follows start and end events too, so an edge also yields an update.
    PressedUpdated.Raise(*this, args.Press);
}

}  // namespace QuorvexVR::Application::Input::Providers
