#pragma once
// The controller provider: the one connection to the controller SDK and the fixed catalogue of
// twenty controls. Made by the input manager at start-up, it lives for the run. Each frame it reads
// the controller state once, updates the arm model, then every active control in registration order
// (the statuses first); each physics step only the pose controls again. A frame allocates nothing and
// looks nothing up: the update lists are arrays built once.
//
// At the application object's teardown the provider lets go of the SDK's events and of its lists;
// controls that game code kept stay valid objects but are never updated again.
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Subscription.h"
#include "engine/core/TypeName.h"
#include "engine/input/ControllerState.h"
#include "engine/math/Math.h"
#include "framework/app/TargetHeadset.h"
#include "framework/input/InputType.h"
#include "framework/input/Providers/MobileMovementType.h"
#include "framework/input/ReticleSystem/Hand.h"

namespace Engine {
class ControllerProvider;
class HeadTracker;
class InputSystem;
}  // namespace Engine

namespace QuorvexVR::Application {
class ApplicationManager;
}

namespace QuorvexVR::Application::Input::Providers {

class ArmModel;
class InputTransform;

class Provider final {
public:
    explicit Provider(ApplicationManager& applicationManager);
    Provider(const Provider&) = delete;
    Provider& operator=(const Provider&) = delete;
    ~Provider();

    // The SDK's provider object and the controller state it refills every frame.
    std::unique_ptr<Engine::ControllerProvider> ControllerProvider;
    Engine::ControllerState ControllerState;

    ReticleSystem::Hand PreferredHand() const { return preferredHand; }
    // Also narrows the supported hands to this one.
    void PreferredHandSetter(ReticleSystem::Hand value);
    bool IsHandSupported(ReticleSystem::Hand hand) const;

    TargetHeadset Headset() const { return headset; }
    bool ShouldUseMobileOffset() const { return shouldUseMobileOffset; }
    // A build for a two-controller headset sets it false; the episodes choose their input layouts
    // by it when their level starts.
    void SetShouldUseMobileOffset(bool value) { shouldUseMobileOffset = value; }
    const Engine::Vector3& MobileOffset() const { return mobileOffset; }
    void SetMobileOffset(const Engine::Vector3& value) { mobileOffset = value; }
    MobileMovementType MobileMovement() const { return mobileMovement; }
    // A new value rebuilds the arm model; one outside MobileMovementType throws std::out_of_range and
    // changes nothing.
    void SetMobileMovement(MobileMovementType value);
    void UpdateMovementType();
    // Asks the headset's own quit interface to show (headsets that have one).
    void ShowQuitUI();
    // The family named by the simulated platform; an unknown name is logged and reads as
    // GoogleDaydream.
    static TargetHeadset HeadsetNamed(const std::string& name);

    ArmModel* GetArmModel() const { return armModel.get(); }
    Engine::HeadTracker& HeadTracker() const { return *headTracker; }

    // The control registered under T. Throws std::out_of_range for a type that is not registered
    // (not a control type, or after teardown).
    template <class T>
    T& GetInput() const {
        static_assert(std::is_base_of_v<InputType, T>, "not a control type");
        for (const auto& [type, control] : input)
            if (type == std::type_index(typeid(T))) return static_cast<T&>(*control);
        throw std::out_of_range("No input is registered for " + Engine::TypeName(typeid(T)));
    }
    // Registration order; empty after teardown.
    std::size_t InputCount() const { return input.size(); }

    void OnUpdate();
    void OnFixedUpdate();
    void ApplicationManagerOnApplicationPause(bool paused);
    void ApplicationManagerOnDestroy();

private:
    template <class T>
    void Register();
    void AdditionalSetup();

    std::unique_ptr<ArmModel> armModel;
    std::vector<std::pair<std::type_index, InputType*>> input;
    std::vector<InputType*> updateInputs;
    std::vector<InputTransform*> fixedUpdateInputs;
    ApplicationManager* applicationManager;
    ReticleSystem::Hand preferredHand = ReticleSystem::Hand::Right;
    int supportedHands = 6;
    MobileMovementType mobileMovement = MobileMovementType::Default;
    TargetHeadset headset = TargetHeadset::GoogleCardboard;
    bool shouldUseMobileOffset = false;
    Engine::Vector3 mobileOffset{0.0f, 0.0f, 0.0f};

    // The controls themselves, kept past teardown for the references game code holds.
    std::vector<std::unique_ptr<InputType>> controls;
    Engine::InputSystem* inputSystem;
    Engine::HeadTracker* headTracker;
    Engine::Subscription applicationPause;
    // DoOnDestroy, OnUpdate and OnFixedUpdate of the application object.
    std::vector<Engine::Subscription> frameSubscriptions;
};

}  // namespace QuorvexVR::Application::Input::Providers
