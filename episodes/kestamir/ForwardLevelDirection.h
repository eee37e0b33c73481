#pragma once
// A volume along the course: when the player passes it, its direction becomes the level's forward
// direction, which steering and the wrong-way feedback measure against.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class GameObject;
}

namespace Kestamir {

class KestamirGameManager;

class ForwardLevelDirection : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> forwardDirection;
    Engine::Ref<KestamirGameManager> kestamirGameManager;

    void OnCreate() override;
    void OnVolumeEnter(Engine::Collider& inboundCollider) override;
};

}  // namespace Kestamir
