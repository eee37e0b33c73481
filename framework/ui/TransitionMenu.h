#pragma once
// Base of every loading, countdown and scoring menu: one per transition scene, speaking a four-step
// protocol with its owner (the loading status or the scoring manager):
//   owner: TransitionIn(finished-in)          menu: SendFinishedTransitionIn()
//   owner: AllowTransitionOut(started, finished)
//   menu:  SendStartedTransitionOut(), then SendFinishedTransitionOut()
// Each report takes its pending callback, clears it, then calls it; a second report of the same step
// logs an error and calls nothing. Subclasses drive the reports from their animations.
#include <functional>

#include "engine/audio/AudioListener.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Subscription.h"

namespace Engine {
class GameObject;
}

namespace QuorvexVR::Application {
class ApplicationManager;
}

namespace QuorvexVR::Application::UI {

namespace Pausing {
class PauseMenu;
}

class TransitionMenu : public Engine::Component {
public:
    using Action = std::function<void()>;

    TransitionMenu() = default;

    // The menu scene's listener: disabled at creation, made the active listener by TransitionIn.
    Engine::Ref<Engine::AudioListener> audioListener;

    virtual bool Showing() const { return showing; }
    virtual void SetShowing(bool value) { showing = value; }
    virtual bool CanTransitionOut() const { return canTransitionOut; }
    virtual void SetCanTransitionOut(bool value) { canTransitionOut = value; }
    virtual void PressedStart();
    virtual void SendStartedTransitionOut();
    void OnCreate() override;
    // The reports by name ("SendFinishedTransitionIn", "SendStartedTransitionOut",
    // "SendFinishedTransitionOut"), so a menu's clip events can make them.
    bool CallNamed(std::string_view name) override;

    // The global application object (none outside a run).
    Application::ApplicationManager* GetApplicationManager() const;
    // The object the UI manager keeps across scene changes; setting hands it over (destroying the one
    // held before).
    Engine::GameObject* TransitionObject() const;
    void SetTransitionObject(Engine::GameObject* value);
    bool PauseMenuStart() const;
    void SetPauseMenuStart(bool value);
    Pausing::PauseMenu* PauseMenu() const { return pauseMenu.Get(); }

    bool WaitingToTransitionIn() const { return static_cast<bool>(finishedTransitionIn); }
    bool WaitingToStartTransitionOut() const { return static_cast<bool>(startedTransitionOut); }
    bool WaitingToFinishTransitionOut() const { return static_cast<bool>(finishedTransitionOut); }

    // Owner side.
    void TransitionIn(Action finishedTransitionInAction);
    void AllowTransitionOut(Action startedTransitionOutAction, Action finishedTransitionOutAction);

    // Menu side.
    void SendFinishedTransitionIn();
    void SendFinishedTransitionOut();

private:
    Engine::RunState<Action> finishedTransitionIn;
    Engine::RunState<Action> startedTransitionOut;
    Engine::RunState<Action> finishedTransitionOut;
    Engine::RunState<Engine::Handle<Pausing::PauseMenu>> pauseMenu;
    Engine::RunState<bool> showing;
    Engine::RunState<bool> canTransitionOut;
    // Held while the pause menu shows this menu's start button.
    Engine::Subscription pressedStart;
};

}  // namespace QuorvexVR::Application::UI
