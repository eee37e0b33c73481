#pragma once
// A volume along the track that fires its scene-bound event when the boss swims through it, once
// unless told to fire on every pass.
#include "engine/core/BindableEvent.h"
#include "engine/core/Component.h"

namespace Thalvor::Boss {

class BossAnimationTrigger : public Engine::Component {
public:
    Engine::BindableEvent<> animEvent;
    bool disableAfterTrigger = true;

    void OnVolumeEnter(Engine::Collider& other) override;
};

}  // namespace Thalvor::Boss
