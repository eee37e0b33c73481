#pragma once
// The teleport arc: a parabola from the pointer, searched for its first hit one line cast per
// segment, drawn as dashes that scroll from the pointer towards the landing point, with the landing
// marker at the hit (or at the end of the last dash). Held by the teleport and set up in the scene.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/LineRenderer.h"
#include "framework/input/Teleport/Reticle.h"

namespace Engine {
class Transform;
}

namespace QuorvexVR::Application::Input::Teleport {

class Teleport;

class Trace {
public:
    static constexpr float ByteToFloat = 1.0f / 255.0f;

    float ArcSpeed = 0.2f;
    float SegmentBreak = 0.025f;
    Engine::Color validColor{28 * ByteToFloat, 227 * ByteToFloat, 30 * ByteToFloat, 196 * ByteToFloat};
    Engine::Color inValidColor{216 * ByteToFloat, 36 * ByteToFloat, 36 * ByteToFloat, 196 * ByteToFloat};
    Engine::Handle<Engine::GameObject> segmentsRoot;
    std::vector<Engine::Handle<Engine::LineRenderer>> segments;
    Engine::Handle<Reticle> reticle;

    // The arc is shown: its segments root is active.
    bool On() const;
    void SetOn(bool value);
    // This frame's hit, none when the last search found none (or it was cleared).
    const Engine::RaycastHit* HitInfo() const { return hasHit ? &hitInfo : nullptr; }
    void SetHitInfo(const Engine::RaycastHit* value);

    void Initialize(Teleport& parentTeleport);
    void DrawTrace(const Engine::Transform& sourceTransform, bool pointerAtBadAngle);

    Engine::Vector3 GetArcPositionAtTime(float time) const;
    float TimeStep() const { return timeStep; }
    bool Invalid() const { return invalid; }

private:
    bool DrawArc(int& drawnSegments);
    bool FindProjectileCollision(float& arcHitTime);
    int DrawStartSegment(float segmentStartTime, float arcHitTime);
    void DrawSegment(int segment, float startTime, float endTime);
    float UpdateCurrentTimeOffset();
    bool DrawInvalidArc(float arcHitTime);
    bool ClampSegment(float& segmentEndTime, float arcHitTime) const;
    bool IsWithinBoundsOfArc(float segmentStartTime, float arcHitTime) const;
    void HideLineSegments(int segmentIndex);
    void DrawReticle(int drawnSegments);
    ReticleState GetReticleState() const;
    double Now() const;
    int SegmentCount() const { return static_cast<int>(segments.size()); }

    Teleport* teleport = nullptr;
    float timeStep = 0.0f;
    double arcTimeOffset = 0.0;
    Engine::RaycastHit hitInfo;
    Engine::Vector3 worldPosition{0.0f};
    Engine::Vector3 velocity{0.0f};
    Engine::Vector3 gravity{0.0f};
    bool invalid = false;
    bool hasHit = false;
};

}  // namespace QuorvexVR::Application::Input::Teleport
