#pragma once
// The end-of-level menu of every level's scoring scene. A transition cube closes around the view and
// the hero's win or fail view shows; the score panel's animation counts the score up and runs the
// leaderboard's unlock step, and its end brings in the buttons panel, whose animation reports the
// menu in. Once the menu may close, the cube is handed to the UI manager so the next briefing
// carries on behind it, and the buttons come on: Replay and Home always, Next only after a win. Each
// button plays its click and voice sounds through before it leaves.
//
// Every report of the transition protocol comes from an animation: the buttons panel's ends
// (TransitionPoint) and the cube's ends (TransitionCubeOnFinishedTransition).
#include <array>

#include "common/AnimatorBoolSwitch.h"
#include "common/transitioneffect/TransitionCube.h"
#include "common/ui/endgame/WinLooseView.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/BindableEvent.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/Subscription.h"
#include "engine/ui/Button.h"
#include "framework/ui/ScoringMenu.h"

namespace Common::UI {

class UIScoringMenu : public QuorvexVR::Application::UI::Scoring::ScoringMenu {
public:
    static inline const int OnHash = Engine::Animator::StringToHash("on");
    static inline const int ScoreOnHash = Engine::Animator::StringToHash("scoreOn");
    static constexpr int ViewCount = 6;

    UIScoringMenu() = default;

    // One per hero, by game value minus one.
    std::array<Engine::Ref<EndGame::WinLooseView>, ViewCount> winLooseViews{};
    Engine::Ref<Engine::Button> replayButton;
    Engine::Ref<Engine::Button> homeButton;
    Engine::Ref<Engine::Button> nextButton;
    Engine::Ref<TransitionEffect::TransitionCube> transitionCube;
    // Played as the score panel comes in, when set.
    Engine::Ref<Engine::AudioSource> scoreAudioSource;
    Engine::BindableEvent<> playerWinEvent;
    Engine::BindableEvent<> playerLoseEvent;
    Engine::Ref<Engine::AudioSource> buttonClick;
    Engine::Ref<Engine::AudioSource> returnHome;
    Engine::Ref<Engine::AudioSource> restarting;
    // The scene's ambience, flipped when leaving for home or replay.
    Engine::Ref<AnimatorBoolSwitch> ambient;

    // The last level was won (false when it left no hero score record).
    bool Win() const { return win; }
    int Point() const { return point; }

    void SetShowing(bool value) override;
    void SetCanTransitionOut(bool value) override;
    void OnCreate() override;
    void SetButtonsAllowed(bool value) override;
    void Home() override;
    void NextGame() override;
    void Retry() override;

    void TransitionCubeOnFinishedTransition(int transitionPoint);
    // The buttons panel animation's ends (1 in, 0 out).
    void TransitionPoint(int eventPoint);
    // The score panel animation's end: the buttons panel comes in.
    void ScoringMenuDone();

    bool TransitionOn() const;
    void SetTransitionOn(bool value);
    bool TransitionScoreOn() const;
    void SetTransitionScoreOn(bool value);

    // Stops the running leave routine, if any, and starts `routine` in its place.
    void SetTransitionEnumerator(std::optional<Engine::Routine> routine);
    bool Leaving() const { return transitionEnumerator.IsRunning(); }

    // Plays `audio` and ends once it has played through. It goes on at once without a source or a
    // clip, and when the source is not playing one frame after it was started, so a leave can
    // never wait for a sound that will not come.
    static Engine::Routine WaitForAudio(Engine::Handle<Engine::AudioSource> audio);

    bool CallNamed(std::string_view name) override;
    void OnTeardown() override;

private:
    Engine::Routine LeaveHome();
    Engine::Routine LeaveNext();
    Engine::Routine LeaveRetry();
    void ToggleAmbient();
    void HoldCube(TransitionEffect::TransitionCube* cube);

    Engine::RunState<Engine::Handle<Engine::Animator>> animator;
    Engine::RunState<int> point;
    Engine::RunState<bool> win;
    Engine::RoutineHandle transitionEnumerator;
    Engine::Subscription cubeFinished;
};

}  // namespace Common::UI
