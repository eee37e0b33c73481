#pragma once
// A capsule along a local axis (Direction 0 = x, 1 = y, 2 = z); Height is the full length, caps included,
// and never less than twice the radius.
#include "engine/physics/Collider.h"

namespace Engine {

class CapsuleCollider : public Collider {
public:
    ColliderShape Shape() const override { return ColliderShape::Capsule; }
    const Vector3& Center() const { return center; }
    void SetCenter(const Vector3& value);
    float Radius() const { return radius; }
    void SetRadius(float value);
    float Height() const { return height; }
    void SetHeight(float value);
    int Direction() const { return direction; }
    void SetDirection(int value);

protected:
    Vector3 LocalHalfExtents(const Vector3& lossyScale) const override;
    Vector3 LocalCenter() const override { return center; }

private:
    Vector3 center{0.0f};
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;
};

}  // namespace Engine
