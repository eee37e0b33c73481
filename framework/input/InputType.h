#pragma once
// Base of every control of the input catalogue. Controls are made once by the provider and live as
// long as it does; references kept by game code stay the same for the whole run.
#include "engine/core/Event.h"

namespace QuorvexVR::Application::Input {

namespace Providers {
class Provider;
}

class InputType {
public:
    InputType(Providers::Provider& provider, bool active);
    InputType(const InputType&) = delete;
    InputType& operator=(const InputType&) = delete;
    virtual ~InputType() = default;

    // Once a frame from the provider: runs OnUpdateAction while the control is active.
    virtual void OnUpdate();

    bool InputActive() const { return inputActive; }
    void SetInputActive(bool value) { inputActive = value; }
    Providers::Provider& GetProvider() const { return *provider; }

    // The per-frame action; holds the shared do-nothing callback until a control hangs its poll here.
    Engine::Event<> OnUpdateAction;

    // The shared do-nothing callback that most framework events start with.
    static Engine::Delegate<> DefaultAction();

private:
    Providers::Provider* provider;
    bool inputActive;
};

}  // namespace QuorvexVR::Application::Input
