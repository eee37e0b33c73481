#pragma once
// The touchpad of the hand that holds the controller: only that hand's controls report, so a
// left-handed player's taps and swipes arrive on the left pad.
#include "framework/input/Providers/TouchpadInput.h"

namespace QuorvexVR::Application {
class ApplicationManager;
}

namespace Thalvor::Prototype {

QuorvexVR::Application::Input::Providers::TouchpadInput* PreferredTouchpad(QuorvexVR::Application::ApplicationManager* application);

}  // namespace Thalvor::Prototype
