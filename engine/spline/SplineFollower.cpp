/*
 * Moves an object along a path by a fraction of its length, held in position. While playing, a
 * physics tick advances the fraction through SetPosition, which clamps it and places the object.
 */
#include "engine/spline/SplineFollower.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/spline/SplinePath.h"
#include "engine/timecontrol/Timeline.h"

namespace Engine {

void SplineFollower::OnBegin() {
    Timeline* own = GetComponent<Timeline>();
    // A timeline on the object itself wins over one found through its parents; with neither,
    // PhysicsTick uses the world's time.
    timeline = own ? own : GetComponentInParent<Timeline>(true);
    Place();
}

void SplineFollower::SetPosition(float fraction) {
    // A NaN or infinite fraction keeps the last position.
    position = std::isfinite(fraction) ? Mathf::Clamp01(fraction) : position;
    Place();
}

float SplineFollower::Distance() const {
    const SplinePath* p = path.Get();
    return p ? position * p->Length() : 0.0f;
}

void SplineFollower::PhysicsTick() {
    if (!playing || !path) return;
    const Timeline* clock = timeline.Get();
    const double delta = clock ? clock->DeltaTime() : GetWorld().GetTime().deltaTime;
    // The bias counts in fractions of the path: 0.1 with a delta of 0.02 advances 0.002 of it,
    // whatever its length.
    SetPosition(position + velocityBias * static_cast<float>(delta));
}

void SplineFollower::Place() {
    const SplinePath* p = path.Get();
    if (!p) return;
    const SplineSample sample = p->SampleAtFraction(position);
    GetTransform().SetPositionAndRotation(sample.position, sample.Rotation());
}

}  // namespace Engine
