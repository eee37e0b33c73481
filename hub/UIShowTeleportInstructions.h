#pragma once
// On the teleport instructions: once the player has teleported in this run, the instructions stay
// hidden on every later hub load.
#include "engine/core/Component.h"

namespace Varnhold {

class UIShowTeleportInstructions : public Engine::Component {
public:
    void OnBegin() override;
};

}  // namespace Varnhold
