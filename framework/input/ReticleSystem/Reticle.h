#pragma once
// The reticle base: a component that points into the scene from a camera. At every step of the
// reticle input module it casts through its camera's centre, tells the objects it enters and
// leaves, and while it rests on an object that handles user-interface events fills a dwell amount
// from 0 to 1 over the dwell time; a full dwell clicks the object. A target can ask for its own
// dwell time (ICustomDwellTime) and to be clicked again while the reticle stays (ICustomAutoTrigger).
//
// A reticle is registered with the application object's module while it is initialised: from
// OnActivate (once its ApplicationManager is set) or OnBegin, to OnDeactivate or OnTeardown. Its
// collection owns it; the module only refers to it. It owns its pointer record.
//
// One dwell chain runs per reticle: the dwell, the click and the wait before an automatic repeat
// are one routine, held from the dwell's start until it ends, and both a new dwell and going idle
// end the one before. The wait before a repeat always lasts at least one frame, so a reticle clicks
// at most once per frame whatever the target's dwell time and delay.
#include <memory>

#include "engine/core/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "framework/blocks/ReticleStateEvent.h"
#include "framework/input/ReticleSystem/ReticleEventData.h"
#include "framework/input/ReticleSystem/State.h"

namespace QuorvexVR::Application {
class ApplicationManager;
}

namespace QuorvexVR::Application::Input::ReticleSystem {

class ReticleInputModule;

class Reticle : public Engine::Component {
public:
    Reticle();
    ~Reticle() override;

    // Created each time the reticle is initialised, kept afterwards.
    Engine::RunState<std::shared_ptr<ReticleEventData>> EventData;
    // Set by the owning collection when the reticle fills a hand slot; cleared at teardown.
    Engine::RunState<Engine::Handle<Application::ApplicationManager>> ApplicationManager;

    ReticleStateEvent stateUpdated;
    float defaultDwellTime = 0.5f;
    float maxRaycastDistance = 500.0f;
    // When false the reticle never moves or redraws itself.
    bool transformReticle = true;
    // Seconds in which a full dwell drains back to 0 once idle; 0 or less empties it at once.
    float decayRate = 1.0f;

    virtual Engine::GameObject* Target() const { return target.Get(); }
    virtual void SetTarget(Engine::GameObject* value) { target.Reset(value); }
    // Falls back, once initialised, to the main camera or else the first camera of the scene.
    virtual Engine::Camera* TargetCamera();
    virtual void SetTargetCamera(Engine::Camera* value);
    virtual bool Initialized() const { return initialized; }
    virtual void SetInitialized(bool value);
    virtual float DwellAmount() const { return dwellAmount; }
    virtual void SetDwellAmount(float value) { dwellAmount = value; }

    void OnCreate() override;
    virtual void UpdateDwell() = 0;
    virtual void UpdateIdle() = 0;
    virtual void ResetPointerData();
    // The selection: clicks the target, then waits for an automatic repeat.
    virtual Engine::Routine FinishedDwell();

    State CurrentState() const { return currentState; }
    // On a change stores the state and runs its entry.
    void SetCurrentState(State value);
    Engine::GameObject* PreviousTarget() const { return previousTarget.Get(); }
    void SetPreviousTarget(Engine::GameObject* value) { previousTarget.Reset(value); }
    const std::shared_ptr<ReticleEventData>& LastReticleEventData() const { return lastReticleEventData; }
    void SetLastReticleEventData(std::shared_ptr<ReticleEventData> value) { lastReticleEventData = std::move(value); }
    float MaxRaycastDistance() const { return maxRaycastDistance; }
    ReticleStateEvent& StateUpdated() { return stateUpdated; }
    float CurrentDwellTime() const { return currentDwellTime; }
    bool DwellRunning() const { return currentDwellProcess.IsRunning(); }
    bool DecayRunning() const { return decayProcess.IsRunning(); }

    // False with 0 when the target has no ICustomDwellTime.
    static bool HasCustomDwellTime(Engine::GameObject* target, float& customDwellTime);
    // False with 0 when the target has no ICustomAutoTrigger.
    static bool HasCustomDwellResetTime(Engine::GameObject* target, float& resetDelay);
    void UpdateDwellTime(float inboundDwellTime) { currentDwellTime = inboundDwellTime; }
    void UpdateResetDelay(bool active, float delay) {
        autoTriggerActive = active;
        autoTriggerDelay = delay;
    }

    // One step, called by the module only; true when the reticle has a target.
    bool Process();
    // Sends the pointer click to the target.
    void OnSelected();

    void OnActivate() override;
    void OnBegin() override;
    void Tick() override;
    void OnDeactivate() override;
    void OnTeardown() override;

protected:
    ReticleInputModule* Module() const;

private:
    void RunStateEntry();
    void StartDwell();
    void GoIdle();
    Engine::Routine ProcessDwell(float dwellTime);
    Engine::Routine ProcessDecay(float decayDelta);
    Engine::Routine StartAutoTrigger();

    Engine::RunState<float> currentDwellTime;
    Engine::RunState<float> autoTriggerDelay;
    Engine::RunState<State> currentState{State::UnInitialized};
    Engine::RoutineHandle currentDwellProcess;
    Engine::RoutineHandle decayProcess;
    Engine::RunState<bool> autoTriggerActive;
    Engine::RunState<Engine::Handle<Engine::Camera>> targetCamera;
    Engine::RunState<bool> initialized;
    Engine::RunState<std::shared_ptr<ReticleEventData>> lastReticleEventData;
    Engine::RunState<Engine::Handle<Engine::GameObject>> target;
    Engine::RunState<Engine::Handle<Engine::GameObject>> previousTarget;
    Engine::RunState<float> dwellAmount;
    Engine::RunState<Engine::Handle<ReticleInputModule>> module;
};

}  // namespace QuorvexVR::Application::Input::ReticleSystem
