#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Halvek {

// Fires the wall cannons of its objects once, on the first frame after it is switched on, and
// switches itself off.
class CannonManualFire : public Engine::Component {
public:
    std::vector<Engine::Ref<Engine::GameObject>> cannon;

    void OnActivate() override;
    void Tick() override;

private:
    bool due = false;
};

}  // namespace Halvek
