/*
 * Switches each listed part back on when the group is activated, passing over missing parts and
 * those already active in the hierarchy.
 */
#include "episodes/thalvor/environment/RandomObstacle.h"

#include "engine/core/GameObject.h"

namespace Thalvor::Environment {

void RandomObstacle::OnActivate() {
    for (const auto& child : childObjects)
        if (Engine::GameObject* object = child.Get(); object && !object->ActiveInHierarchy()) object->SetActive(true);
}

}  // namespace Thalvor::Environment
