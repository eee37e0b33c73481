#pragma once
// The underwater swimmer on the player rig. What the level's other parts use of it so far: the level
// controller's back-reference, the dash permission the speed-boost volumes ask for, and the rig it
// sits on (the outro takes the player by it, the pause handler freezes it).
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace Thalvor::Environment {
class LevelController;
}

namespace Thalvor::Player {

class PlayerControl : public Engine::Component {
public:
    Engine::Handle<Environment::LevelController> TK_LevelControl_Ref;
    // A dash may start now.
    bool bCanDash = false;

    bool CanDash() const { return bCanDash; }
};

}  // namespace Thalvor::Player
