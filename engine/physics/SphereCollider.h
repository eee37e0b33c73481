#pragma once
// A sphere: centre in the object's local frame; the radius grows with the largest axis of the scale.
#include "engine/physics/Collider.h"

namespace Engine {

class SphereCollider : public Collider {
public:
    ColliderShape Shape() const override { return ColliderShape::Sphere; }
    const Vector3& Center() const { return center; }
    void SetCenter(const Vector3& value);
    float Radius() const { return radius; }
    void SetRadius(float value);

protected:
    Vector3 LocalHalfExtents(const Vector3& lossyScale) const override;
    Vector3 LocalCenter() const override { return center; }

private:
    Vector3 center{0.0f};
    float radius = 0.5f;
};

}  // namespace Engine
