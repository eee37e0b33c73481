#pragma once
// Enables behaviours while the proximity target is in range.
#include <vector>

#include "common/game/Proximity.h"

namespace Common::Game {

class ProximityEnabler : public Proximity {
public:
    ProximityEnabler() = default;

    std::vector<Engine::Handle<Engine::Component>> behavioursToToggle;

    void ApplyToggle() override {
        for (const auto& behaviour : behavioursToToggle)
            if (Engine::Component* b = behaviour.Get()) b->SetEnabled(toggle);
    }
    void OnCreate() override { Proximity::OnCreate(); }
};

}  // namespace Common::Game
