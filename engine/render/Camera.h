#pragma once
// A camera. Headless it draws nothing; after each frame the engine calls OnCameraRendered and
// OnRenderedImage on the components of every active camera's object, in depth order.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/render/RenderTexture.h"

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
