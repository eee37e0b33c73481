/*
 * Turns the pointer's pose into this frame's arc, hit and marker. Initialize has to run first:
 * DrawTrace does nothing without a teleport, and the time step comes from its duration. DrawTrace
 * fixes the start point, velocity and halved gravity that arc positions are computed from, then
 * searches for a hit, sets the marker's state, draws the dashes, hides the leftover ones and
 * places the marker. That order matters, since dashes take their colour from the marker's state
 * and a marker without a hit rests on the last dash. Places along the arc are given as flight
 * times, not distances.
 */
#include "framework/input/Teleport/Trace.h"

#include <algorithm>
#include <limits>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Gradient.h"
#include "engine/physics/Physics.h"
#include "framework/input/Teleport/Teleport.h"

namespace QuorvexVR::Application::Input::Teleport {

bool Trace::On() const {
    auto* root = segmentsRoot.Get();
    return root && root->ActiveSelf();
}

void Trace::SetOn(bool value) {
    if (auto* root = segmentsRoot.Get()) root->SetActive(value);
    if (auto* marker = reticle.Get()) marker->GetGameObject().SetActive(value);
}

// Null clears only the flag; the old hit data stays but HitInfo no longer hands it out.
void Trace::SetHitInfo(const Engine::RaycastHit* value) {
    hasHit = value != nullptr;
    if (value) hitInfo = *value;
}

void Trace::Initialize(Teleport& parentTeleport) {
    teleport = &parentTeleport;
    // A duration of 1 over 10 segments gives steps of 0.1; with no segments the step is 0, which
    // avoids dividing by zero.
    timeStep = SegmentCount() > 0 ? parentTeleport.Duration() / static_cast<float>(SegmentCount()) : 0.0f;
    arcTimeOffset = Now();
}

double Trace::Now() const { return teleport ? teleport->GetWorld().GetTime().time : 0.0; }

Engine::Vector3 Trace::GetArcPositionAtTime(float time) const {
    // DrawTrace has already halved gravity, so this is the usual p + vt + ½gt².
    return worldPosition + velocity * time + gravity * (time * time);
}

void Trace::DrawTrace(const Engine::Transform& sourceTransform, bool pointerAtBadAngle) {
    if (!teleport || SegmentCount() == 0) return;
    worldPosition = sourceTransform.Position();
    velocity = sourceTransform.Forward() * teleport->Distance();
    gravity = Engine::Physics::Gravity() * 0.5f;
    // Back from a bad angle, the scroll restarts at the pointer instead of jumping in mid-cycle.
    if (invalid && !pointerAtBadAngle) arcTimeOffset = Now();
    invalid = pointerAtBadAngle;
    int drawnSegments = 0;
    hasHit = DrawArc(drawnSegments);
    HideLineSegments(drawnSegments);
    DrawReticle(drawnSegments);
}

float Trace::UpdateCurrentTimeOffset() {
    const double now = Now();
    // The times are subtracted as doubles before narrowing, so small steps survive a long session.
    float phase = static_cast<float>((now - arcTimeOffset) * ArcSpeed);
    // One cycle is a dash plus its gap: with a step of 0.1, a gap of 0.025 and a speed of 0.2 it
    // lasts 0.625 seconds.
    if (phase > timeStep + SegmentBreak) {
        arcTimeOffset = now;
        phase = 0.0f;
    }
    return phase;
}

bool Trace::FindProjectileCollision(float& arcHitTime) {
    Engine::Vector3 previous = GetArcPositionAtTime(0.0f);
    float time = 0.0f;
    for (int i = 0; i < SegmentCount(); ++i) {
        const float nextTime = time + timeStep;
        const Engine::Vector3 next = GetArcPositionAtTime(nextTime);
        if (auto hit = Engine::Physics::Linecast(previous, next, teleport->TraceLayerMask())) {
            hitInfo = *hit;
            const float length = glm::length(next - previous);
            // Turns the distance along this chord into flight time: a hit halfway through the step
            // from 0.2 to 0.3 gives 0.25.
            arcHitTime = time + (length > 0.0f ? timeStep * (hit->distance / length) : 0.0f);
            return true;
        }
        previous = next;
        time = nextTime;
    }
    // With no hit the largest float lets later comparisons and minimums fall back to the arc's own
    // limits.
    arcHitTime = std::numeric_limits<float>::max();
    return false;
}

ReticleState Trace::GetReticleState() const {
    if (!hasHit) return ReticleState::Invalid;
    const Engine::GameObject* object = hitInfo.GetGameObject();
    if (!object) return ReticleState::Invalid;
    // The layer number picks one bit of the mask, so layer 3 tests the value 8.
    return (teleport->TeleportLayerMask() & (1u << object->Layer())) != 0 ? ReticleState::Good : ReticleState::Bad;
}

bool Trace::DrawArc(int& drawnSegments) {
    float start = UpdateCurrentTimeOffset();
    float arcHitTime = 0.0f;
    // The marker's state reads this frame's search.
    hasHit = FindProjectileCollision(arcHitTime);
    const bool hit = hasHit;
    if (auto* marker = reticle.Get()) marker->SetState(GetReticleState());
    if (DrawInvalidArc(arcHitTime)) {
        drawnSegments = 1;
        return hit;
    }
    // With a step of 0.1, a gap of 0.025, a start of 0.05 and a hit at 0.25, the dashes run 0 to
    // 0.025, 0.05 to 0.15 and 0.175 to 0.25, where the clamp ends the loop.
    int i = DrawStartSegment(start, arcHitTime);
    if (start >= arcHitTime) {
        drawnSegments = i;
        return hit;
    }
    bool clamped = false;
    while (!clamped && i < SegmentCount() && IsWithinBoundsOfArc(start, arcHitTime)) {
        float end = start + timeStep;
        clamped = ClampSegment(end, arcHitTime);
        DrawSegment(i, start, end);
        ++i;
        start += timeStep + SegmentBreak;
    }
    drawnSegments = i;
    return hit;
}

bool Trace::DrawInvalidArc(float arcHitTime) {
    if (!invalid) return false;
    // At a bad angle one still dash is drawn, cut short if something is hit sooner.
    DrawSegment(0, 0.0f, std::min(arcHitTime, timeStep));
    for (int i = 1; i < SegmentCount(); ++i)
        if (auto* segment = segments[static_cast<std::size_t>(i)].Get()) segment->SetEnabled(false);
    return true;
}

int Trace::DrawStartSegment(float segmentStartTime, float arcHitTime) {
    // Fills the stretch the scroll has opened at the pointer, less one gap; while that stretch is
    // no longer than the gap there is nothing to draw, and index 0 stays free for the first full
    // dash.
    if (segmentStartTime <= SegmentBreak) return 0;
    DrawSegment(0, 0.0f, std::min(arcHitTime, segmentStartTime - SegmentBreak));
    return 1;
}

bool Trace::ClampSegment(float& segmentEndTime, float arcHitTime) const {
    bool clamped = false;
    const float duration = teleport->Duration();
    if (segmentEndTime > duration) {
        segmentEndTime = duration;
        clamped = true;
    }
    if (segmentEndTime > arcHitTime) {
        segmentEndTime = arcHitTime;
        clamped = true;
    }
    return clamped;
}

bool Trace::IsWithinBoundsOfArc(float segmentStartTime, float arcHitTime) const {
    return segmentStartTime < teleport->Duration() && segmentStartTime < arcHitTime;
}

void Trace::DrawSegment(int segment, float startTime, float endTime) {
    if (segment < 0 || segment >= SegmentCount()) return;
    Engine::LineRenderer* line = segments[static_cast<std::size_t>(segment)].Get();
    if (!line) return;
    line->SetEnabled(true);
    line->SetPositionCount(2);
    line->SetPosition(0, GetArcPositionAtTime(startTime));
    line->SetPosition(1, GetArcPositionAtTime(endTime));
    // Without a marker there is no state to read, so the invalid colour is used.
    const bool good = reticle && reticle->State() == ReticleState::Good;
    const Engine::Color color = good ? validColor : inValidColor;
    line->colorGradient = Engine::Gradient({{color, 0.0f}, {color, 1.0f}}, {{color.a, 0.0f}, {color.a, 1.0f}});
}

void Trace::HideLineSegments(int segmentIndex) {
    for (int i = std::max(segmentIndex, 0); i < SegmentCount(); ++i) {
        Engine::LineRenderer* line = segments[static_cast<std::size_t>(i)].Get();
        // Dashes are filled from index 0 upwards, so the first disabled one marks the end of last
        // frame's leftovers.
        if (!line || !line->Enabled()) break;
        line->SetEnabled(false);
    }
}

void Trace::DrawReticle(int drawnSegments) {
    Reticle* marker = reticle.Get();
    if (!marker) return;
    Engine::Transform& transform = marker->GetTransform();
    if (hasHit) {
        transform.SetPosition(hitInfo.point);
        // Tilts the marker so that its up axis follows the surface normal.
        transform.SetRotation(Engine::Quat::FromToRotation(Engine::Vector3(0.0f, 1.0f, 0.0f), hitInfo.normal));
        return;
    }
    // When no dash was drawn the index is -1 and the marker keeps its position.
    const int last = drawnSegments - 1;
    if (last >= 0 && last < SegmentCount())
        if (auto* line = segments[static_cast<std::size_t>(last)].Get()) transform.SetPosition(line->GetPosition(1));
    transform.SetRotation(Engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
}

}  // namespace QuorvexVR::Application::Input::Teleport
