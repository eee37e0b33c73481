/*
 * Turns controller input into a choice between machine gun and cannon, and into firing. OnCreate
 * subscribes either one touchpad or a touchpad and two triggers. Firing presses go to
 * FirePhysicalProjectile, which records inputDown and starts the StartFiringWeapon coroutine;
 * switching goes through ToggleWeapon, which flips localToggle (false for the machine gun, true
 * for the cannon). The coroutine tests both flags and the pause again after each physics step, so
 * the handlers steer it by changing them. A component looks up just the weapon its weaponSystem
 * names; the other handle stays empty and the code for it is skipped by null checks.
 */
#include "episodes/corvane/car/input/CorvaneWeaponToggle.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/timecontrol/Timeline.h"
#include "episodes/corvane/CorvaneGameManager.h"
#include "episodes/corvane/car/input/CorvaneGazeHandler.h"
#include "framework/app/ApplicationManager.h"
#include "framework/blocks/PhysicalProjectileEmitter.h"
#include "framework/blocks/RayBasedProjectile.h"
#include "framework/game/GameManager.h"
#include "framework/input/ControllerInputs/TouchpadA.h"
#include "framework/input/ControllerInputs/TouchpadB.h"
#include "framework/input/ControllerInputs/TriggerA.h"
#include "framework/input/ControllerInputs/TriggerB.h"
#include "framework/input/InputManager.h"
#include "framework/input/Providers/PressedInput.h"
#include "framework/input/Providers/TouchpadInput.h"

namespace Corvane::Car::Input {

namespace Controls = QuorvexVR::Application::Input::ControllerInputs;
using Hand = QuorvexVR::Application::Input::ReticleSystem::Hand;
using Press = Engine::Delegate<CorvaneWeaponToggle::InputType&, CorvaneWeaponToggle::PressArgs&>;
using Swipe = Engine::Delegate<CorvaneWeaponToggle::InputType&, CorvaneWeaponToggle::TouchSwipeArgs&>;

namespace {

// An unset reference and an object without a renderer both give null, which ToggleWeapon skips.
Engine::MeshRenderer* RendererOf(const Engine::Ref<Engine::GameObject>& object) {
    const Engine::GameObject* o = object.Get();
    return o ? o->GetComponent<Engine::MeshRenderer>() : nullptr;
}

}  // namespace

void CorvaneWeaponToggle::OnCreate() {
    corvaneGameManager = Engine::Handle<CorvaneGameManager>(GetWorld().FindObjectOfType<CorvaneGameManager>(true));
    if (weaponSystem == WeaponSystem::GazeHandler)
        corvaneGazeHandler = Engine::Handle<CorvaneGazeHandler>(GetComponent<CorvaneGazeHandler>());
    else
        physicalProjectileEmitter = Engine::Handle<QuorvexVR::Application::Game::PhysicalProjectileEmitter>(
            GetComponent<QuorvexVR::Application::Game::PhysicalProjectileEmitter>());
    timeline = Engine::Handle<Engine::Timeline>(GetGameObject().Root().GetComponent<Engine::Timeline>());
    machineGunReticleMeshRenderer = Engine::Handle<Engine::MeshRenderer>(RendererOf(machineGunReticleObject));
    cannonReticleMeshRenderer = Engine::Handle<Engine::MeshRenderer>(RendererOf(cannonReticleObject));

    auto* application = QuorvexVR::Application::Game::GameManager::ApplicationManager();
    auto* input = application ? application->InputManager() : nullptr;
    // Without an input manager nothing is subscribed, so the component reacts to no controls.
    if (!input) return;
    if (input->ShouldUseMobileOffset()) {
        // The one controller's touchpad: TouchpadA only reports for a right hand.
        touchpadA = input->PreferredHand() == Hand::Left
                        ? static_cast<QuorvexVR::Application::Input::Providers::TouchpadInput*>(input->GetInput<Controls::TouchpadB>())
                        : input->GetInput<Controls::TouchpadA>();
        if (!touchpadA) return;
        // Both swipe directions do the same, as there are just two weapons to switch between; the
        // press of the same pad is left for firing.
        swipeLeftSubscription = touchpadA->TouchSwipedLeft.Subscribe(
            Swipe::Bind<static_cast<void (CorvaneWeaponToggle::*)(InputType&, TouchSwipeArgs&)>(&CorvaneWeaponToggle::ToggleWeapons)>(this));
        swipeRightSubscription = touchpadA->TouchSwipedRight.Subscribe(
            Swipe::Bind<static_cast<void (CorvaneWeaponToggle::*)(InputType&, TouchSwipeArgs&)>(&CorvaneWeaponToggle::ToggleWeapons)>(this));
        touchpadAPressSubscription =
            touchpadA->PressedUpdated.Subscribe(Press::Bind<&CorvaneWeaponToggle::FirePhysicalProjectile>(this));
        return;
    }
    touchpadB = input->GetInput<Controls::TouchpadB>();
    triggerA = input->GetInput<Controls::TriggerA>();
    triggerB = input->GetInput<Controls::TriggerB>();
    // Here the triggers fire, so the touchpad's press is free to switch weapons. A control that is
    // not there is left out without affecting the others.
    if (touchpadB)
        touchpadBPressSubscription = touchpadB->PressedUpdated.Subscribe(
            Press::Bind<static_cast<void (CorvaneWeaponToggle::*)(InputType&, PressArgs&)>(&CorvaneWeaponToggle::ToggleWeapons)>(this));
    if (triggerA) triggerASubscription = triggerA->PressedUpdated.Subscribe(Press::Bind<&CorvaneWeaponToggle::FirePhysicalProjectile>(this));
    if (triggerB) triggerBSubscription = triggerB->PressedUpdated.Subscribe(Press::Bind<&CorvaneWeaponToggle::FirePhysicalProjectile>(this));
}

void CorvaneWeaponToggle::OnTeardown() {
    // The handlers are bound to this object, so the subscriptions must end before it goes away.
    for (Engine::Subscription* s : {&swipeLeftSubscription, &swipeRightSubscription, &touchpadAPressSubscription,
                                    &touchpadBPressSubscription, &triggerASubscription, &triggerBSubscription})
        s->Reset();
    touchpadA = touchpadB = nullptr;
    triggerA = triggerB = nullptr;
}

void CorvaneWeaponToggle::SetStartFiringWeaponEnumerator(Engine::Routine routine) {
    // Stops the routine the handle still holds, if there is one. A routine in the machine-gun loop
    // has let go of the handle and ends by its own conditions instead.
    startFiringWeaponEnumerator.Stop();
    startFiringWeaponEnumerator = StartRoutine(std::move(routine));
}

void CorvaneWeaponToggle::StopFiringWeapon() {
    startFiringWeaponEnumerator.Stop();
    startFiringWeaponEnumerator = {};
}

bool CorvaneWeaponToggle::GamePaused() const {
    const CorvaneGameManager* manager = corvaneGameManager.Get();
    // Without a manager the game counts as running.
    return manager && manager->IsPaused();
}

float CorvaneWeaponToggle::TimelineTime() const {
    const Engine::Timeline* clock = timeline.Get();
    return clock ? static_cast<float>(clock->Time()) : 0.0f;
}

void CorvaneWeaponToggle::ToggleWeapon() {
    // The counter holds the updates seen so far in the current press or swipe, so just the first
    // one switches: pressed, pressed, released find it at 0, 1 and 2 and leave it at 1, 2 and 0.
    // The callers go on counting while input is disabled or the game is paused, so a press held
    // through that time does not switch afterwards.
    if (DisableInput || GamePaused() || counter != 0) return;
    localToggle = !localToggle;
    // With the trigger held, the new routine carries on firing with the other weapon; with it up,
    // both of its loops are skipped.
    SetStartFiringWeaponEnumerator(StartFiringWeapon());
    if (Engine::MeshRenderer* reticle = machineGunReticleMeshRenderer.Get()) reticle->SetEnabled(!localToggle);
    if (Engine::MeshRenderer* reticle = cannonReticleMeshRenderer.Get()) reticle->SetEnabled(localToggle);
    if (Engine::GameObject* ring = cannonReticleReloadObject.Get()) ring->SetActive(localToggle);
}

void CorvaneWeaponToggle::ToggleWeapons(InputType&, PressArgs& args) {
    ToggleWeapon();
    counter = args.IsPressed ? counter + 1 : 0;
}

void CorvaneWeaponToggle::ToggleWeapons(InputType&, TouchSwipeArgs& args) {
    ToggleWeapon();
    counter = args.IsTouched() ? counter + 1 : 0;
}

void CorvaneWeaponToggle::FirePhysicalProjectile(InputType&, PressArgs& args) {
    // A release of a trigger held down before the input was held back still counts: dropped, it
    // would leave the weapon firing after the pause with no finger on the trigger.
    if (DisableInput && (args.IsPressed || !inputDown)) return;
    if (args.IsPressed) {
        // Set before the routine starts, because both of its loops test it.
        inputDown = true;
        SetStartFiringWeaponEnumerator(StartFiringWeapon());
        return;
    }
    // Clearing the flag ends a machine-gun routine at its next step, when the handle no longer
    // holds it; StopFiringWeapon reaches just a routine that is still held.
    inputDown = false;
    StopFiringWeapon();
    StopWeapons();
}

// What letting go of the trigger stops: the machine gun, with its hook, and the cannon.
void CorvaneWeaponToggle::StopWeapons() {
    if (CorvaneGazeHandler* gun = corvaneGazeHandler.Get()) {
        gun->FireToggle = true;
        // StopFiring clears IsFiring, so a repeated release does not report the stop to the
        // manager again.
        if (gun->IsFiring()) {
            gun->StopFiring();
            if (CorvaneGameManager* manager = corvaneGameManager.Get()) manager->HooksStopFiringMachineGun();
        }
    }
    HoldCannon();
}

// The cannon loop calls this on each step, and the IsFiring check keeps the gun's stop event from
// being sent each time. Unlike StopWeapons, it leaves the manager's hook alone.
void CorvaneWeaponToggle::StopMachineGun() {
    CorvaneGazeHandler* gun = corvaneGazeHandler.Get();
    if (!gun) return;
    gun->FireToggle = true;
    if (gun->IsFiring()) gun->StopFiring();
}

// Locks the emitter out of continuous fire; a cannon that had fired reports its stop.
void CorvaneWeaponToggle::HoldCannon() {
    auto* emitter = physicalProjectileEmitter.Get();
    if (!emitter) return;
    emitter->LockContinuousFire = true;
    emitter->StopContinuousFiring();
    // The flag is set by a cannon shot and cleared below, so however often the machine-gun loop
    // calls this, one spell of cannon fire reports one stop.
    if (!isCannonReloading) return;
    if (CorvaneGameManager* manager = corvaneGameManager.Get()) manager->HooksStopFiringCannon();
    isCannonReloading = false;
}

// Runs the machine-gun loop and then the cannon loop, each while the trigger is held, its mode is
// chosen and the game is not paused. A switch from gun to cannon under a held trigger falls
// through from the first loop to the second; a switch back ends the routine, and the one
// ToggleWeapon starts takes over.
Engine::Routine CorvaneWeaponToggle::StartFiringWeapon() {
    while (inputDown && !localToggle && !GamePaused()) {
        CorvaneGazeHandler* gun = corvaneGazeHandler.Get();
        if (gun && TimelineTime() > machineNextFire) {
            auto* left = gun->RayBasedProjectileLeft.Get();
            // The next firing time is kept in the component, so letting go and pressing again does
            // not shorten the wait. With a FireRate of 0.1, a shot at 2.0 allows the next on the
            // first step after 2.1. The left barrel sets the pace for both.
            if (left) machineNextFire = TimelineTime() + left->FireRate;
            // Must come before StartFiring, which returns at once while FireToggle is set.
            gun->FireToggle = false;
            gun->StartFiring();
            if (CorvaneGameManager* manager = corvaneGameManager.Get())
                manager->HooksStartFiringMachineGun(left ? left->FireRate : 0.0f);
        }
        HoldCannon();
        // Forgotten, not stopped: the routine ends by itself once the trigger or the mode changes.
        startFiringWeaponEnumerator = {};
        co_await Engine::NextPhysicsStep{};
    }
    while (inputDown && localToggle && !GamePaused()) {
        StopMachineGun();
        auto* emitter = physicalProjectileEmitter.Get();
        if (emitter && TimelineTime() > cannonNextFire) {
            cannonNextFire = TimelineTime() + emitter->FireRate;
            // HoldCannon leaves this lock set, so it is taken off before the emitter is told to
            // fire.
            emitter->LockContinuousFire = false;
            emitter->ContinuousFiringNoCoolDown();
            if (CorvaneGameManager* manager = corvaneGameManager.Get()) manager->HooksStartFiringCannon(emitter->FireRate);
            isCannonReloading = true;
        }
        co_await Engine::NextPhysicsStep{};
    }
    // Under the pause menu the weapons stop as at a release, so the gun's hit ray scores nothing
    // while the game stands still; the trigger still counts as held.
    if (inputDown && GamePaused()) StopWeapons();
    startFiringWeaponEnumerator = {};
}

}  // namespace Corvane::Car::Input
