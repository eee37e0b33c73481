#pragma once
// A camera. Headless it draws nothing; after each frame the engine calls OnCameraRendered and
// OnRenderedImage on the components of every active camera's object, in depth order.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/RenderTexture.h"
#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/math/Ray.h"

namespace Engine {

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

class Camera : public Component {
public:
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 0.0f};
    std::uint32_t cullingMask = ~0u;
    float depth = 0.0f;
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    // The nominal size of the image in pixels; screen points are measured in it, from the bottom left.
    int pixelWidth = 1440;
    int pixelHeight = 1440;

    float Aspect() const;
    // Viewport points run from (0, 0) at the bottom left to (1, 1) at the top right; z is the distance
    // in front of the camera along its forward axis and passes through unchanged.
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    // The inverse: x and y across the view from 0 to 1 (outside for points out of view, mirrored for
    // points behind the camera), z the distance in front of the camera along its forward axis.
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    // Rays start on the near plane and head away from the camera through the point.
    Ray ViewportPointToRay(const Vector3& viewport) const;
    Ray ScreenPointToRay(const Vector3& screen) const;

    // The first active and enabled camera tagged "MainCamera" in the loaded scenes.
    static Camera* Main();

    RenderTexture& Image() { return image; }
    std::uint64_t RenderedFrames() const { return renderedFrames; }

private:
    friend class World;
    RenderTexture image;
    RenderTexture screen;
    std::uint64_t renderedFrames = 0;
};

}  // namespace Engine
