/*
 * Samples the pose of the head or a hand into separate frame and physics records. The control type
 * selects one getter at construction, and both update paths go through it, so they differ only in
 * the record they fill and the time step they pass. Head poses come from the head tracker, hand
 * poses from whichever arm model the provider holds at that moment.
 */
#include "framework/input/Providers/InputTransform.h"

#include "engine/core/Time.h"
#include "engine/input/HeadTracker.h"
#include "framework/input/ControllerInputs/HeadTransform.h"
#include "framework/input/ControllerInputs/RightHandTransform.h"
#include "framework/input/Providers/ArmModel.h"
#include "framework/input/Providers/Provider.h"
#include "framework/input/Providers/Status.h"

namespace QuorvexVR::Application::Input::Providers {

// A type that is neither the head nor the right hand falls through to the left-hand getter.
InputTransform::InputTransform(Provider& provider, const std::type_info& controlType)
    : InputType(provider, true),
      getNewValues(controlType == typeid(ControllerInputs::HeadTransform)        ? &InputTransform::GetHeadValues
                   : controlType == typeid(ControllerInputs::RightHandTransform) ? &InputTransform::GetRightHandValues
                                                                                 : &InputTransform::GetLeftHandValues) {}

void InputTransform::OnUpdate() {
    InputType::OnUpdate();
    // The record is filled before the handler count is looked at, so UpdateValues stays current
    // even when nobody listens.
    if (TransformUpdated(UpdateValues, false) && Updated.Count() > 0) Updated.Raise(UpdateValues);
}

void InputTransform::OnFixedUpdate() {
    if (TransformUpdated(FixedUpdateValues, true) && FixedUpdated.Count() > 0) FixedUpdated.Raise(FixedUpdateValues);
}

// Each record needs the step of its own loop, since the two loops can run at different rates.
float InputTransform::StepTime(bool physics) { return physics ? Engine::Time::FixedDeltaTime() : Engine::Time::DeltaTime(); }

bool InputTransform::GetHeadValues(TransformValues& transformValues, bool physics) {
    const Engine::HeadTracker& head = GetProvider().HeadTracker();
    return transformValues.SetNewValues(head.LocalPosition(), head.LocalRotation(), StepTime(physics));
}

bool InputTransform::GetRightHandValues(TransformValues& transformValues, bool physics) {
    // Fetched on each call and not cached, because the provider replaces the arm model when the
    // movement type changes.
    const ArmModel* arm = GetProvider().GetArmModel();
    // Without a status, a connection or an arm model the record keeps its old values and no event
    // is raised.
    if (!status || !status->Connected() || !arm) return false;
    return transformValues.SetNewValues(arm->RightHandPosition(), arm->RightHandRotation(), StepTime(physics));
}

bool InputTransform::GetLeftHandValues(TransformValues& transformValues, bool physics) {
    const ArmModel* arm = GetProvider().GetArmModel();
    if (!status || !status->Connected() || !arm) return false;
    return transformValues.SetNewValues(arm->LeftHandPosition(), arm->LeftHandRotation(), StepTime(physics));
}

}  // namespace QuorvexVR::Application::Input::Providers
