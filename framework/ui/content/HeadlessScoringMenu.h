#pragma once
// The menu of the "EndGame" scene until the game's own scoring menu replaces it: its background fades
// in (reporting in at the end), its buttons come on once it may close, and with no player it makes
// a default choice after a number of real seconds so a headless run goes round the loop. Next game
// and Retry fade it out; Home keeps it up until the hub's loading menu covers it.
#include "engine/animation/Animator.h"
#include "engine/core/Handle.h"
#include "engine/core/WorldLocal.h"
#include "framework/ui/ScoringMenu.h"

namespace QuorvexVR::Application::UI::Content {

class HeadlessScoringMenu : public Scoring::ScoringMenu {
public:
    enum class Choice { None, Home, NextGame, Retry };

    static inline const int OnHash = Engine::Animator::StringToHash("On");
    // What new menus of a world choose by themselves, and after how many real seconds of their
    // buttons being on. Tests set these before the scene loads.
    static inline const Engine::WorldLocal<Choice> DefaultChoice{Choice::Home};
    static inline const Engine::WorldLocal<float> DefaultChoiceSeconds{2.0f};

    // Made while their world builds the scene, so they take its settings.
    Choice defaultChoice = *DefaultChoice;
    float defaultChoiceSeconds = *DefaultChoiceSeconds;

    void SetShowing(bool value) override;
    void SetCanTransitionOut(bool value) override;
    void OnCreate() override;
    void Tick() override;

    static const char* ChoiceName(Choice choice);

private:
    Engine::Handle<Engine::Animator> animator;
    float buttonsOnTime = 0.0f;
    bool chosen = false;
};

}  // namespace QuorvexVR::Application::UI::Content
