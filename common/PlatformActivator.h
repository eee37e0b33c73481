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

    bool onAwake = false;
    bool onStart = false;
    Engine::Ref<QuorvexVR::Application::Game::GameManager> gameManager;
    std::vector<PlatformActivation> platformActivationEvents;
    Engine::RunState<QuorvexVR::Application::TargetHeadset> currentPlatform{QuorvexVR::Application::TargetHeadset::GoogleCardboard};
    Engine::RunState<Engine::Handle<QuorvexVR::Application::ApplicationManager>> applicationManager;

    void OnCreate() override;
    void OnBegin() override;
    void ActivatePlatform();
};

}  // namespace Common
