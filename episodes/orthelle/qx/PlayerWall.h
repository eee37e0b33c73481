#pragma once
// Marks an arena wall for the player: its object goes on the "PlayerWall" layer, which the player's
// dash and body collide with and the enemies do not.
#include "engine/core/Component.h"

namespace Orthelle::QX {

class PlayerWall : public Engine::Component {
public:
    static constexpr const char* LayerName = "PlayerWall";
    void OnBegin() override;
};

}  // namespace Orthelle::QX
