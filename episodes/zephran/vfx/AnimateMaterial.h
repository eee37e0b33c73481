/*
 * Holds the settings, position and routine handle of a texture scroll that can be started and
 * stopped.
 */
#pragma once
// Scrolls one of its renderer's materials' textures, from its own start or on request.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace Engine {
class Material;
class Renderer;
class Timeline;
}  // namespace Engine

namespace Zephran::VFX {

class AnimateMaterial : public Engine::Component {
public:
    int materialIndex = 0;
    // Offset added per timeline second, on each axis.
    Engine::Vector2 animationRate{0.0f};
    std::string textureName = "_MainTex";
    bool autoRun = false;
    // If left empty, it is looked up on the same object when scrolling starts.
    Engine::Ref<Engine::Timeline> timelineComponent;
    Engine::Vector2 offset{0.0f};

    bool Scrolling() const { return currentScrollingProcess.IsRunning(); }
    void OnBegin() override;
    // Stopping with reset returns the offset to zero if a scroll was running.
    void OnTeardown() override { StopScrolling(true); }
    void StartScrolling();
    void StopScrolling(bool reset);

private:
    Engine::Routine Scroll();

    Engine::Ref<Engine::Renderer> rendererComponent;
    // Shared ownership keeps the material alive while the routine writes to it.
    std::shared_ptr<Engine::Material> activeMaterial;
    Engine::RoutineHandle currentScrollingProcess;
};

}  // namespace Zephran::VFX
