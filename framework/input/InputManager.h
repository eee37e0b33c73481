#pragma once
// The application object's input manager. Its start-up creates the controller provider, which owns
// the catalogue of controls; game code asks for a control by its type and subscribes to its events.
#include <memory>
#include <type_traits>

#include "engine/math/Math.h"
#include "framework/app/BaseManager.h"
#include "framework/app/TargetHeadset.h"
#include "framework/input/Providers/MobileMovementType.h"
#include "framework/input/Providers/Provider.h"
#include "framework/input/ReticleSystem/Hand.h"

namespace QuorvexVR::Application::Input {

class InputManager : public BaseManager {
public:
    InputManager();
    ~InputManager() override;

    void OnAwake(ApplicationManager& applicationManager) override;

    // The control registered under control type T; null before start-up. A type that is not
    // registered throws std::out_of_range.
    template <class T>
    T* GetInput() const {
        static_assert(std::is_base_of_v<InputType, T>, "not a control type");
        return provider ? &provider->GetInput<T>() : nullptr;
    }

    // Before start-up these report the provider's starting values.
    ReticleSystem::Hand PreferredHand() const;
    bool ShouldUseMobileOffset() const;
    TargetHeadset Headset() const;
    Engine::Vector3 MobileOffset() const;
    void SetMobileOffset(const Engine::Vector3& value);
    Providers::MobileMovementType MobileMovement() const;
    void SetMobileMovement(Providers::MobileMovementType value);
    bool IsHandSupported(ReticleSystem::Hand hand) const;
    void ShowQuitUI();

    Providers::Provider* GetProvider() const { return provider.get(); }

private:
    std::unique_ptr<Providers::Provider> provider;
};

}  // namespace QuorvexVR::Application::Input
