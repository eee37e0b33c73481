#pragma once
// Sets objects active while the proximity target is in range.
#include <vector>

#include "common/game/Proximity.h"

namespace Common::Game {

class ProximityActivator : public Proximity {
public:
    ProximityActivator() = default;

    std::vector<Engine::Handle<Engine::GameObject>> objectsToToggle;

    void ApplyToggle() override {
        for (const auto& object : objectsToToggle)
            if (Engine::GameObject* o = object.Get()) o->SetActive(toggle);
    }
    void OnCreate() override { Proximity::OnCreate(); }
};

}  // namespace Common::Game
