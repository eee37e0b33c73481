#pragma once
// Fires the event lists set for the headset this build runs on, once from its hooks (at creation with
// onAwake, else before its first frame with onStart), and whenever the scene calls ActivatePlatform.
#include <vector>

#include "common/PlatformActivation.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "framework/app/ApplicationManager.h"
#include "framework/game/GameManager.h"

namespace Common {

class PlatformActivator : public Engine::Component {
public:
    PlatformActivator() = default;
    PlatformActivator(const PlatformActivator& other)
        : Engine::Component(other),
          onAwake(other.onAwake),
          onStart(other.onStart),
          gameManager(other.gameManager),
          platformActivationEvents(other.platformActivationEvents) {}

    bool onAwake = false;
    bool onStart = false;
    Engine::Handle<QuorvexVR::Application::Game::GameManager> gameManager;
    std::vector<PlatformActivation> platformActivationEvents;
    QuorvexVR::Application::TargetHeadset currentPlatform = QuorvexVR::Application::TargetHeadset::GoogleCardboard;
    Engine::Handle<QuorvexVR::Application::ApplicationManager> applicationManager;

    void OnCreate() override;
    void OnBegin() override;
    void ActivatePlatform();
};

}  // namespace Common
