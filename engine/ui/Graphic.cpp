#include "engine/ui/Graphic.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Engine {

bool Graphic::FacesAway(const Vector3& direction) const {
    return Vector::Dot(GetTransform().Forward(), direction) <= 0.0f;
}

namespace {

// Whether a point `offset` (world units) from the element's origin lies so far beyond the farthest
// corner of its rectangle that the exact test could not take it even with its rounding: a canvas of
// many elements then runs that test, which walks the parents, only on the few the ray comes near.
// A local unit spans at most the product of every level's largest scale in world units.
bool FarBeyondCorners(const Transform& t, const Vector2& pivot, const Vector2& rectSize, const Vector3& offset) {
    float stretch = 1.0f;
    for (const Transform* level = &t; level; level = level->Parent()) {
        const Vector3& s = level->LocalScale();
        stretch *= std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    }
    if (!(stretch > 0.0f) || !std::isfinite(stretch)) return false;
    const float left = -pivot.x * rectSize.x, bottom = -pivot.y * rectSize.y;
    const float x = std::max(std::fabs(left), std::fabs(left + rectSize.x));
    const float y = std::max(std::fabs(bottom), std::fabs(bottom + rectSize.y));
    const float reach = std::sqrt(x * x + y * y) * stretch;
    return Vector::Magnitude(offset) > reach * 1.5f + 0.05f;
}

}  // namespace

bool Graphic::IntersectRay(const Ray& ray, float& distance, Vector3& point) const {
    const Transform& t = GetTransform();
    const Vector3 normal = t.Forward();
    const float along = Vector::Dot(normal, ray.direction);
    if (std::fabs(along) < 1e-6f) return false;
    const Vector3 origin = t.Position();
    const float d = Vector::Dot(normal, origin - ray.origin) / along;
    if (!(d >= 0.0f) || !std::isfinite(d)) return false;
    const Vector3 hit = ray.GetPoint(d);
    if (FarBeyondCorners(t, pivot, rectSize, hit - origin)) return false;
    const Vector3 local = t.InverseTransformPoint(hit);
    const float left = -pivot.x * rectSize.x, bottom = -pivot.y * rectSize.y;
    if (local.x < left || local.x > left + rectSize.x || local.y < bottom || local.y > bottom + rectSize.y) return false;
    distance = d;
    point = hit;
    return true;
}

void Graphic::SetRendererAlpha(float alpha) {
    fade.Stop();
    if (std::isfinite(alpha)) rendererAlpha = alpha;
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    if (!std::isfinite(alpha)) return;
    fade.Stop();
    if (!(duration > 0.0f) || !GetGameObject().ActiveInHierarchy()) {
        rendererAlpha = alpha;
        return;
    }
    fade.Set(StartRoutine(CrossFadeRoutine(rendererAlpha, alpha, duration, ignoreTimeScale)));
}

// Each step first adds the frame's time, so the fade moves in the frame it starts in and lands on the
// target in the frame its time is up.
Routine Graphic::CrossFadeRoutine(float from, float to, float duration, bool ignoreTimeScale) {
    for (float elapsed = 0.0f;;) {
        elapsed += ignoreTimeScale ? Time::UnscaledDeltaTime() : Time::DeltaTime();
        rendererAlpha = Mathf::LerpUnclamped(from, to, Mathf::Clamp01(elapsed / duration));
        if (elapsed >= duration) co_return;
        co_await NextFrame{};
    }
}

}  // namespace Engine
