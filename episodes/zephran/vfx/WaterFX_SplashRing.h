/*
 * Holds the settings and state of a scroll with no public start or stop, since its lifecycle
 * callbacks drive it.
 */
#pragma once
// Scrolls its renderer's material texture from its start until it is deactivated.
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

class WaterFX_SplashRing : public Engine::Component {
public:
    int materialIndex = 0;
    // Must be set before OnBegin to have an effect.
    Engine::Vector2 animationRate{0.0f};
    std::string textureName = "_MainTex";
    // Gives the starting position and is then updated every frame.
    Engine::Vector2 offset{0.0f};
    // OnBegin overwrites this with the object's own timeline.
    Engine::Ref<Engine::Timeline> timelineComponent;

    bool Scrolling() const { return currentScrollingProcess.IsRunning(); }
    void OnBegin() override;
    // Ends the routine but leaves the offset where it was.
    void OnDeactivate() override { StopRoutine(currentScrollingProcess); }

private:
    Engine::Routine Scroll();

    Engine::Ref<Engine::Renderer> rendererComponent;
    std::shared_ptr<Engine::Material> activeMaterial;
    Engine::RoutineHandle currentScrollingProcess;
};

}  // namespace Zephran::VFX
