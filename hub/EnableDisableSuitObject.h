#pragma once
// One suit on show in the hub: the hero's save slot and the object that shows the unlocked suit
// (inactive until unlocked).
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "framework/save/SaveLocation.h"

namespace Varnhold {

struct EnableDisableSuitObject {
    QuorvexVR::Application::Game::Scoring::SaveLocation SaveLocation =
        QuorvexVR::Application::Game::Scoring::SaveLocation::Thalvor;
    Engine::Handle<Engine::GameObject> SuitOnState;

    void Unlock() const {
        if (Engine::GameObject* suit = SuitOnState.Get()) suit->SetActive(true);
    }
};

}  // namespace Varnhold
