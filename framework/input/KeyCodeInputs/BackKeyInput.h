#pragma once
// The system back key, which arrives as Escape.
#include "framework/input/KeyCodeInputs/BaseKeyCodeInput.h"

namespace QuorvexVR::Application::Input::KeyCodeInputs {

class BackKeyInput : public BaseKeyCodeInput {
public:
    explicit BackKeyInput(Providers::Provider& provider) : BaseKeyCodeInput(provider, Engine::KeyCode::Escape) {}
};

}  // namespace QuorvexVR::Application::Input::KeyCodeInputs
