/*
 * Forwards each query and setting to the controller provider, which OnAwake creates. Until then
 * the getters answer with fixed fallbacks and the setters do nothing, so callers need no start-up
 * test of their own.
 */
#include "framework/input/InputManager.h"

namespace QuorvexVR::Application::Input {

InputManager::InputManager() = default;
InputManager::~InputManager() = default;

void InputManager::OnAwake(ApplicationManager& applicationManager) {
    BaseManager::OnAwake(applicationManager);
    // Assigning again would destroy the earlier provider with its controls, so pointers from
    // GetInput would not survive a second call.
    provider = std::make_unique<Providers::Provider>(applicationManager);
}

ReticleSystem::Hand InputManager::PreferredHand() const {
    return provider ? provider->PreferredHand() : ReticleSystem::Hand::Right;
}

bool InputManager::ShouldUseMobileOffset() const { return provider && provider->ShouldUseMobileOffset(); }

TargetHeadset InputManager::Headset() const { return provider ? provider->Headset() : TargetHeadset::GoogleCardboard; }

Engine::Vector3 InputManager::MobileOffset() const { return provider ? provider->MobileOffset() : Engine::Vector3(0.0f); }

void InputManager::SetMobileOffset(const Engine::Vector3& value) {
    // A value set before start-up is dropped, not kept for the provider.
    if (provider) provider->SetMobileOffset(value);
}

Providers::MobileMovementType InputManager::MobileMovement() const {
    return provider ? provider->MobileMovement() : Providers::MobileMovementType::Default;
}

void InputManager::SetMobileMovement(Providers::MobileMovementType value) {
    if (provider) provider->SetMobileMovement(value);
}

bool InputManager::IsHandSupported(ReticleSystem::Hand hand) const {
    if (provider) return provider->IsHandSupported(hand);
    return hand == ReticleSystem::Hand::Right || hand == ReticleSystem::Hand::Left;
}

void InputManager::ShowQuitUI() {
    if (provider) provider->ShowQuitUI();
}

}  // namespace QuorvexVR::Application::Input
