#pragma once
// The top shockwave volume: entered by the trident's top collider, it hands over to the bottom one.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Engine {
class Collider;
}

namespace Thalvor::Prototype {

class EnableShockwaveBottom : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> bottomShockwaveTrigger, topTridentCollider, bottomTridentCollider;

    void OnVolumeEnter(Engine::Collider& other) override;
};

}  // namespace Thalvor::Prototype
