/*
 * Runs the closing shockwave when the player swipes up on the preferred touchpad. Activation
 * subscribes to the swipe only if the input manager asks for the mobile offset. The first swipe
 * starts a timed routine that fires the event, haptics, effect and falling rocks in turn, then
 * records the win and quits the game.
 */
#include "episodes/thalvor/prototype/OutroShockwave.h"

#include "common/game/VelmoraScore.h"
#include "engine/core/GameObject.h"
#include "episodes/thalvor/ThalvorGameManager.h"
#include "episodes/thalvor/prototype/PreferredTouchpad.h"
#include "episodes/thalvor/prototype/VolumeSwitches.h"
#include "framework/app/ApplicationManager.h"
#include "framework/input/InputManager.h"
#include "framework/input/TouchSwipeArgs.h"

namespace Thalvor::Prototype {

namespace {

void PulseHaptic(const Engine::Ref<Common::HapticFeedback>& haptic) {
    if (Common::HapticFeedback* h = haptic.Get()) h->ActivateHaptic();
}

}  // namespace

using QuorvexVR::Application::Input::InputType;
using QuorvexVR::Application::Input::TouchSwipeArgs;

void OutroShockwave::OnActivate() {
    auto* application = QuorvexVR::Application::Game::GameManager::ApplicationManager();
    auto* input = application ? application->InputManager() : nullptr;
    if (!input || !input->ShouldUseMobileOffset()) return;
    touchpadA = PreferredTouchpad(application);
    // An active subscription is kept, so activating again does not make one swipe call the handler
    // twice.
    if (touchpadA && !swipe.IsActive())
        swipe = touchpadA->TouchSwipedUp.Subscribe(
            Engine::Delegate<InputType&, TouchSwipeArgs&>::Bind<&OutroShockwave::OnTouchpadSwipe>(this));
}

void OutroShockwave::OnTouchpadSwipe(InputType&, TouchSwipeArgs&) { StartRoutine(ShockWave()); }

Engine::Routine OutroShockwave::ShockWave() {
    // Each swipe starts a routine, but the flag is raised before the first wait and not lowered
    // here, so later ones leave at once and points are added a single time.
    if (ButtonSwiped) co_return;
    ButtonSwiped = true;
    OutroShockwaveEvent.Invoke();
    co_await Engine::WaitForSeconds{1.0, timeline.Get()};
    SetActiveIfSet(tridentUI, false);
    PulseHaptic(shockwaveHapticA);
    PulseHaptic(shockwaveHapticB);
    ThalvorGameManager* manager = thalvorGameManager.Get();
    if (manager) manager->HooksTridentGroundSmash();
    SetActiveIfSet(shockwaveEffect, true);
    // Waits add up on the timeline: the effect shows at 1.0 s, the rocks at 1.2, 1.3 and 1.4 s,
    // the bottom rocks at 1.7 s, and the game ends at 7.7 s.
    co_await Engine::WaitForSeconds{0.2, timeline.Get()};
    SetActiveIfSet(fallingRocks1, true);
    co_await Engine::WaitForSeconds{0.1, timeline.Get()};
    SetActiveIfSet(fallingRocks2, true);
    co_await Engine::WaitForSeconds{0.1, timeline.Get()};
    SetActiveIfSet(fallingRocks3, true);
    co_await Engine::WaitForSeconds{0.3, timeline.Get()};
    SetActiveIfSet(fallingRocksBottom, true);
    co_await Engine::WaitForSeconds{6.0, timeline.Get()};
    // The manager is fetched again because the pointer taken before the waits may be stale by now.
    // The win and points are written before GameQuit is called.
    if ((manager = thalvorGameManager.Get())) {
        manager->GetScore<Common::Game::VelmoraScore>().Win = true;
        manager->CurrentPointsForShockwave += manager->PointsForShockwave;
        manager->GameQuit();
    }
}

}  // namespace Thalvor::Prototype
