#pragma once
// Base of the scoring scene's menu: Home, Next game and Retry, bound to its buttons. Home keeps the
// menu showing until the hub's loading menu covers it; Next game and Retry hide it at once.
#include "framework/ui/TransitionMenuWithInput.h"

namespace QuorvexVR::Application::UI::Scoring {

class ScoringMenu : public TransitionMenuWithInput {
public:
    virtual void Home();
    virtual void NextGame();
    virtual void Retry();

    bool CallNamed(std::string_view name) override;
};

}  // namespace QuorvexVR::Application::UI::Scoring
