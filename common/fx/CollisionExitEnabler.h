#pragma once
// Rides on whatever travels the surge row: leaving a segment's volume (an object tagged "Wall" that is
// a surge segment) sets that segment's effects off and its despawn going.
#include "common/fx/SurgeVFXPool.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace Common::FX {

class CollisionExitEnabler : public Engine::Component {
public:
    CollisionExitEnabler() = default;

    Engine::RunState<Engine::Handle<SurgeVFXPool>> surgeVFX;

    void OnVolumeExit(Engine::Collider& other) override;
};

}  // namespace Common::FX
