#pragma once
// An oriented box: centre and full size in the object's local frame (scaled by its lossy scale).
#include "engine/physics/Collider.h"

namespace Engine {

class BoxCollider : public Collider {
public:
    ColliderShape Shape() const override { return ColliderShape::Box; }
    const Vector3& Center() const { return center; }
    void SetCenter(const Vector3& value);
    const Vector3& Size() const { return size; }
    void SetSize(const Vector3& value);

protected:
    Vector3 LocalHalfExtents(const Vector3& lossyScale) const override;
    Vector3 LocalCenter() const override { return center; }

private:
    Vector3 center{0.0f};
    Vector3 size{1.0f};
};

}  // namespace Engine
