#pragma once
// Raises a scene-bound event list when the player swipes up on the touchpad of the preferred hand
// (read once per connection).
#include "engine/core/BindableEvent.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Subscription.h"
#include "framework/game/GameManager.h"
#include "framework/input/InputType.h"
#include "framework/input/Providers/TouchpadInput.h"
#include "framework/input/ReticleSystem/Hand.h"
#include "framework/input/TouchSwipeArgs.h"

namespace Common::Input {

class SwipeUpEvent : public Engine::Component {
public:
    using Hand = QuorvexVR::Application::Input::ReticleSystem::Hand;

    Engine::Handle<QuorvexVR::Application::Game::GameManager> gameManager;
    bool connectOnEnable = false;
    Engine::BindableEvent<> swipeUpEvent;

    // Nothing when connected already or without a game manager; a preferred hand other than right
    // or left throws std::out_of_range ("can't use : " and the hand).
    void Connect();
    void Disconnect();
    bool Activated() const { return activated; }
    Hand ActiveHand() const { return activeHand; }
    void OnTouchSwipedUp(QuorvexVR::Application::Input::InputType& sender,
                         QuorvexVR::Application::Input::TouchSwipeArgs& touchSwipeArgs);

    void OnActivate() override;
    void OnDeactivate() override;

private:
    bool activated = false;
    QuorvexVR::Application::Input::Providers::TouchpadInput* activeTouchpad = nullptr;
    Engine::Subscription swipeSubscription;
    Hand activeHand = Hand::None;
};

}  // namespace Common::Input
