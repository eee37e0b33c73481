#pragma once
// Destroys its object `delay` seconds (engine time) after any frame it was alive in: every frame asks
// again, and the first request to fall due wins.
#include "engine/core/Component.h"

namespace Common {

class ObjectSelfDestroyer : public Engine::Component {
public:
    ObjectSelfDestroyer() = default;

    float delay = 0.0f;

    void Tick() override;

private:
    // The earliest destroy asked for so far; a later frame's request only counts when it is due
    // sooner (a shorter delay), so the engine's queue holds one entry, not one per frame.
    Engine::RunState<double> pendingDue{-1.0};
};

}  // namespace Common
