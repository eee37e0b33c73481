/*
 * Runs a reticle as a small state machine stepped by the input module. Each Process casts, stores
 * the target, reports enter and exit, then picks Dwell or Idle; entering a state starts or stops
 * the routines that fill and drain the dwell amount. The dwell routine ends in the virtual
 * FinishedDwell, which clicks and may start the chain again. Process relies on the pointer record
 * that SetInitialized(true) creates, so initialisation has to come before the first step.
 */
#include "framework/input/ReticleSystem/Reticle.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/ExecuteEvents.h"
#include "framework/app/ApplicationManager.h"
#include "framework/input/ReticleSystem/ICustomAutoTrigger.h"
#include "framework/input/ReticleSystem/ICustomDwellTime.h"
#include "framework/input/ReticleSystem/ReticleInputModule.h"

namespace QuorvexVR::Application::Input::ReticleSystem {

Reticle::Reticle() = default;

Reticle::~Reticle() = default;

ReticleInputModule* Reticle::Module() const { return module.Get(); }

Engine::Camera* Reticle::TargetCamera() {
    if (!targetCamera && initialized) {
        Engine::Camera* fallback = Engine::Camera::Main();
        if (!fallback) fallback = GetWorld().FindObjectOfType<Engine::Camera>();
        // Going through the virtual setter stores the fallback, so later calls need no search, and
        // lets a derived class react to the new camera.
        if (fallback) SetTargetCamera(fallback);
    }
    return targetCamera.Get();
}

void Reticle::SetTargetCamera(Engine::Camera* value) {
    targetCamera.Reset(value);
    if (value) UpdateIdle();
}

void Reticle::SetInitialized(bool value) {
    if (value == initialized) return;
    if (value) {
        Application::ApplicationManager* app = ApplicationManager.Get();
        ReticleInputModule* inputModule = app ? app->ReticleInputModule() : nullptr;
        if (!inputModule) return;  // never registered without the application object's module
        initialized = true;
        module.Reset(inputModule);
        EventData = std::make_shared<ReticleEventData>(inputModule->CurrentEventSystem());
        inputModule->InitializeReticle(*this);
    } else {
        initialized = false;
        // Unregistering needs the application handle to be live, which is why OnTeardown resets it
        // only after calling this.
        if (ApplicationManager)
            if (ReticleInputModule* inputModule = module.Get()) inputModule->UnInitializeReticle(*this);
    }
}

void Reticle::ResetPointerData() { EventData->Reset(TargetCamera(), maxRaycastDistance); }

bool Reticle::HasCustomDwellTime(Engine::GameObject* object, float& customDwellTime) {
    customDwellTime = 0.0f;
    const auto* custom = object ? object->GetComponent<ICustomDwellTime>() : nullptr;
    if (!custom) return false;
    customDwellTime = custom->CustomDwellTime();
    return true;
}

bool Reticle::HasCustomDwellResetTime(Engine::GameObject* object, float& resetDelay) {
    resetDelay = 0.0f;
    const auto* custom = object ? object->GetComponent<ICustomAutoTrigger>() : nullptr;
    if (!custom) return false;
    resetDelay = custom->ResetDelay();
    return true;
}

bool Reticle::Process() {
    ResetPointerData();
    SetTarget(EventData->CurrentTarget());
    Engine::GameObject* stepTarget = Target();
    const bool hasTarget = stepTarget != nullptr;
    if (hasTarget) {
        float dwellTime = 0.0f;
        if (HasCustomDwellTime(stepTarget, dwellTime)) currentDwellTime = dwellTime;
        float delay = 0.0f;
        autoTriggerActive = HasCustomDwellResetTime(stepTarget, delay);
        autoTriggerDelay = delay;
    }
    if (ReticleInputModule* inputModule = module.Get()) inputModule->DoHandlePointerExitAndEnter(*EventData, stepTarget);
    // An enter or exit handler may have switched this reticle off; it has nothing more to do then.
    if (!initialized || !IsActiveAndEnabled()) return hasTarget;

    SetTarget(Target());
    lastReticleEventData = EventData;
    // The target is read afresh because the handlers may have changed it. An object without event
    // handlers counts as idle, yet Process still returns true for it.
    const State wanted = Target() && lastReticleEventData->HasEvents() ? State::Dwell : State::Idle;
    if (wanted != currentState) SetCurrentState(wanted);
    Tick();
    return hasTarget;
}

void Reticle::SetCurrentState(State value) {
    if (value == currentState) return;
    currentState = value;
    RunStateEntry();
}

void Reticle::RunStateEntry() {
    switch (currentState) {
        case State::Dwell: StartDwell(); break;
        case State::Idle: GoIdle(); break;
        case State::UnInitialized: break;
        default: throw std::out_of_range("Reticle state out of range");
    }
    // Listeners are told after the entry has run, so they find the routines already started or
    // stopped.
    stateUpdated.Invoke(currentState);
}

// Entering Idle here also loads defaultDwellTime into currentDwellTime, so the first target
// without a dwell time of its own finds one.
void Reticle::OnCreate() {
    if (currentState == State::Idle) return;
    currentState = State::Idle;
    RunStateEntry();
}

void Reticle::StartDwell() {
    decayProcess.Stop();
    currentDwellProcess.Stop();
    Engine::GameObject* now = Target();
    if (!now) {
        SetDwellAmount(0.0f);
        return;
    }
    // A return to the last target keeps what the decay has left: at 0.4 with a dwell time of 0.5
    // s, the missing 0.6 takes 0.3 s. A new target, or one that repeats automatically, starts from
    // 0.
    if (now != PreviousTarget()) {
        SetDwellAmount(0.0f);
        previousTarget.Reset(now);
    } else if (autoTriggerActive) {
        SetDwellAmount(0.0f);
    }
    currentDwellProcess = StartRoutine(ProcessDwell(currentDwellTime));
}

void Reticle::GoIdle() {
    currentDwellProcess.Stop();
    currentDwellTime = defaultDwellTime;
    if (decayRate > 0.0f && DwellAmount() > 0.0f) {
        decayProcess.Stop();
        // The setting is a duration, so it is inverted into an amount per second: 2 gives 0.5 per
        // second, and a half-full dwell is empty after one second.
        decayProcess = StartRoutine(ProcessDecay(1.0f / decayRate));
    } else {
        SetDwellAmount(0.0f);
    }
}

// A time of 0.5 s gives a rate of 2 per second, so a frame of 0.02 s adds 0.04 and an empty dwell
// fills in about 25 frames. A time of 0 or less fills at once and avoids the division.
Engine::Routine Reticle::ProcessDwell(float dwellTime) {
    if (dwellTime > 0.0f) {
        const float rate = 1.0f / dwellTime;
        while (DwellAmount() < 1.0f) {
            SetDwellAmount(DwellAmount() + rate * Engine::Time::DeltaTime());
            co_await Engine::NextFrame{};
        }
    } else {
        SetDwellAmount(1.0f);
    }
    co_await FinishedDwell();
}

Engine::Routine Reticle::FinishedDwell() {
    OnSelected();
    co_await StartAutoTrigger();
}

Engine::Routine Reticle::StartAutoTrigger() {
    if (!autoTriggerActive || !Target()) co_return;
    float elapsed = 0.0f;
    for (bool first = true;; first = false) {
        // With a delay of 0.05 s and frames of 0.02 s, elapsed reads 0.02, 0.04, 0.06 and the loop
        // ends after two waits; with a delay of 0 it ends after one.
        elapsed += Engine::Time::DeltaTime();
        if (!first && elapsed >= autoTriggerDelay) break;
        co_await Engine::NextFrame{};
    }
    // Ends this chain and starts the next one.
    StartDwell();
}

Engine::Routine Reticle::ProcessDecay(float decayDelta) {
    while (DwellAmount() > 0.0f) {
        SetDwellAmount(DwellAmount() - decayDelta * Engine::Time::DeltaTime());
        co_await Engine::NextFrame{};
    }
    decayProcess = {};
}

void Reticle::OnSelected() {
    if (Engine::GameObject* object = Target()) Engine::ExecuteEvents::PointerClick(object, *EventData);
}

// The application handle may still be unset at the first activation, and OnBegin then does the
// work. On a later activation this registers the reticle again after OnDeactivate.
void Reticle::OnActivate() {
    if (initialized) return;
    Application::ApplicationManager* app = ApplicationManager.Get();
    if (app && app->ReticleInputModule()) SetInitialized(true);
}

void Reticle::OnBegin() { SetInitialized(true); }

void Reticle::Tick() {
    if (!transformReticle) return;
    if (currentState == State::Dwell) UpdateDwell();
    if (currentState == State::Idle && TargetCamera()) UpdateIdle();
}

void Reticle::OnDeactivate() { SetInitialized(false); }

void Reticle::OnTeardown() {
    SetInitialized(false);
    ApplicationManager.Reset();
}

}  // namespace QuorvexVR::Application::Input::ReticleSystem
