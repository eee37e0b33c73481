#include "engine/ui/Graphic.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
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
