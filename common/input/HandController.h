#pragma once
// The base of every episode's hand object: follows the pose of the right or left hand once a level's
// game manager initialises it. On a headset without a controller for that hand it switches off the
// behaviours of its object and active children instead, and on deactivation switches back on
// exactly those it switched off (behaviours the scene had disabled stay disabled).
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Subscription.h"
#include "framework/app/ApplicationManager.h"
#include "framework/game/GameManager.h"
#include "framework/input/Providers/InputTransform.h"
#include "framework/input/Providers/TransformValues.h"
#include "framework/input/ReticleSystem/Hand.h"

namespace Common::Input {

class HandController : public Engine::Component {
public:
    using Hand = QuorvexVR::Application::Input::ReticleSystem::Hand;

    Hand activeHand = Hand::None;
    bool usePhysicsTick = false;

    bool Initialize(QuorvexVR::Application::Game::GameManager* inboundGameManager);
    bool Initialized() const { return applicationManager.Get() != nullptr; }
    // A pose source is held (and still raises to this controller).
    bool Subscribed() const { return poseSubscription.IsActive(); }
    Hand ActiveHand() const { return activeHand; }
    bool UsePhysicsTick() const { return usePhysicsTick; }
    QuorvexVR::Application::ApplicationManager* ApplicationManager() const { return applicationManager.Get(); }
    // The pose control subscribed to, none when not subscribed.
    QuorvexVR::Application::Input::Providers::InputTransform* ActiveInputTransform() const {
        return Subscribed() ? activeInputTransform : nullptr;
    }

    virtual bool EnableUnSupportedHand() const { return disabledBehaviours.has_value(); }
    virtual void SetEnableUnSupportedHand(bool value);

    void OnCreate() override {}
    void OnActivate() override;
    void OnDeactivate() override;
    void OnTeardown() override;
    virtual void OnControllerTransformUpdate(QuorvexVR::Application::Input::Providers::TransformValues& values);

    void AddHandTransformsUpdateEvent();
    void RemoveHandTransformsUpdateEvent();
    // Right and Left give their hand's pose control; None and Max throw std::invalid_argument, any
    // other value std::out_of_range.
    QuorvexVR::Application::Input::Providers::InputTransform* GetActiveTransformFromManager(Hand hand) const;

private:
    bool HandSupported() const;

    Engine::Handle<QuorvexVR::Application::ApplicationManager> applicationManager;
    QuorvexVR::Application::Input::Providers::InputTransform* activeInputTransform = nullptr;
    Engine::Subscription poseSubscription;
    std::optional<std::vector<Engine::Handle<Engine::Component>>> disabledBehaviours;
};

}  // namespace Common::Input
