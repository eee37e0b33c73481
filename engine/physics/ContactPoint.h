#pragma once
// One point of a contact, as seen by the object receiving the hook: the normal points from the other
// collider towards this one; a negative separation is a penetration.
#include "engine/math/Math.h"

namespace Engine {

class Collider;

struct ContactPoint {
    Vector3 point{0.0f};
    Vector3 normal{0.0f};
    float separation = 0.0f;
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

}  // namespace Engine
