#pragma once
// Wobbles a rocket fish's body about its swimming pose: local turn and offset follow sines of the
// rendered frame count, so the wobble is tied to frames, not to time.
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace Thalvor::FX {

class HomingFishWiggle : public Engine::Component {
public:
    Engine::Vector3 wiggleMult{0.0f}, wiggleSpeed{0.0f}, wiggleOffset{0.0f};
    Engine::Vector3 positionMult{0.0f}, positionSpeed{0.0f}, positionOffset{0.0f};

    void Tick() override;
};

}  // namespace Thalvor::FX
