#pragma once
// Deactivates, when it starts, the object of the first rigid body on its own object or below it.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace Orthelle::QX {

class TurnOffFollowers : public Engine::Component {
public:
    Engine::Handle<Engine::GameObject> follower;

    void OnBegin() override;
};

}  // namespace Orthelle::QX
