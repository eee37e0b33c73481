/*
 * Draws jittered bolts from one routine: Lightning keeps the timing, while Draw picks the end
 * points and fills in the line. The public calls only start, restart or stop that routine. It
 * sizes the line renderers and the shared points buffer once, before the first Draw, which depends
 * on both.
 */
#include "episodes/zephran/vfx/LightningSphere.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "engine/timecontrol/Timeline.h"

namespace Zephran::VFX {

void LightningSphere::OnBegin() {
    if (startOnDelay) ActivateLightning();
}

void LightningSphere::StartLightning(float delay) {
    // The delay is stored, so a later ActivateLightning waits just as long.
    startDelay = delay;
    ActivateLightning();
}

void LightningSphere::ActivateLightning() {
    if (lineRenderers.empty()) {
        Engine::Log::Error("Missing Line Renderer's");
        return;
    }
    // A restart replaces the running routine, so the delay is waited again and linePoints is read
    // afresh.
    StopRoutine(currentLightningProcess);
    currentLightningProcess = StartRoutine(Lightning());
}

void LightningSphere::StopLightning(bool resetPoints) {
    // When idle nothing is cleared. When running, a false resetPoints leaves the last bolts in
    // place.
    if (!currentLightningProcess.IsRunning()) return;
    StopRoutine(currentLightningProcess);
    if (!resetPoints) return;
    for (auto& line : lineRenderers)
        if (Engine::LineRenderer* l = line.Get()) l->SetPositionCount(0);
}

void LightningSphere::DeactivateLightning(bool reset) { StopLightning(reset); }

Engine::Vector3 LightningSphere::RingPoint() const {
    // The ring has radius 1 and lies in the world's xy plane, whatever the object's rotation.
    // Angle 0 gives a point one unit along x, then shifted along z.
    const float angle = Engine::Random::Range(0.0f, 2.0f * Engine::Mathf::Pi);
    return GetTransform().Position() + Engine::Vector3(std::cos(angle), std::sin(angle), 0.0f) +
           Engine::Vector3(0.0f, 0.0f, lightningStartZOffset);
}

Engine::Vector3 LightningSphere::SpherePoint() const {
    const Engine::Vector3 r = Engine::Random::OnUnitSphere();
    const Engine::Vector3 origin = GetTransform().Position();
    // The dot product is the cosine of the angle to forward, so the default 0.5 catches points
    // within 60 degrees. By default those land 5 to 20 units further along world z and one lower.
    if (Engine::Vector::Dot(GetTransform().Forward(), r) > lightningVoidTolerance)
        return origin + r + Engine::Vector3(0.0f, lightningBoltY, Engine::Random::Range(lightningBoltZMin, lightningBoltZMax));
    return origin + r + Engine::Vector3(0.0f, 0.0f, lightningStartZOffset);
}

void LightningSphere::Draw(Engine::LineRenderer& line) {
    Engine::Vector3 start, end;
    if (clearFOV) {
        start = RingPoint();
        end = start + Engine::Vector3(0.0f, 0.0f, lightningStartZOffset);
    } else {
        start = GetTransform().Position();
        end = SpherePoint();
    }
    if (!useWorldSpace) {
        // A line in local space needs local points. Outside clearFOV the start is the object's own
        // position, which is simply the local origin.
        start = clearFOV ? GetTransform().InverseTransformPoint(start) : Engine::Vector3(0.0f);
        end = GetTransform().InverseTransformPoint(end);
    }
    const int n = line.PositionCount();
    // The buffer bound matters because the line's count is read afresh and may differ from the
    // size set when the routine began. With three points t takes 0, 1/3 and 2/3.
    for (int i = 0; i < n && static_cast<std::size_t>(i) < points.size(); ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(n);
        points[static_cast<std::size_t>(i)] = Engine::Vector::LerpUnclamped(start, end, t) + Engine::Random::OnUnitSphere() * segmentSize;
        line.SetPosition(i, points[static_cast<std::size_t>(i)]);
    }
}

Engine::Routine LightningSphere::Lightning() {
    if (!timelineComponent) timelineComponent = GetComponent<Engine::Timeline>();
    if (startDelay > 0.0f) co_await Engine::WaitForSeconds{startDelay, timelineComponent.Get()};
    for (auto& line : lineRenderers)
        if (Engine::LineRenderer* l = line.Get()) {
            l->SetPositionCount(linePoints);
            l->useWorldSpace = useWorldSpace;
        }
    // The clamp keeps a negative linePoints from turning into a huge unsigned size.
    points.assign(static_cast<std::size_t>(std::max(0, linePoints)), Engine::Vector3(0.0f));
    while (true) {
        for (auto& line : lineRenderers) {
            if (Engine::LineRenderer* l = line.Get()) Draw(*l);
            // The wait is outside the test, so an empty slot still uses its frame and the rhythm
            // stays the same.
            co_await Engine::NextFrame{};
        }
        co_await Engine::WaitForSeconds{refreshRate, timelineComponent.Get()};
    }
}

}  // namespace Zephran::VFX
