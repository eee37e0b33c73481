#pragma once
// The level script's win switch: activated when the boss sequence is over, it ends play as a win on
// the gameplay manager it is given and switches itself off again.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Halvek {

class ReturnToHub : public Engine::Component {
public:
    // The object that carries the gameplay manager.
    Engine::Ref<Engine::GameObject> gameManager;

    void OnActivate() override;
};

}  // namespace Halvek
