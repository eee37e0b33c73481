#pragma once
// One of the player car's two weapons on the controller: the machine gun (through its gaze handler)
// or the cannon (its shell emitter). Both toggles listen to the same controls, so they switch
// together and one fires while the other is held silent. A click switches (a sideways swipe with a
// single controller) and holding the trigger (the click with a single controller) fires.
//
// With a single controller the touchpad is the one in the player's preferred hand, so a left-handed
// player switches and fires as a right-handed one does. Under the pause menu the weapons stop, and a
// trigger let go of there stops them for good.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Subscription.h"
#include "framework/input/InputType.h"
#include "framework/input/PressArgs.h"
#include "framework/input/TouchSwipeArgs.h"

namespace Engine {
class GameObject;
class MeshRenderer;
class Timeline;
}  // namespace Engine
namespace QuorvexVR::Application::Game {
class PhysicalProjectileEmitter;
}
namespace QuorvexVR::Application::Input::Providers {
class PressedInput;
class TouchpadInput;
}  // namespace QuorvexVR::Application::Input::Providers
namespace Corvane {
class CorvaneGameManager;
}

namespace Corvane::Car::Input {

class CorvaneGazeHandler;

class CorvaneWeaponToggle : public Engine::Component {
public:
    enum class WeaponSystem { GazeHandler = 0, PhysicalProjectileEmitter = 1 };
    using InputType = QuorvexVR::Application::Input::InputType;
    using PressArgs = QuorvexVR::Application::Input::PressArgs;
    using TouchSwipeArgs = QuorvexVR::Application::Input::TouchSwipeArgs;

    CorvaneWeaponToggle() = default;

    // Set by the game manager: presses are ignored while true.
    bool DisableInput = false;
    Engine::Ref<Engine::GameObject> machineGunReticleObject, cannonReticleObject, cannonReticleReloadObject;
    WeaponSystem weaponSystem = WeaponSystem::GazeHandler;

    // False: machine-gun mode; true: cannon mode.
    bool LocalToggle() const { return localToggle; }
    bool InputDown() const { return inputDown; }
    bool IsCannonReloading() const { return isCannonReloading; }
    int Counter() const { return counter; }
    float CannonNextFire() const { return cannonNextFire; }
    float MachineNextFire() const { return machineNextFire; }
    CorvaneGazeHandler* GazeHandler() const { return corvaneGazeHandler.Get(); }
    QuorvexVR::Application::Game::PhysicalProjectileEmitter* Emitter() const { return physicalProjectileEmitter.Get(); }

    const Engine::RoutineHandle& StartFiringWeaponEnumerator() const { return startFiringWeaponEnumerator; }
    // Stops the routine held before, then starts this one.
    void SetStartFiringWeaponEnumerator(Engine::Routine routine);

    void ToggleWeapons(InputType& sender, PressArgs& args);
    void ToggleWeapons(InputType& sender, TouchSwipeArgs& args);
    void FirePhysicalProjectile(InputType& sender, PressArgs& args);

    void OnCreate() override;
    void OnTeardown() override;

private:
    void ToggleWeapon();
    bool GamePaused() const;
    float TimelineTime() const;
    Engine::Routine StartFiringWeapon();
    void StopFiringWeapon();
    void StopWeapons();
    void StopMachineGun();
    void HoldCannon();

    Engine::RunState<Engine::Handle<CorvaneGameManager>> corvaneGameManager;
    Engine::RunState<Engine::Handle<CorvaneGazeHandler>> corvaneGazeHandler;
    Engine::RunState<Engine::Handle<QuorvexVR::Application::Game::PhysicalProjectileEmitter>> physicalProjectileEmitter;
    Engine::RunState<int> counter{0};
    Engine::RunState<bool> localToggle;
    Engine::RunState<bool> inputDown;
    Engine::RunState<Engine::Handle<Engine::Timeline>> timeline;
    Engine::RunState<float> cannonNextFire{0.0f}, machineNextFire{0.0f};
    Engine::RunState<Engine::Handle<Engine::MeshRenderer>> machineGunReticleMeshRenderer, cannonReticleMeshRenderer;
    Engine::RoutineHandle startFiringWeaponEnumerator;
    Engine::RunState<bool> isCannonReloading;
    Engine::RunState<QuorvexVR::Application::Input::Providers::TouchpadInput*> touchpadB{nullptr}, touchpadA{nullptr};
    Engine::RunState<QuorvexVR::Application::Input::Providers::PressedInput*> triggerA{nullptr}, triggerB{nullptr};
    Engine::Subscription swipeLeftSubscription, swipeRightSubscription, touchpadAPressSubscription,
        touchpadBPressSubscription, triggerASubscription, triggerBSubscription;
};

}  // namespace Corvane::Car::Input
