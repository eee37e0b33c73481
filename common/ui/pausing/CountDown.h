#pragma once
// The briefing: the loading menu of every episode level. A transition cube closes around the view,
// the current hero's briefing page comes up while the level loads behind it and the hero's mission
// voice-over plays; once the player presses Play the page goes, the cube opens onto the loaded
// level and the pause menu offers its start button; start runs the countdown, and its end closes the
// menu and the level begins. Without a page (the hub) the menu passes straight through.
//
// Every report of the transition protocol comes from an animation: the cube's ends
// (TransitionCubeOnFinishedTransition), the page's ends (TransitionPoint) and the countdown's last
// event (Go).
#include <array>
#include <vector>

#include "common/audio/AutoPlayMissionVO.h"
#include "common/transitioneffect/TransitionCube.h"
#include "common/ui/loading/PreferenceToggle.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Subscription.h"
#include "engine/core/WorldLocal.h"
#include "engine/ui/Button.h"
#include "framework/ui/LoadingMenu.h"

namespace Common::UI::Pausing {

class CountDown : public QuorvexVR::Application::UI::Loading::LoadingMenu {
public:
    using CountdownEvent = Engine::Event<>;

    static inline const int OnHash = Engine::Animator::StringToHash("on");
    static inline const int ShowCountDownHash = Engine::Animator::StringToHash("showCountDown");
    static constexpr int PageCount = 6;

    // Class-level: every briefing of the run raises them. The level is visible for the first time;
    // start was pressed.
    static inline const Engine::WorldLocal<CountdownEvent> TransitionFadedOut;
    static inline const Engine::WorldLocal<CountdownEvent> StartClicked;

    CountDown() = default;

    // One briefing page per hero, by game value minus one.
    std::array<Engine::Ref<Engine::GameObject>, PageCount> gameMenus{};
    Engine::Ref<Audio::AutoPlayMissionVO> autoPlayMissionVO;
    std::vector<Engine::Ref<Loading::PreferenceToggle>> preferenceToggles;
    Engine::Ref<Engine::Button> goButton;
    Engine::Ref<Engine::Button> nextPageButton;
    Engine::Ref<Engine::Button> homeButton;
    Engine::Ref<Common::TransitionEffect::TransitionCube> transitionCube;
    Engine::Ref<Engine::AudioSource> countdownAudio;
    Engine::Ref<Engine::AudioSource> countdownAudioAI;

    Common::TransitionEffect::TransitionCube* TransitionCube() const { return transitionCube.Get(); }
    void SetTransitionCube(Common::TransitionEffect::TransitionCube* value) { transitionCube.Reset(value); }

    void SetShowing(bool value) override;
    void SetCanTransitionOut(bool value) override;
    void PressedStart() override;
    void OnCreate() override;
    void SetButtonsAllowed(bool value) override;
    void Home() override;
    void OnFinishedGoingHome() override;

    // Whether the pause menu shows as this menu's start button.
    bool RegisterForUserReady() const { return PauseMenuStart(); }
    void SetRegisterForUserReady(bool value);

    // The page's Play button: only once the menu may close.
    void PressedPlay();
    void TransitionCubeOnFinishedTransition(int transitionPoint);
    // The page animation's ends (1 shown, 0 hidden).
    void TransitionPoint(int eventPoint);
    // The countdown animation's last event.
    void Go();

    // The animator's "on": the briefing page is up. Setting does nothing without a page.
    bool TransitionOn() const;
    void SetTransitionOn(bool value);

    bool HasMenu() const { return hasMenu; }
    int CurrentLevelIndex() const { return currentLevelIndex; }
    int Point() const { return point; }

    bool CallNamed(std::string_view name) override;
    void OnTeardown() override;

private:
    // The countdown and everything that goes with it: started transition-out reported, the
    // countdown sounds, StartClicked.
    void StartCountDown();

    Engine::RunState<Engine::Handle<Engine::Animator>> animator;
    Engine::RunState<int> point;
    Engine::RunState<bool> hasMenu;
    Engine::RunState<int> currentLevelIndex{-1};
    Engine::RunState<bool> countingDown;
    Engine::Subscription cubeFinished;
};

}  // namespace Common::UI::Pausing
