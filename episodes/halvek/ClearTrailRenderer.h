#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class TrailRenderer;
}  // namespace Engine

namespace Halvek {

// Clears a trail when its object goes off, so a pooled object does not draw a streak from its
// last place when it comes back.
class ClearTrailRenderer : public Engine::Component {
public:
    Engine::Ref<Engine::TrailRenderer> trailRenderer;

    void OnDeactivate() override;
};

}  // namespace Halvek
