#pragma once
// The player's boost gauge on the HUD: it fills, lets the player boost with the touchpad (a click, or a
// downward swipe on a single three-degree-of-freedom controller), drains while the boost lasts and
// refills, easing the car's top speed back. Fill and drain each take the player car's
// secondsCoolDown of the gauge's timeline.
//
//   refilling (replenishing) -> ready -> boosting (Boosting) -> refilling ...
//
// A boost is taken only when ready and while the game is not paused. A drain that ends while the game
// is paused cannot refill then; the refill waits for the resume instead of never coming.
#include "engine/core/BindableEvent.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Subscription.h"
#include "framework/input/InputType.h"
#include "framework/input/PressArgs.h"
#include "framework/input/TouchSwipeArgs.h"

namespace Engine {
class Image;
class Timeline;
}  // namespace Engine

namespace QuorvexVR::Application::Input::Providers {
class TouchpadInput;
}

namespace Corvane {
class CorvaneGameManager;
}

namespace Corvane::Car::SpeedBoost {

class CarSpeedModifierProperties;

class CarSpeedModifierBoostGauge : public Engine::Component {
public:
    using InputType = QuorvexVR::Application::Input::InputType;

    CarSpeedModifierBoostGauge() = default;

    bool Boosting = false;
    // Mirrors the gauge's fill, when set.
    Engine::Ref<Engine::Image> UIIcon;
    Engine::BindableEvent<> gaugeEmptyEvent;
    Engine::BindableEvent<> strivaneBoostEvent;
    Engine::BindableEvent<> boostReadyEvent;

    bool Replenishing() const { return replenishing; }
    float Fill() const;

    void OnCreate() override;
    void OnBegin() override;
    void OnTeardown() override;

    void ApplySpeedBoost(InputType& sender, QuorvexVR::Application::Input::PressArgs& args);
    void ApplySpeedBoost(InputType& sender, QuorvexVR::Application::Input::TouchSwipeArgs& args);
    void RestoreSpeedBoostGauge();
    Engine::Routine GaugeEnumerator(int a, int b, int seconds, bool cooldown);
    void SetSpeedBoostEnumerator(Engine::Routine routine);

private:
    void Boost();
    bool GamePaused() const;
    void OnGamePaused(bool paused);
    float DeltaTime() const;

    Engine::RunState<Engine::Handle<CorvaneGameManager>> corvaneGameManager;
    Engine::RunState<Engine::Handle<CarSpeedModifierProperties>> playerCarSpeedModifierProperties;
    Engine::RunState<Engine::Handle<Engine::Image>> gaugeImage;
    Engine::RunState<Engine::Handle<Engine::Timeline>> timeline;
    Engine::RunState<bool> replenishing;
    // A drain ended during a pause and its refill waits for the resume.
    Engine::RunState<bool> refillAfterPause;
    Engine::RoutineHandle speedboostEnumerator;
    Engine::RunState<QuorvexVR::Application::Input::Providers::TouchpadInput*> touchpadA{nullptr};
    Engine::Subscription touchpadSubscription;
    Engine::Subscription gaugeEmptySubscription;
    Engine::Subscription pauseSubscription;
};

}  // namespace Corvane::Car::SpeedBoost
