#pragma once
// The teleport's landing marker: shows its good or its bad marker object, or neither.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "framework/input/Teleport/ReticleState.h"

namespace QuorvexVR::Application::Input::Teleport {

class Reticle : public Engine::Component {
public:
    // [0] the good marker, [1] the bad one.
    std::array<Engine::Handle<Engine::GameObject>, 2> reticleMarkers{};

    ReticleState State() const { return state; }
    void SetState(ReticleState value);

    void OnCreate() override { SetState(ReticleState::Invalid); }

private:
    ReticleState state = ReticleState::Total;
};

}  // namespace QuorvexVR::Application::Input::Teleport
