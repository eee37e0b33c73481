#pragma once
// A pose control: the head, or a hand as the arm model places it. Fills one record every frame and
// another every physics step and raises Updated or FixedUpdated when the record was filled and a
// handler listens. A hand fills only while its status is connected.
#include <typeinfo>

#include "engine/core/Event.h"
#include "framework/input/InputType.h"
#include "framework/input/Providers/TransformValues.h"

namespace QuorvexVR::Application::Input::Providers {

class Status;

class InputTransform : public InputType {
public:
    using ChangedDelegate = Engine::Delegate<TransformValues&>;

    void OnUpdate() override;
    void OnFixedUpdate();

    bool TransformUpdated(TransformValues& transformValues, bool physics) {
        return (this->*getNewValues)(transformValues, physics);
    }
    bool GetHeadValues(TransformValues& transformValues, bool physics);
    bool GetRightHandValues(TransformValues& transformValues, bool physics);
    bool GetLeftHandValues(TransformValues& transformValues, bool physics);

    Providers::Status* Status() const { return status; }
    void SetStatus(Providers::Status* value) { status = value; }

    TransformValues UpdateValues;
    TransformValues FixedUpdateValues;
    Engine::Event<TransformValues&> Updated;
    Engine::Event<TransformValues&> FixedUpdated;

protected:
    InputTransform(Provider& provider, const std::type_info& controlType);

private:
    static float StepTime(bool physics);

    bool (InputTransform::*getNewValues)(TransformValues&, bool);
    Providers::Status* status = nullptr;
};

}  // namespace QuorvexVR::Application::Input::Providers
