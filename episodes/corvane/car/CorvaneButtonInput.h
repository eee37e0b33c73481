#pragma once
// The car level's button channels: a trigger, a grip and a pad channel for each hand, each a toggle
// or hold-and-release (or off), each with its own mute, raising the scene's pressed and released
// events; and whether both triggers are released. The game manager mutes the whole input until play
// begins and while the game is paused.
//
// A channel muted while toggled on still takes the press that toggles it off, then ignores presses
// until unmuted; a hold-and-release channel is ignored entirely while muted. The pad channels have no
// control of their own; the left touchpad's touch gives the touchpad values.
#include <string>

#include "engine/core/BindableEvent.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "framework/input/InputType.h"
#include "framework/input/PressArgs.h"
#include "framework/input/TouchArgs.h"

namespace Common::Input {
class HandController;
}
namespace QuorvexVR::Application::Game {
class GameManager;
}
namespace QuorvexVR::Application::Input::Providers {
class HapticInput;
class PressedInput;
class TouchpadInput;
}  // namespace QuorvexVR::Application::Input::Providers

namespace Corvane::Car {

class QD_corvaneSceneManager;

class CorvaneButtonInput : public Engine::Component {
public:
    enum class InteractionStyle { Toggle = 0, HoldAndRelease = 1, Off = 2 };
    enum class InteractionButton { Trigger = 0, Grip = 1, Pad = 2 };
    enum class HapticSelection { HapticA = 0, HapticB = 1 };
    using InputType = QuorvexVR::Application::Input::InputType;
    using PressArgs = QuorvexVR::Application::Input::PressArgs;
    using TouchArgs = QuorvexVR::Application::Input::TouchArgs;

    CorvaneButtonInput() = default;

    std::string note;
    Engine::BindableEvent<> gripLeftPressed, gripLeftReleased, padLeftPressed, padLeftReleased, triggerLeftPressed,
        triggerLeftReleased, gripRightPressed, gripRightReleased, padRightPressed, padRightReleased,
        triggerRightPressed, triggerRightReleased;
    Engine::BindableEvent<> triggersBothReleased;
    bool muteControls = false;
    Engine::Ref<Common::Input::HandController> rightHandController, leftHandController;
    Engine::Ref<QuorvexVR::Application::Game::GameManager> corvaneGameManager;
    bool muteLeftControllerGrip = false, muteRightControllerPad = false, muteLeftControllerTrigger = false,
         muteRightControllerGrip = false, muteLeftControllerPad = false, muteRightControllerTrigger = false;
    bool didRightTriggerOnce = false, didRightGripOnce = false, didRightPadOnce = false, didLeftTriggerOnce = false,
         didLeftGripOnce = false, didLeftPadOnce = false;
    bool noTouchDisableLGrip = false, noTouchDisableRGrip = false, noTouchDisableLPad = false, noTouchDisableRPad = false,
         noTouchDisableLTrigger = false, noTouchDisableRTrigger = false;
    InteractionStyle GripLeftInteractionStyle = InteractionStyle::Toggle, PadLeftInteractionStyle = InteractionStyle::Toggle,
                     TriggerLeftInteractionStyle = InteractionStyle::Toggle, GripRightInteractionStyle = InteractionStyle::Toggle,
                     PadRightInteractionStyle = InteractionStyle::Toggle, TriggerRightInteractionStyle = InteractionStyle::Toggle;
    bool canReleaseGripLeft = false, canReleasePadLeft = false, canReleaseTriggerLeft = false, canReleaseGripRight = false,
         canReleasePadRight = false, canReleaseTriggerRight = false;
    bool triggerAReleased = true, triggerBReleased = true;
    float hapticWaitInBetweenA = 0.0f, hapticWaitInBetweenB = 0.0f, hapticDurationA = 0.0f, hapticDurationB = 0.0f,
          hapticStrengthA = 0.0f, hapticStrengthB = 0.0f;
    bool engagedSteeringZoneLeft = false, engagedSteeringZoneRight = false, engagedShootingZone = false;
    float touchpadXvalues = 0.0f, touchpadYvalues = 0.0f;

    void ActivateLeftControllerGrip(bool state) { muteLeftControllerGrip = !state; }
    void ActivateRightControllerGrip(bool state) { muteRightControllerGrip = !state; }
    void ActivateLeftControllerPad(bool state) { muteLeftControllerPad = !state; }
    void ActivateRightControllerPad(bool state) { muteRightControllerPad = !state; }
    void ActivateLeftControllerTrigger(bool state) { muteLeftControllerTrigger = !state; }
    void ActivateRightControllerTrigger(bool state) { muteRightControllerTrigger = !state; }
    void ResetSwitchesRight();
    void ResetSwitchesLeft();
    void BothTriggersReleasedCheck();
    void HapticClickHands();
    void HapticSensorZoneA(bool active);
    void HapticSensorZoneB(bool active);

    void OnBegin() override;
    void OnTeardown() override;

    void RightTriggerAction(InputType&, PressArgs& args) { Handle(Channel::TriggerRight, args.IsPressed); }
    void LeftTriggerAction(InputType&, PressArgs& args) { Handle(Channel::TriggerLeft, args.IsPressed); }
    void RightGripAction(InputType&, PressArgs& args) { Handle(Channel::GripRight, args.IsPressed); }
    void LeftGripAction(InputType&, PressArgs& args) { Handle(Channel::GripLeft, args.IsPressed); }
    // The left touchpad's touch is where the touchpad steering style reads its value: the finger's
    // position while it rests on the pad, the centre once it lifts.
    void TouchBAction(InputType&, TouchArgs& args);
    void LeftPadAction(bool pressed) { Handle(Channel::PadLeft, pressed); }
    void RightPadAction(bool pressed) { Handle(Channel::PadRight, pressed); }

private:
    enum class Channel { GripLeft, PadLeft, TriggerLeft, GripRight, PadRight, TriggerRight };
    struct ChannelState {
        InteractionStyle* style;
        bool* muted;
        bool* canRelease;
        bool* toggled;
        Engine::BindableEvent<>* pressed;
        Engine::BindableEvent<>* released;
    };
    ChannelState StateOf(Channel channel);
    void Handle(Channel channel, bool pressed);
    void Raise(Channel channel, const ChannelState& state, bool down);

    Engine::RunState<Engine::Handle<QD_corvaneSceneManager>> qdSceneManagerRef;
    Engine::RunState<QuorvexVR::Application::Input::Providers::HapticInput*> hapticA{nullptr}, hapticB{nullptr};
    Engine::RunState<QuorvexVR::Application::Input::Providers::PressedInput*> triggerA{nullptr}, triggerB{nullptr},
        gripA{nullptr}, gripB{nullptr};
    Engine::RunState<QuorvexVR::Application::Input::Providers::TouchpadInput*> touchpadB{nullptr};
    Engine::Subscription triggerASubscription, triggerBSubscription, gripASubscription, gripBSubscription,
        touchpadBSubscription;
};

}  // namespace Corvane::Car
