#pragma once
// A floor a player can teleport onto: the rig moves to the hit's x and z, keeping its height. The
// first move of a run hides the instructions shown until then.
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "framework/input/Teleport/TeleportLocation.h"

namespace QuorvexVR::Application::Input::Teleport {

class TeleportArea : public TeleportLocation {
public:
    Engine::Handle<Engine::GameObject> teleportUIInstructions;

    void TeleportPlayer(const Engine::RaycastHit& hitInfoValue) override;
};

}  // namespace QuorvexVR::Application::Input::Teleport
