#pragma once
// The steps of the console's start sequence, bound to its animation events and buttons: the start
// screen and information layer, the teleport plane, arc and instructions, the lights and the side
// screens.
#include <string_view>
#include <vector>

#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "framework/input/Teleport/Teleport.h"

namespace Varnhold {

class UIStartOrvicon : public Engine::Component {
public:
    Engine::Handle<Engine::GameObject> orviconStartScreen;
    Engine::Handle<Engine::GameObject> ARLayer;
    Engine::Handle<Engine::GameObject> teleportPlane;
    Engine::Handle<Engine::GameObject> teleportInstructions;
    Engine::Handle<Engine::Animation> lights;
    // All children of one parent object; at least one.
    std::vector<Engine::Handle<Engine::Animator>> sideScreens;
    Engine::Handle<Engine::Animator> teleportInstructionsVive;
    Engine::Handle<Engine::Animator> teleportInstructionsOculus;
    Engine::Handle<QuorvexVR::Application::Input::Teleport::Teleport> teleportScript;

    void ShowStartScreen();
    void EnableTeleport() { SetTeleport(true); }
    void DisableTeleport() { SetTeleport(false); }
    void TurnLightsOn();
    void HideAR();
    void TurnOffSideScreens() { SetSideScreens(false); }
    void TurnOnSideScreens() { SetSideScreens(true); }

    // Animation events reach the steps by name.
    bool CallNamed(std::string_view name) override;

private:
    void SetTeleport(bool value);
    void SetSideScreens(bool value);
};

}  // namespace Varnhold
