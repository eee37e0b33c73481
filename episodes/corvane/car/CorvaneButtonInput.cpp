/*
 * Turns controller buttons into pressed and released events and keeps the touchpad position that
 * CarUserControl steers by. OnBegin finds the inputs, subscribes to them and leaves everything
 * muted. For a button channel, Handle applies the mutes and the interaction style, using the
 * pointers StateOf gathers, and Raise updates the shared flags and invokes the event. OnTeardown
 * undoes the subscriptions.
 */
#include "episodes/corvane/car/CorvaneButtonInput.h"

#include "common/input/HandController.h"
#include "engine/core/Log.h"
#include "episodes/corvane/car/QD_corvaneSceneManager.h"
#include "framework/app/ApplicationManager.h"
#include "framework/game/GameManager.h"
#include "framework/input/ControllerInputs/GripA.h"
#include "framework/input/ControllerInputs/GripB.h"
#include "framework/input/ControllerInputs/HapticA.h"
#include "framework/input/ControllerInputs/HapticB.h"
#include "framework/input/ControllerInputs/TouchpadB.h"
#include "framework/input/ControllerInputs/TriggerA.h"
#include "framework/input/ControllerInputs/TriggerB.h"
#include "framework/input/InputManager.h"
#include "framework/input/Providers/HapticInput.h"
#include "framework/input/Providers/PressedInput.h"
#include "framework/input/Providers/TouchpadInput.h"

namespace Corvane::Car {

namespace Controls = QuorvexVR::Application::Input::ControllerInputs;
using Press = Engine::Delegate<CorvaneButtonInput::InputType&, CorvaneButtonInput::PressArgs&>;
using Touch = Engine::Delegate<CorvaneButtonInput::InputType&, CorvaneButtonInput::TouchArgs&>;

void CorvaneButtonInput::OnBegin() {
    qdSceneManagerRef = Engine::Handle<QD_corvaneSceneManager>(QD_corvaneSceneManager::Instance());
    // Handle raises nothing while this is set, so the buttons stay silent until it is cleared.
    muteControls = true;
    auto* manager = corvaneGameManager.Get();
    // A hand that is not set is skipped quietly; one that fails to initialize is only logged, and
    // the setup goes on.
    if (auto* hand = rightHandController.Get(); hand && !hand->Initialize(manager))
        Engine::Log::Error("rightHandController did not initialize");
    if (auto* hand = leftHandController.Get(); hand && !hand->Initialize(manager))
        Engine::Log::Error("leftHandController did not initialize");

    auto* application = QuorvexVR::Application::Game::GameManager::ApplicationManager();
    auto* input = application ? application->InputManager() : nullptr;
    if (input) {
        triggerA = input->GetInput<Controls::TriggerA>();
        triggerB = input->GetInput<Controls::TriggerB>();
        gripA = input->GetInput<Controls::GripA>();
        gripB = input->GetInput<Controls::GripB>();
        hapticA = input->GetInput<Controls::HapticA>();
        hapticB = input->GetInput<Controls::HapticB>();
        touchpadB = input->GetInput<Controls::TouchpadB>();
    }
    // Each input is checked by itself, so a missing one costs only its own events.
    if (triggerA) triggerASubscription = triggerA->PressedUpdated.Subscribe(Press::Bind<&CorvaneButtonInput::RightTriggerAction>(this));
    if (triggerB) triggerBSubscription = triggerB->PressedUpdated.Subscribe(Press::Bind<&CorvaneButtonInput::LeftTriggerAction>(this));
    if (gripA) gripASubscription = gripA->PressedUpdated.Subscribe(Press::Bind<&CorvaneButtonInput::RightGripAction>(this));
    if (gripB) gripBSubscription = gripB->PressedUpdated.Subscribe(Press::Bind<&CorvaneButtonInput::LeftGripAction>(this));
    if (touchpadB) touchpadBSubscription = touchpadB->TouchedUpdated.Subscribe(Touch::Bind<&CorvaneButtonInput::TouchBAction>(this));

    const QD_corvaneSceneManager* settings = qdSceneManagerRef.Get();
    // The noTouchDisable flags count only in the AirGrab style. They overwrite the channel's style
    // with Off, which Handle then ignores, and nothing here restores the earlier style.
    if (settings && settings->steeringStyle == QD_corvaneSceneManager::SteeringStyle::AirGrab) {
        const std::pair<bool, InteractionStyle*> offs[] = {
            {noTouchDisableLGrip, &GripLeftInteractionStyle},     {noTouchDisableRGrip, &GripRightInteractionStyle},
            {noTouchDisableLPad, &PadLeftInteractionStyle},       {noTouchDisableRPad, &PadRightInteractionStyle},
            {noTouchDisableLTrigger, &TriggerLeftInteractionStyle}, {noTouchDisableRTrigger, &TriggerRightInteractionStyle}};
        for (const auto& [off, style] : offs)
            if (off) *style = InteractionStyle::Off;
    }
    muteLeftControllerGrip = muteRightControllerPad = muteLeftControllerTrigger = true;
    muteRightControllerGrip = muteLeftControllerPad = muteRightControllerTrigger = true;
}

// The subscriptions go first, so no callback is still attached when the input pointers are
// cleared. HapticClickHands does nothing after this because of its null checks.
void CorvaneButtonInput::OnTeardown() {
    triggerASubscription.Reset();
    triggerBSubscription.Reset();
    gripASubscription.Reset();
    gripBSubscription.Reset();
    touchpadBSubscription.Reset();
    triggerA = triggerB = gripA = gripB = nullptr;
    hapticA = hapticB = nullptr;
    touchpadB = nullptr;
}

// Returns pointers to this object's own fields, so what Handle writes through them changes the
// real flags. The entries are positional: style, muted, canRelease, toggled, pressed, released.
// Swapping two of the flags would still compile and mix up their roles.
CorvaneButtonInput::ChannelState CorvaneButtonInput::StateOf(Channel channel) {
    switch (channel) {
        case Channel::GripLeft:
            return {&GripLeftInteractionStyle, &muteLeftControllerGrip, &canReleaseGripLeft, &didLeftGripOnce, &gripLeftPressed, &gripLeftReleased};
        case Channel::PadLeft:
            return {&PadLeftInteractionStyle, &muteLeftControllerPad, &canReleasePadLeft, &didLeftPadOnce, &padLeftPressed, &padLeftReleased};
        case Channel::TriggerLeft:
            return {&TriggerLeftInteractionStyle, &muteLeftControllerTrigger, &canReleaseTriggerLeft, &didLeftTriggerOnce,
                    &triggerLeftPressed, &triggerLeftReleased};
        case Channel::GripRight:
            return {&GripRightInteractionStyle, &muteRightControllerGrip, &canReleaseGripRight, &didRightGripOnce, &gripRightPressed,
                    &gripRightReleased};
        case Channel::PadRight:
            return {&PadRightInteractionStyle, &muteRightControllerPad, &canReleasePadRight, &didRightPadOnce, &padRightPressed, &padRightReleased};
        // The right trigger leaves the switch for the return below, which also gives the function
        // a result on every path.
        case Channel::TriggerRight: break;
    }
    return {&TriggerRightInteractionStyle, &muteRightControllerTrigger, &canReleaseTriggerRight, &didRightTriggerOnce,
            &triggerRightPressed, &triggerRightReleased};
}

// In the Toggle style only presses count. The first press sets toggled and canRelease and raises
// the pressed event, letting go does nothing, and the second press clears both and raises the
// released event. HoldAndRelease passes on every update as it comes.
void CorvaneButtonInput::Handle(Channel channel, bool pressed) {
    const ChannelState state = StateOf(channel);
    // A muted channel that was toggled on still accepts one press, so that it can be switched off;
    // that press clears canRelease and the mute then holds fully. muteControls blocks even this.
    if (muteControls || (*state.muted && !*state.canRelease)) return;
    switch (*state.style) {
        case InteractionStyle::HoldAndRelease: Raise(channel, state, pressed); return;
        case InteractionStyle::Toggle:
            if (!pressed) return;
            *state.toggled = !*state.toggled;
            *state.canRelease = *state.toggled;
            Raise(channel, state, *state.toggled);
            return;
        case InteractionStyle::Off: return;
    }
}

// The channel's event with its side effects: the triggers' released flags and the zones they hold.
void CorvaneButtonInput::Raise(Channel channel, const ChannelState& state, bool down) {
    // The flags change before the event is invoked, so a listener that calls
    // BothTriggersReleasedCheck already sees the new state.
    switch (channel) {
        case Channel::TriggerRight:
            triggerAReleased = !down;
            engagedShootingZone = down;
            break;
        case Channel::TriggerLeft: triggerBReleased = !down; break;
        case Channel::GripLeft: engagedSteeringZoneLeft = down; break;
        case Channel::GripRight: engagedSteeringZoneRight = down; break;
        case Channel::PadLeft:
        case Channel::PadRight: break;
    }
    (down ? state.pressed : state.released)->Invoke();
}

void CorvaneButtonInput::TouchBAction(InputType&, TouchArgs& args) {
    // Lifting the finger gives 0 instead of the last position, so touchpad steering returns to the
    // centre. A touch at x 0.8 steers 0.8 * 0.35 + 0.0001 = 0.2801 at sensitivity 1.
    touchpadXvalues = args.IsTouched ? args.Position.x : 0.0f;
    touchpadYvalues = args.IsTouched ? args.Position.y : 0.0f;
}

// Clears the toggles without raising released events; the next press in the Toggle style counts as
// a first press again.
void CorvaneButtonInput::ResetSwitchesRight() { didRightTriggerOnce = didRightGripOnce = didRightPadOnce = false; }

void CorvaneButtonInput::ResetSwitchesLeft() { didLeftTriggerOnce = didLeftGripOnce = didLeftPadOnce = false; }

// Raises the event on every call made while both triggers are up, not only when the second one is
// let go.
void CorvaneButtonInput::BothTriggersReleasedCheck() {
    if (triggerAReleased && triggerBReleased) triggersBothReleased.Invoke();
}

void CorvaneButtonInput::HapticClickHands() {
    if (hapticA) hapticA->Pulse(0.1f, 1.0f);
    if (hapticB) hapticB->Pulse(0.1f, 1.0f);
}

// Only sets the pulse values and sends no pulse itself. A call with false leaves the earlier
// values in place.
void CorvaneButtonInput::HapticSensorZoneA(bool active) {
    if (!active) return;
    hapticWaitInBetweenA = 0.08f;
    hapticDurationA = 0.01f;
    hapticStrengthA = 0.25f;
}

void CorvaneButtonInput::HapticSensorZoneB(bool active) {
    if (!active) return;
    hapticWaitInBetweenB = 0.08f;
    hapticDurationB = 0.01f;
    hapticStrengthB = 0.25f;
}

}  // namespace Corvane::Car
