#pragma once
// A bolt from the effect to a target, redrawn every frame with jittered points about a point
// spacing apart, for lightningTime seconds of its timeline; a target too close for one spacing, or
// beyond reach, ends the strike at once.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace Engine {
class LineRenderer;
class Timeline;
}  // namespace Engine

namespace Zephran {
class ZephranManager;
}

namespace Zephran::VFX {

class LightningStrike : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> target;
    Engine::Ref<Engine::LineRenderer> lineRenderer;
    Engine::Ref<ZephranManager> manager;
    float arcVariation = 0.5f;
    float lightningTime = 1.0f;
    float pointDistance = 1.0f;
    float maxDistanceActivation = 100.0f;
    Engine::Ref<Engine::Timeline> timelineComponent;
    float currentLightningTimer = 0.0f;

    bool Striking() const { return currentLightningProcess.IsRunning(); }
    void OnBegin() override;
    void StrikeTarget();
    void StrikeTarget(Engine::GameObject& inboundTarget);

private:
    Engine::Routine Strike();

    Engine::RoutineHandle currentLightningProcess;
};

}  // namespace Zephran::VFX
