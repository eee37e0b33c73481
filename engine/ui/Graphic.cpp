#include "engine/ui/Graphic.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace Engine {

bool Graphic::FacesAway(const Vector3& direction) const {
    return Vector::Dot(GetTransform().Forward(), direction) <= 0.0f;
}

bool Graphic::IntersectRay(const Ray& ray, float& distance, Vector3& point) const {
    const Transform& t = GetTransform();
    const Vector3 normal = t.Forward();
    const float along = Vector::Dot(normal, ray.direction);
    if (std::fabs(along) < 1e-6f) return false;
    const float d = Vector::Dot(normal, t.Position() - ray.origin) / along;
    if (!(d >= 0.0f) || !std::isfinite(d)) return false;
    const Vector3 hit = ray.GetPoint(d);
    const Vector3 local = t.InverseTransformPoint(hit);
    const float left = -pivot.x * rectSize.x, bottom = -pivot.y * rectSize.y;
    if (local.x < left || local.x > left + rectSize.x || local.y < bottom || local.y > bottom + rectSize.y) return false;
    distance = d;
    point = hit;
    return true;
}

}  // namespace Engine
