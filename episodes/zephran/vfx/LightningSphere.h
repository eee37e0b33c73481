#pragma once
// Crackling lines around a point: each of its line renderers in turn is redrawn as a jittered bolt,
// one per frame, then the set rests refreshRate seconds of its timeline and goes again. A bolt runs
// from the effect out to a random point of a sphere about it (thrown far ahead when the point lies
// in front), or, with clearFOV, from a ring about the effect straight ahead, leaving the view clear.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace Engine {
class LineRenderer;
class Timeline;
}  // namespace Engine

namespace Zephran::VFX {

class LightningSphere : public Engine::Component {
public:
    std::vector<Engine::Ref<Engine::LineRenderer>> lineRenderers;
    float lightningVoidTolerance = 0.5f;
    float refreshRate = 1.0f;
    int linePoints = 3;
    float lightningStartZOffset = 1.0f;
    float segmentSize = 1.0f;
    bool useWorldSpace = false;
    bool startOnDelay = false;
    bool clearFOV = false;
    float startDelay = 2.0f;
    float lightningBoltY = -1.0f;
    float lightningBoltZMin = 5.0f;
    float lightningBoltZMax = 20.0f;
    Engine::Ref<Engine::Timeline> timelineComponent;

    bool Running() const { return currentLightningProcess.IsRunning(); }
    void OnBegin() override;
    void OnTeardown() override { DeactivateLightning(true); }
    void StartLightning(float delay);
    void ActivateLightning();
    void StopLightning(bool resetPoints);
    void DeactivateLightning(bool reset);

private:
    Engine::Routine Lightning();
    void Draw(Engine::LineRenderer& line);
    Engine::Vector3 RingPoint() const;
    Engine::Vector3 SpherePoint() const;

    Engine::RoutineHandle currentLightningProcess;
    std::vector<Engine::Vector3> points;
};

}  // namespace Zephran::VFX
