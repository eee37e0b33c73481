#pragma once
// A group of obstacle parts (breakable rocks among them) that are whole again each time the group
// is switched on, so a reused track module comes back with its rocks unbroken.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class GameObject;
}

namespace Thalvor::Environment {

class RandomObstacle : public Engine::Component {
public:
    std::vector<Engine::Ref<Engine::GameObject>> childObjects;

    void OnActivate() override;
};

}  // namespace Thalvor::Environment
