#pragma once
// Turns an upward swipe on the touchpad, clicked or only touched, into a boost. Only the
// single-controller layout boosts this way; elsewhere nothing is attached.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"

namespace QuorvexVR::Application::Input {
class InputType;
class PressSwipeArgs;
class TouchSwipeArgs;
}  // namespace QuorvexVR::Application::Input

namespace QuorvexVR::Application::Input::ControllerInputs {
class TouchpadA;
}

namespace Kestamir {

class KestamirController;
class KestamirGameManager;

class BoostTouchInput : public Engine::Component {
public:
    Engine::Ref<KestamirController> kestamirController;
    Engine::Ref<KestamirGameManager> kestamirGameManager;

    void OnCreate() override;
    void OnTeardown() override;
    void OnTouchpadSwipedUp(QuorvexVR::Application::Input::InputType& sender, QuorvexVR::Application::Input::PressSwipeArgs& args);
    void OnTouchpadSwipedUp(QuorvexVR::Application::Input::InputType& sender, QuorvexVR::Application::Input::TouchSwipeArgs& args);

    bool Attached() const { return pressSwiped.IsActive() && touchSwiped.IsActive(); }

private:
    QuorvexVR::Application::Input::ControllerInputs::TouchpadA* touchpadA = nullptr;
    Engine::Subscription pressSwiped, touchSwiped;
};

}  // namespace Kestamir
