#pragma once
// Copies another object's world position and (as its own local rotation) its world rotation every
// frame.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace Varnhold {

class UIInheritPosRot : public Engine::Component {
public:
    Engine::Handle<Engine::GameObject> targetObject;
    bool inheritPosition = true;
    bool inheritRotation = true;

    void Tick() override;
};

}  // namespace Varnhold
