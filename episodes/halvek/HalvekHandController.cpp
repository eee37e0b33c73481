/*
 * Uses the taken pose control as its own mode flag: once activeInputTransform is set, the update
 * override drops every pose instead of passing it to the base.
 */
#include "episodes/halvek/HalvekHandController.h"

#include "framework/input/InputManager.h"

namespace Halvek {

void HalvekHandController::SetEnableUnSupportedHand(bool value) {
    // The mode is the pointer itself, so once it is set a second true returns here and does not
    // subscribe again, even after a false.
    if (value == EnableUnSupportedHand()) return;
    if (!value) {
        // The control stays taken, so the getter goes on reporting the mode.
        unsupportedSubscription.Reset();
        return;
    }
    activeInputTransform = GetActiveTransformFromManager(ActiveHand() == Hand::Right ? Hand::Left : Hand::Right);
    // Without a control from the other hand the mode stays off, and a later call can try again.
    if (!activeInputTransform) return;
    auto handler = InputTransform::ChangedDelegate::Bind<&HalvekHandController::OnControllerTransformUpdate>(this);
    if (UsePhysicsTick()) {
        unsupportedSubscription = activeInputTransform->FixedUpdated.Subscribe(handler);
        return;
    }
    auto* application = ApplicationManager();
    auto* input = application ? application->InputManager() : nullptr;
    if (!input || !input->IsHandSupported(ActiveHand()))
        if (Engine::GameObject* model = armModel.Get()) model->SetActive(false);
    unsupportedSubscription = activeInputTransform->Updated.Subscribe(handler);
}

void HalvekHandController::OnControllerTransformUpdate(TransformValues& values) {
    if (!EnableUnSupportedHand()) HandController::OnControllerTransformUpdate(values);
}

}  // namespace Halvek
