#pragma once
// Cuts the main camera's far plane where the scene's fog becomes opaque (visibility down to 0.0019),
// once, when play begins: nothing beyond it could be seen anyway.
#include "engine/core/Component.h"
#include "engine/core/Subscription.h"

namespace Thalvor::EventsSystem {
class GameBeginEvent;
}

namespace Thalvor::FX {

class FogFarPlaneClip : public Engine::Component {
public:
    // The visibility left at which the fog counts as opaque.
    static constexpr double OpaqueVisibility = 0.0019;

    void OnActivate() override;
    void OnDeactivate() override;
    // Fog without density never turns opaque: the far plane stays where it is.
    void HandleGameStart(const EventsSystem::GameBeginEvent&);

private:
    Engine::Subscription gameBegun;
};

}  // namespace Thalvor::FX
