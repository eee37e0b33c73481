/*
 * Reads the spline in its local space and carries each sample to world space through the object's
 * transform at the time of the call.
 */
#include "engine/spline/SplinePath.h"

#include "engine/core/Transform.h"

namespace Engine {

SplineSample SplinePath::ToWorld(const SplineSample& local) const {
    const Transform& transform = GetTransform();
    SplineSample world;
    world.position = transform.TransformPoint(local.position);
    world.forward = Vector::Normalize(transform.TransformDirection(local.forward));
    world.up = Vector::Normalize(transform.TransformDirection(local.up));
    return world;
}

SplineSample SplinePath::SampleAtFraction(float fraction) const { return ToWorld(spline.SampleAtFraction(fraction)); }

// The distance is measured along the unscaled spline, like Length().
SplineSample SplinePath::SampleAtDistance(float distance) const { return ToWorld(spline.SampleAtDistance(distance)); }

}  // namespace Engine
