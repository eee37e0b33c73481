#pragma once
// Re-seats an object on a target: its position (kept at the focused child's height above the target
// when one is set) and rotation, with chosen children turned upright in the world.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace Common {

class MoveObject : public Engine::Component {
public:
    MoveObject() = default;

    Engine::Handle<Engine::GameObject> objectToMove;
    Engine::Handle<Engine::GameObject> focusedChild;
    Engine::Handle<Engine::GameObject> targetTransform;
    std::vector<Engine::Handle<Engine::GameObject>> childObjects;

    void RepositionObject();
};

}  // namespace Common
