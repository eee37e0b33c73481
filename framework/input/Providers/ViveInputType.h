#pragma once
// The hook of the two-controller layouts, which give a control its statuses; no control derives from
// it in this build.
#include "framework/input/InputType.h"

namespace QuorvexVR::Application::Input::ControllerInputs {
class StatusRight;
class StatusLeft;
}  // namespace QuorvexVR::Application::Input::ControllerInputs

namespace QuorvexVR::Application::Input::Providers {

class Status;

class ViveInputType : public InputType {
public:
    ViveInputType(Provider& provider, bool active) : InputType(provider, active) {}

    virtual void SetStatus(ControllerInputs::StatusRight* statusRight, ControllerInputs::StatusLeft* statusLeft) = 0;

    // Nothing for a null control.
    static void TryToSetStatus(ViveInputType* viveInputType, ControllerInputs::StatusRight* statusRight,
                               ControllerInputs::StatusLeft* statusLeft) {
        if (viveInputType) viveInputType->SetStatus(statusRight, statusLeft);
    }

    Providers::Status* Status = nullptr;
};

}  // namespace QuorvexVR::Application::Input::Providers
