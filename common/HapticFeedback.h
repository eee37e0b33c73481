#pragma once
// Plays a haptic strength curve on one hand's haptic control, a pulse a frame, on the game's time:
// the pattern slows, speeds up and stops with its timeline's clocks, and while the game is paused
// the hand gets strength 0 and the pattern waits where it stopped.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/math/AnimationCurve.h"
#include "engine/timecontrol/Timeline.h"
#include "framework/game/GameManager.h"
#include "framework/input/Providers/HapticInput.h"

namespace Common {

class HapticFeedback : public Engine::Component {
public:
    enum class Hand { Default = 0, Right = 1, Left = 2 };

    Engine::Handle<QuorvexVR::Application::Game::GameManager> gameManager;
    Hand hand = Hand::Default;
    Engine::AnimationCurve hapticCurve;
    Engine::Handle<Engine::Timeline> timelineComponent;

    void OnCreate() override;
    // Logs "Missing Timeline Component" or "Require Hand Selection" (and gives false) when the scene
    // left either out.
    bool Initialize();
    // Only when set up and no pattern runs; a pattern already running is not restarted. An empty
    // curve logs once and plays nothing.
    void ActivateHaptic();
    void StopHaptic();

    bool Activated() const { return activated; }
    bool IsPlaying() const { return hapticProcess.IsRunning(); }
    QuorvexVR::Application::Input::Providers::HapticInput* HapticDevice() const { return hapticDevice; }

protected:
    // Queues one pulse on the hand's device.
    virtual void Pulse(float duration, float strength);

private:
    Engine::Routine HapticProcessing();

    bool activated = false;
    QuorvexVR::Application::Input::Providers::HapticInput* hapticDevice = nullptr;
    Engine::RoutineHandle hapticProcess;
    bool reportedEmptyCurve = false;
};

}  // namespace Common
