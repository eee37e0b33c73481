#pragma once
// A control for one engine key: raises Pressed in the frame the key goes down. Polls the key only
// while Pressed has a handler.
#include <typeinfo>

#include "engine/input/KeyCode.h"
#include "framework/input/InputType.h"
#include "framework/input/PolledEvent.h"

namespace QuorvexVR::Application::Input::KeyCodeInputs {

class BaseKeyCodeInput : public InputType {
public:
    BaseKeyCodeInput(Providers::Provider& provider, Engine::KeyCode keyCode);

    Engine::KeyCode KeyCode() const { return keyCode; }

    virtual void CheckKeyPressed();

private:
    Engine::KeyCode keyCode;

public:
    PolledEvent<> Pressed;
};

}  // namespace QuorvexVR::Application::Input::KeyCodeInputs
