/*
 * Converts points between world, viewport and screen space for a perspective camera and builds
 * rays from them. Screen conversions go through viewport space, where z is the depth along the
 * forward axis. World conversions use the transform's position and rotation, with fieldOfView as
 * the full vertical angle in degrees and Aspect() giving the width from the height.
 */
#include "engine/core/Camera.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace Engine {

Camera* Camera::Main() {
    World* w = World::Current();
    return w ? w->MainCamera() : nullptr;
}

float Camera::Aspect() const {
    return pixelHeight > 0 ? static_cast<float>(pixelWidth) / static_cast<float>(pixelHeight) : 1.0f;
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const {
    return {viewport.x * static_cast<float>(pixelWidth), viewport.y * static_cast<float>(pixelHeight), viewport.z};
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
    const float w = pixelWidth > 0 ? static_cast<float>(pixelWidth) : 1.0f;
    const float h = pixelHeight > 0 ? static_cast<float>(pixelHeight) : 1.0f;
    return {screen.x / w, screen.y / h, screen.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    // Half the height of the view at that depth: with a field of view of 60 and z = 10, tan(30°) *
    // 10 is about 5.77.
    const float halfHeight = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad) * viewport.z;
    const float halfWidth = halfHeight * Aspect();
    const Vector3 local((viewport.x * 2.0f - 1.0f) * halfWidth, (viewport.y * 2.0f - 1.0f) * halfHeight, viewport.z);
    const Transform& t = GetTransform();
    return t.Position() + t.Rotation() * local;
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Transform& t = GetTransform();
    const Vector3 local = glm::inverse(t.Rotation()) * (world - t.Position());
    // A point in the camera's own plane would divide by zero: it is projected from just in front of
    // (or behind) it instead, far outside the view, as the projection tends to there.
    constexpr float Tiny = 1e-6f;
    // Only the divisor is nudged; the returned z stays the true depth. Its sign is kept, so points
    // behind the camera get negative half extents and come out mirrored.
    const float depth = std::fabs(local.z) < Tiny ? (local.z < 0.0f ? -Tiny : Tiny) : local.z;
    const float halfHeight = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad) * depth;
    const float halfWidth = halfHeight * Aspect();
    return {(local.x / halfWidth + 1.0f) * 0.5f, (local.y / halfHeight + 1.0f) * 0.5f, local.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
    const Vector3 onNear = ViewportToWorldPoint(Vector3(viewport.x, viewport.y, nearClipPlane));
    Vector3 direction = Vector::Normalize(onNear - GetTransform().Position());
    // With a near plane at 0 the point falls on the camera itself, which leaves no direction to
    // take.
    if (direction == Vector::Zero()) direction = GetTransform().Forward();
    return {onNear, direction};
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

}  // namespace Engine
