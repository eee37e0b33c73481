/*
 * Runs the boost as a loop of timed routines on one gauge. OnCreate starts the first fill; a
 * touchpad input reaches Boost, which applies the car's speed modifier and starts the drain; the
 * drain's end fires gaugeEmptyEvent, whose subscriber RestoreSpeedBoostGauge undoes the modifier
 * and starts the next fill. Boosting and replenishing are the shared flags that keep a new boost
 * out until a fill has ended. Time comes from the root object's timeline and the pause state from
 * the game manager.
 */
#include "episodes/corvane/car/speedboost/CarSpeedModifierBoostGauge.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/timecontrol/Timeline.h"
#include "engine/ui/Image.h"
#include "episodes/corvane/CorvaneGameManager.h"
#include "episodes/corvane/car/speedboost/CarSpeedModifierProperties.h"
#include "framework/app/ApplicationManager.h"
#include "framework/input/ControllerInputs/TouchpadA.h"
#include "framework/input/InputManager.h"
#include "framework/input/Providers/TouchpadInput.h"

namespace Corvane::Car::SpeedBoost {

namespace Input = QuorvexVR::Application::Input;

void CarSpeedModifierBoostGauge::OnCreate() {
    gaugeEmptySubscription = gaugeEmptyEvent.Subscribe(Engine::Delegate<>::Bind<&CarSpeedModifierBoostGauge::RestoreSpeedBoostGauge>(this));
    auto* manager = GetWorld().FindObjectOfType<CorvaneGameManager>();
    corvaneGameManager = Engine::Handle<CorvaneGameManager>(manager);
    Car::CarUserControl* player = manager ? manager->CarUserControl.Get() : nullptr;
    playerCarSpeedModifierProperties =
        Engine::Handle<CarSpeedModifierProperties>(player ? player->GetComponent<CarSpeedModifierProperties>() : nullptr);
    gaugeImage = Engine::Handle<Engine::Image>(GetComponent<Engine::Image>());
    timeline = Engine::Handle<Engine::Timeline>(GetGameObject().Root().GetComponent<Engine::Timeline>());
    if (manager) pauseSubscription = manager->GamePaused.Subscribe(Engine::Delegate<bool>::Bind<&CarSpeedModifierBoostGauge::OnGamePaused>(this));
    // Without the player car's properties no fill is started, and Boost and RestoreSpeedBoostGauge
    // return early too.
    if (!playerCarSpeedModifierProperties.Get()) {
        Engine::Log::ErrorFormat("CarSpeedModifierBoostGauge on '{0}' finds no player car with speed properties.", Name());
        return;
    }
    SetSpeedBoostEnumerator(GaugeEnumerator(0, 1, playerCarSpeedModifierProperties->SecondsCoolDown(), false));
}

void CarSpeedModifierBoostGauge::OnBegin() {
    auto* application = QuorvexVR::Application::Game::GameManager::ApplicationManager();
    auto* input = application ? application->InputManager() : nullptr;
    Input::Providers::TouchpadInput* touchpad = input ? input->GetInput<Input::ControllerInputs::TouchpadA>() : nullptr;
    touchpadA = touchpad;
    if (!touchpad) return;
    using Swipe = Engine::Delegate<InputType&, Input::TouchSwipeArgs&>;
    using Press = Engine::Delegate<InputType&, Input::PressArgs&>;
    // ApplySpeedBoost is overloaded, so these typed pointers pick the version that each Bind gets
    // as its template argument.
    constexpr void (CarSpeedModifierBoostGauge::*onSwipe)(InputType&, Input::TouchSwipeArgs&) =
        &CarSpeedModifierBoostGauge::ApplySpeedBoost;
    constexpr void (CarSpeedModifierBoostGauge::*onPress)(InputType&, Input::PressArgs&) =
        &CarSpeedModifierBoostGauge::ApplySpeedBoost;
    // input cannot be null here, because touchpad could only come from it.
    if (input->ShouldUseMobileOffset()) touchpadSubscription = touchpad->TouchSwipedDown.Subscribe(Swipe::Bind<onSwipe>(this));
    else touchpadSubscription = touchpad->PressStarted.Subscribe(Press::Bind<onPress>(this));
}

void CarSpeedModifierBoostGauge::OnTeardown() {
    // touchpadA is set only when OnBegin went on to subscribe, so it tells whether there is a
    // touchpad subscription to drop.
    if (touchpadA) touchpadSubscription.Reset();
    touchpadA = nullptr;
}

float CarSpeedModifierBoostGauge::Fill() const {
    const Engine::Image* image = gaugeImage.Get();
    return image ? image->FillAmount() : 0.0f;
}

bool CarSpeedModifierBoostGauge::GamePaused() const {
    const CorvaneGameManager* manager = corvaneGameManager.Get();
    return manager && manager->IsPaused();
}

// Falls back to the engine's own frame time when the root object has no Timeline.
float CarSpeedModifierBoostGauge::DeltaTime() const {
    const Engine::Timeline* t = timeline.Get();
    return static_cast<float>(t ? t->DeltaTime() : Engine::Time::DeltaTime());
}

void CarSpeedModifierBoostGauge::ApplySpeedBoost(InputType&, Input::PressArgs&) { Boost(); }

void CarSpeedModifierBoostGauge::ApplySpeedBoost(InputType&, Input::TouchSwipeArgs&) { Boost(); }

void CarSpeedModifierBoostGauge::Boost() {
    CarSpeedModifierProperties* properties = playerCarSpeedModifierProperties.Get();
    if (Boosting || replenishing || GamePaused() || !properties) return;
    properties->ApplyCarSpeedModifier();
    SetSpeedBoostEnumerator(GaugeEnumerator(1, 0, properties->SecondsCoolDown(), true));
    Boosting = true;
    if (CorvaneGameManager* manager = corvaneGameManager.Get()) manager->HooksBoost();
    strivaneBoostEvent.Invoke();
}

void CarSpeedModifierBoostGauge::RestoreSpeedBoostGauge() {
    CarSpeedModifierProperties* properties = playerCarSpeedModifierProperties.Get();
    if (Boosting || !properties) return;
    if (GamePaused()) {
        // This return comes before RestoreCarSpeedModifier, so the speed modifier stays on through
        // the pause as well; OnGamePaused calls this method again on resume.
        refillAfterPause = true;
        return;
    }
    refillAfterPause = false;
    properties->RestoreCarSpeedModifier();
    SetSpeedBoostEnumerator(GaugeEnumerator(0, 1, properties->SecondsCoolDown(), false));
}

void CarSpeedModifierBoostGauge::OnGamePaused(bool paused) {
    if (!paused && refillAfterPause) RestoreSpeedBoostGauge();
}

void CarSpeedModifierBoostGauge::SetSpeedBoostEnumerator(Engine::Routine routine) {
    speedboostEnumerator = StartRoutine(std::move(routine));
}

// Moves the fill from a to b, one step per frame. With 4 seconds and frames of 0.5, t grows by
// 0.125, so after two frames a drain from 1 to 0 shows 0.75. At 4.0 elapsed the end test is still
// false, so the routine finishes on the ninth frame, at 4.5.
Engine::Routine CarSpeedModifierBoostGauge::GaugeEnumerator(int a, int b, int seconds, bool cooldown) {
    float elapsed = 0.0f;
    float t = 0.0f;
    for (;;) {
        const float dt = DeltaTime();
        elapsed += dt;
        // A gauge of no length is full (or empty) at once.
        t = seconds > 0 ? t + dt / static_cast<float>(seconds) : 1.0f;
        const float fill = Engine::Mathf::Lerp(static_cast<float>(a), static_cast<float>(b), t);
        if (Engine::Image* image = gaugeImage.Get()) image->SetFillAmount(fill);
        if (Engine::Image* icon = UIIcon.Get()) icon->SetFillAmount(fill);
        replenishing = a < b;
        if (elapsed > static_cast<float>(seconds)) {
            // Boosting must be cleared before gaugeEmptyEvent, or RestoreSpeedBoostGauge would
            // return at its first check and no refill would start.
            Boosting = false;
            if (cooldown) {
                gaugeEmptyEvent.Invoke();
            } else {
                // Cleared before boostReadyEvent, so a listener that boosts at once is not turned
                // away by this flag.
                replenishing = false;
                boostReadyEvent.Invoke();
            }
            co_await Engine::EndOfFrame{};
            co_return;
        }
        co_await Engine::EndOfFrame{};
    }
}

}  // namespace Corvane::Car::SpeedBoost
