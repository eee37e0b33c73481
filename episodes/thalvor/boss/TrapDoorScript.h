#pragma once
// A trap door in the track: from the boss's third phase on its lid opens and closes at random whole
// seconds, and while it is open its spawner fires, until two seconds before the lid closes. It cycles
// until it is destroyed.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class Collider;
}

namespace Thalvor::Boss {

class TrapDoorScript : public Engine::Component {
public:
    // Degrees about z of the open lid, and seconds before a closing that the spawner stops.
    static constexpr float OpenAngle = -50.0f;
    static constexpr float StopBeforeClosing = 2.0f;

    Engine::Ref<Engine::GameObject> lidHinge;
    bool hingeOpen = false;
    bool openHinge = false;
    Engine::Ref<Engine::GameObject> spawnerRef;
    Engine::Ref<Engine::Collider> colliderRef;
    float rand = 0.0f;

    void startPhase3();
    void openCloseHinge();
    void stopFiring();
    void destroyTrapdoor();

    bool CallNamed(std::string_view name) override;
};

}  // namespace Thalvor::Boss
