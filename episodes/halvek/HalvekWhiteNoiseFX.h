#pragma once
// Sets off the Sonic impact effect where it sits each time it becomes active: an effect from the
// gameplay manager's pool at the emitter point, which goes back to its pool by itself.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class Transform;
}

namespace Halvek {

class HalvekGameplayManager;

class HalvekWhiteNoiseFX : public Engine::Component {
public:
    Engine::Ref<HalvekGameplayManager> halvekGameplayManager;
    Engine::Ref<Engine::GameObject> emmiterPoint;

    void OnActivate() override;
};

}  // namespace Halvek
