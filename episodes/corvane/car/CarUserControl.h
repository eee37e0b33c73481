#pragma once
// The player's driving component on the Strivane: it turns the chosen steering style into the car's
// Move every physics step. The track's respawn volumes tell the player's car by it; the driving itself
// comes with the steering styles.
#include "engine/core/Component.h"

namespace Corvane::Car {

class CarUserControl : public Engine::Component {
public:
    CarUserControl() = default;
};

}  // namespace Corvane::Car
