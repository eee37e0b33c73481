#pragma once
// A player judges distances and headings across the floor: a vector with its height dropped.
#include "engine/math/Math.h"

namespace Common::Autopilot {

inline Engine::Vector3 Flat(Engine::Vector3 v) {
    v.y = 0.0f;
    return v;
}

}  // namespace Common::Autopilot
