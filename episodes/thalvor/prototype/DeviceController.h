#pragma once
// The hand holding the trident: it follows the controller, and every tap on the controller's touchpad
// asks the swimmer for a dash with the values of the level's boost volume. The hand used in the outro
// ignores taps.
#include "common/input/HandController.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/math/Math.h"

namespace QuorvexVR::Application::Input {
class InputType;
class PressTapArgs;
namespace Providers {
class TouchpadInput;
}
}  // namespace QuorvexVR::Application::Input

namespace Thalvor {
class ThalvorGameManager;
}
namespace Thalvor::Environment {
class SpeedBoostTrigger;
}

namespace Thalvor::Prototype {

class DeviceController : public Common::Input::HandController {
public:
    bool isOutro = false;
    Engine::Ref<ThalvorGameManager> thalvorGameManager;
    // The preferred hand's touchpad, taken on activation.
    QuorvexVR::Application::Input::Providers::TouchpadInput* touchpadA = nullptr;
    Engine::Ref<Environment::SpeedBoostTrigger> speedBoost;
    Engine::Ref<Engine::GameObject> armModelTransform;
    Engine::Vector3 localEulerRotation{0.0f};

    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnTap(QuorvexVR::Application::Input::InputType& sender, QuorvexVR::Application::Input::PressTapArgs& args);

private:
    Engine::Subscription tap;
};

}  // namespace Thalvor::Prototype
