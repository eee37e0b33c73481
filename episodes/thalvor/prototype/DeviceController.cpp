/*
 * Binds the trident hand to the player's preferred controller and turns touchpad taps into boost
 * events. Creation picks the hand and initialises the base controller, activation finds the
 * touchpad and subscribes, and deactivation drops the subscription. A tap only raises an event on
 * the bus; the listener decides whether a dash follows.
 */
#include "episodes/thalvor/prototype/DeviceController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "episodes/thalvor/ThalvorGameManager.h"
#include "episodes/thalvor/environment/SpeedBoostTrigger.h"
#include "episodes/thalvor/eventssystem/BoostPlayerEvent.h"
#include "episodes/thalvor/eventssystem/EventsJunction.h"
#include "episodes/thalvor/prototype/PreferredTouchpad.h"
#include "framework/app/ApplicationManager.h"
#include "framework/input/InputManager.h"
#include "framework/input/PressTapArgs.h"

namespace Thalvor::Prototype {

using QuorvexVR::Application::Input::InputType;
using QuorvexVR::Application::Input::PressTapArgs;

void DeviceController::OnCreate() {
    HandController::OnCreate();
    // The hand follows the controller of the hand that holds it: a right hand on a left-handed
    // player's headset would be unserved and switch off the trident with it.
    const ThalvorGameManager* manager = thalvorGameManager.Get();
    auto* application = manager ? manager->ApplicationManager() : nullptr;
    // If the manager, application or input manager is absent, activeHand keeps the value it
    // already had. The choice is made before Initialize so that the base is set up with the
    // preferred hand in place.
    if (auto* input = application ? application->InputManager() : nullptr) activeHand = input->PreferredHand();
    Initialize(thalvorGameManager.Get());
    if (Engine::GameObject* arm = armModelTransform.Get()) arm->GetTransform().SetLocalRotation(Engine::Quat::Euler(localEulerRotation));
}

void DeviceController::OnActivate() {
    touchpadA = PreferredTouchpad(ApplicationManager());
    // The IsActive test keeps a repeated activation from adding a second subscription, which would
    // raise two boosts for one tap.
    if (touchpadA && !tap.IsActive())
        tap = touchpadA->PressTap.Subscribe(Engine::Delegate<InputType&, PressTapArgs&>::Bind<&DeviceController::OnTap>(this));
    HandController::OnActivate();
}

void DeviceController::OnDeactivate() {
    HandController::OnDeactivate();
    if (touchpadA) tap.Reset();
}

void DeviceController::OnTap(InputType&, PressTapArgs&) {
    if (isOutro) return;
    // The boost values are read at each tap, so a change to the volume's settings applies from the
    // next one. With no volume assigned a tap does nothing.
    const Environment::SpeedBoostTrigger* boost = speedBoost.Get();
    if (!boost) return;
    EventsSystem::EventsJunction::instance(GetWorld()).Raise(
        EventsSystem::BoostPlayerEvent(boost->dashDuration, boost->dashSpeed, boost->dashDeltaMult));
}

}  // namespace Thalvor::Prototype
