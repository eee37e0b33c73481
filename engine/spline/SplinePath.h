#pragma once
// A curve placed in a scene: a Spline given in the local space of the object it sits on, read in
// world space. Moving, turning or scaling the object moves the whole path with it.
#include "engine/core/Component.h"
#include "engine/spline/Spline.h"

namespace Engine {

class SplinePath : public Component {
public:
    const Spline& GetSpline() const { return spline; }
    void SetSpline(Spline value) { spline = std::move(value); }

    // The path's length in its own space (the object's scale is not applied).
    float Length() const { return spline.Length(); }
    // `fraction` of the length, in world space.
    SplineSample SampleAtFraction(float fraction) const;
    SplineSample SampleAtDistance(float distance) const;

private:
    SplineSample ToWorld(const SplineSample& local) const;

    Spline spline;
};

}  // namespace Engine
