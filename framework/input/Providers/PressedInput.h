#pragma once
// A pressed control (trigger or grip) with a value from 0 to 1: start, update and end events, taps
// and double taps, no swipes. Active only as TriggerA or TriggerB; on this headset the trigger value
// is the touchpad click as 0 or 1, reported only while the status is connected.
#include <typeinfo>

#include "engine/core/Event.h"
#include "framework/input/GestureDelegates.h"
#include "framework/input/InputType.h"

namespace QuorvexVR::Application::Input::Providers {

class Status;

class PressedInput : public InputType {
public:
    static constexpr float MinTapTime = 0.25f;
    static constexpr float MinDoubleTapTime = 0.33f;

    void OnUpdate() override;

    float TriggerValue() const { return triggerValue; }
    bool InputPressed() const { return inputPressed; }
    float LastTriggerValue() const { return lastTriggerValue; }
    // Takes the value only when it changed by 0.001 or more.
    void SetLastTriggerValue(float value);
    void UpdateTriggerValue();

    Providers::Status* Status() const { return status; }
    void SetStatus(Providers::Status* value) { status = value; }

    Engine::Event<InputType&, PressArgs&> PressStarted, PressedUpdated, PressEnded;
    Engine::Event<InputType&, PressTapArgs&> PressTap;
    Engine::Event<InputType&, PressDoubleTapArgs&> PressDoubleTap;

protected:
    PressedInput(Provider& provider, const std::type_info& controlType);

    virtual void CheckTrigger(float time);

private:
    struct Args {
        PressArgs Press;
        PressTapArgs PressTap{Press};
        PressDoubleTapArgs PressDoubleTap{PressTap};
    };

    Args args;
    float lastTriggerValue = 0.0f;
    bool positionChanged = false;
    bool inputPressed = false;
    float triggerValue = 0.0f;
    Providers::Status* status = nullptr;
};

}  // namespace QuorvexVR::Application::Input::Providers
