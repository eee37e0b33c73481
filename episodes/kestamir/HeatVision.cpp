/*
 * Turns trigger and touchpad presses into a beam run by one routine, which takes a pass per
 * physics step for as long as the input is held. Init finds the inputs, the camera and the
 * timeline, so it must run before EnableHeatVision, which subscribes the handlers. The handlers
 * set Amplitude and start the routine; the routine then polls InputHeld, aims, counts the time on
 * a target and deals the damage. HeatVisionStopped only hides the beams and stops the sound, while
 * the routine decides when burning ends.
 */
#include "episodes/kestamir/HeatVision.h"

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/timecontrol/Timeline.h"
#include "episodes/kestamir/KestamirAudioController.h"
#include "episodes/kestamir/KestamirGameManager.h"
#include "episodes/kestamir/SkarnidHealth.h"
#include "framework/app/ApplicationManager.h"
#include "framework/input/ControllerInputs/TouchpadA.h"
#include "framework/input/ControllerInputs/TriggerA.h"
#include "framework/input/ControllerInputs/TriggerB.h"
#include "framework/input/InputManager.h"
#include "framework/input/PressArgs.h"

namespace Kestamir {

namespace Input = QuorvexVR::Application::Input;
using PressDelegate = Engine::Delegate<Input::InputType&, Input::PressArgs&>;

void HeatVision::Init(KestamirGameManager* manager) {
    kestamirGameManager.Reset(manager);
    // The timeline is taken from the root of the hierarchy; its fixed step feeds both the stun and
    // the damage timers.
    timelineComponent.Reset(GetTransform().Root().GetGameObject().GetComponent<Engine::Timeline>());
    auto* application = QuorvexVR::Application::Game::GameManager::ApplicationManager();
    auto* input = application ? application->InputManager() : nullptr;
    triggerA = input ? input->GetInput<Input::ControllerInputs::TriggerA>() : nullptr;
    triggerB = input ? input->GetInput<Input::ControllerInputs::TriggerB>() : nullptr;
    touchpadA = input ? input->GetInput<Input::ControllerInputs::TouchpadA>() : nullptr;
    playerCamera.Reset(GetComponent<Engine::Camera>());
    touchpadPressed = false;
}

void HeatVision::EnableHeatVision() {
    // Starting with the stun time already served means no stun is pending; ApplyStunToHeatVision
    // sets it to 0 to begin one.
    currentStunTime = stunTimeOnDamage;
    // Only inputs active at this moment are attached, so one that becomes active later needs
    // another call.
    if (triggerA && triggerA->InputActive())
        triggerAUpdated = triggerA->PressedUpdated.Subscribe(PressDelegate::Bind<&HeatVision::OnTriggerUpdated>(this));
    if (triggerB && triggerB->InputActive())
        triggerBUpdated = triggerB->PressedUpdated.Subscribe(PressDelegate::Bind<&HeatVision::OnTriggerUpdated>(this));
    if (touchpadA && touchpadA->InputActive())
        touchpadUpdated = touchpadA->PressedUpdated.Subscribe(PressDelegate::Bind<&HeatVision::OnTouchpadPress>(this));
    HeatVisionActive = true;
}

void HeatVision::DisableHeatVision() {
    HeatVisionActive = false;
    triggerAUpdated.Reset();
    triggerBUpdated.Reset();
    touchpadUpdated.Reset();
    // No release comes after the handlers are gone: a press held at the end must not keep the beam on.
    touchpadPressed = false;
}

void HeatVision::OnTriggerUpdated(Input::InputType&, Input::PressArgs& pressArgs) {
    const float a = triggerA ? triggerA->TriggerValue() : 0.0f;
    const float b = triggerB ? triggerB->TriggerValue() : 0.0f;
    // The harder pull sets the strength: 0.3 on one trigger and 0.8 on the other give 0.8.
    Amplitude = a > b ? a : b;
    if (pressArgs.Position.x > 0.0f) ActivateHeatVision();
}

void HeatVision::OnTouchpadPress(Input::InputType&, Input::PressArgs& pressArgs) {
    // Stored on release as well as on press, because the routine learns of the touchpad only
    // through this flag.
    touchpadPressed = pressArgs.IsPressed;
    if (touchpadPressed) {
        // The touchpad press counts as full strength, having no pull to measure.
        Amplitude = 1.0f;
        ActivateHeatVision();
    }
}

void HeatVision::ActivateHeatVision() {
    KestamirGameManager* manager = kestamirGameManager.Get();
    // Updates keep arriving while a press is held, so the running check is what keeps a second
    // routine from starting beside the first.
    if (!manager || manager->IsPaused() || heatVisionProcess.IsRunning()) return;
    if (KestamirAudioController* audio = audioController.Get()) audio->PlayAudioHeatVisionLoop();
    if (Engine::GameObject* beam = leftBeam.Get()) beam->SetActive(true);
    if (Engine::GameObject* beam = rightBeam.Get()) beam->SetActive(true);
    heatVisionProcess = StartRoutine(HeatVisionProcessing());
}

void HeatVision::HeatVisionStopped() {
    if (Engine::GameObject* beam = leftBeam.Get()) beam->SetActive(false);
    if (Engine::GameObject* beam = rightBeam.Get()) beam->SetActive(false);
    if (KestamirAudioController* audio = audioController.Get()) audio->StopAudioHeatVisionLoop();
}

bool HeatVision::InputHeld() const {
    const bool trigger = (triggerA && triggerA->TriggerValue() > 0.0f) || (triggerB && triggerB->TriggerValue() > 0.0f);
    return trigger || touchpadPressed;
}

Engine::Routine HeatVision::HeatVisionProcessing() {
    if (KestamirGameManager* manager = kestamirGameManager.Get()) manager->HooksHeatVision();
    float attackTimer = 0.0f;
    for (;;) {
        // Checked before anything else in a pass, so letting go ends the beam even in the middle
        // of a stun.
        if (!InputHeld()) break;
        const Engine::Timeline* line = timelineComponent.Get();
        // Without a timeline the step counts as 0, and neither timer advances.
        const float delta = line ? static_cast<float>(line->FixedDeltaTime()) : 0.0f;
        // With stunTimeOnDamage 1 and a step of 0.25, four passes are spent here before the beam
        // resumes. At the default of 0 the test is never true, so a stun has no effect.
        if (currentStunTime < stunTimeOnDamage) {
            currentStunTime += delta;
            HeatVisionActive = false;
            HeatVisionStopped();
            isStunned = true;
            co_await Engine::NextPhysicsStep{};
            continue;
        }
        // Runs once, on the first pass after a stun, since the flag is cleared here.
        if (isStunned) {
            isStunned = false;
            HeatVisionStopped();
            if (KestamirGameManager* manager = kestamirGameManager.Get()) manager->HooksHeatVision();
        }
        KestamirGameManager* manager = kestamirGameManager.Get();
        // A pause ends the routine and does not suspend it, so burning resumes only when a later
        // press update starts a new one.
        if (!manager || manager->IsPaused()) {
            HeatVisionActive = false;
            HeatVisionStopped();
            co_await Engine::NextPhysicsStep{};
            break;
        }
        if (const Engine::Camera* camera = playerCamera.Get()) activeRay = camera->ViewportPointToRay(CameraCenter);
        if (auto hit = Engine::Physics::Raycast(activeRay.origin, activeRay.direction, heatBeamDistance, raycastLayer)) {
            raycastHit = *hit;
            const Engine::Collider* collider = hit->collider.Get();
            SkarnidHealth* struck = collider ? collider->GetGameObject().GetComponent<SkarnidHealth>() : nullptr;
            activeHealth.Reset(struck);
            // A collider without SkarnidHealth gives null here, which also counts as a change of
            // target and restarts the timer.
            if (struck != currentTargetHealth.Get()) {
                currentTargetHealth.Reset(struck);
                attackTimer = 0.0f;
            }
            if (SkarnidHealth* target = currentTargetHealth.Get()) {
                attackTimer += delta;
                // The timer returns to 0 and drops any surplus: with damageApplyTime 0.5 and a
                // step of 0.2, the tick falls on the third step, at 0.6.
                if (attackTimer >= damageApplyTime) {
                    attackTimer = 0.0f;
                    // The fraction is cut off: at the default settings an Amplitude of 0.125 gives
                    // 12.5 and burns 12.
                    target->CheckHealth(DamageType::HeatVision,
                                        Engine::Mathf::TruncateToInt(Amplitude * (damageMultiplier * baseDamage)));
                }
            }
        } else {
            // A miss touches neither the target nor attackTimer, which is how a look at the sky
            // keeps the count. The hit is replaced by a point at the beam's full length.
            raycastHit = Engine::RaycastHit{};
            raycastHit.point = activeRay.GetPoint(heatBeamDistance);
            raycastHit.distance = heatBeamDistance;
        }
        co_await Engine::NextPhysicsStep{};
    }
    // Every way out of the loop passes through here, so the beams, the sound and the manager's
    // hooks are wound down alike on release and on pause.
    HeatVisionStopped();
    if (KestamirGameManager* manager = kestamirGameManager.Get()) manager->HooksStopHeatVision();
    // Zeroed so that Damage() reads 0 until the next press sets a strength.
    Amplitude = 0.0f;
    heatVisionProcess = {};
}

void HeatVision::OnTeardown() {
    triggerAUpdated.Reset();
    triggerBUpdated.Reset();
    touchpadUpdated.Reset();
    triggerA = nullptr;
    triggerB = nullptr;
    touchpadA = nullptr;
}

}  // namespace Kestamir
