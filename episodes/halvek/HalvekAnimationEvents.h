#pragma once
// Animation events of a drone rig: the rig's clip hands the drone back to its flock.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class GameObject;
}

namespace Halvek {

class HalvekAnimationEvents : public Engine::Component {
public:
    // Carries the drone's movement.
    Engine::Ref<Engine::GameObject> droneParent;

    void ReenableFlying();
    bool CallNamed(std::string_view name) override;
};

}  // namespace Halvek
