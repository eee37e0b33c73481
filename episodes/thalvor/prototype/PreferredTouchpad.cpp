/*
 * Asks the application's input manager which hand is preferred and picks the pad from that:
 * TouchpadB for the left hand, TouchpadA for any other answer. Without an application or an input
 * manager the result is null, so callers must check it.
 */
#include "episodes/thalvor/prototype/PreferredTouchpad.h"

#include "framework/app/ApplicationManager.h"
#include "framework/input/ControllerInputs/TouchpadA.h"
#include "framework/input/ControllerInputs/TouchpadB.h"
#include "framework/input/InputManager.h"

namespace Thalvor::Prototype {

QuorvexVR::Application::Input::Providers::TouchpadInput* PreferredTouchpad(QuorvexVR::Application::ApplicationManager* application) {
    using namespace QuorvexVR::Application::Input;
    InputManager* input = application ? application->InputManager() : nullptr;
    if (!input) return nullptr;
    if (input->PreferredHand() == ReticleSystem::Hand::Left) return input->GetInput<ControllerInputs::TouchpadB>();
    return input->GetInput<ControllerInputs::TouchpadA>();
}

}  // namespace Thalvor::Prototype
