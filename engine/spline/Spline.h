#pragma once
// Curves through points in space, read by arc length.
//
// A Spline passes through its points in order, each segment a uniform Catmull-Rom piece (the ends
// continue by reflecting their neighbour, so evenly spaced points in a line give a straight, evenly
// paced curve) or a straight line. Each point carries an up direction, blended along the segment, so
// a carrier can roll with the track (a tube, a banked turn). The curve's own parameter t runs over
// [0, 1] with one equal share per segment; since points are rarely evenly spaced, movers read it by
// distance instead: the curve keeps a table of cumulative lengths, sampled per segment, and maps a
// distance or a fraction of the whole length to t by interpolating in that table. Everything outside
// the curve's range is clamped to its ends.
//
// The Bezier helpers are the plain cubic forms, for paths given by control points instead.
#include <vector>

#include "engine/math/Math.h"

namespace Engine {

struct SplinePoint {
    Vector3 position{0.0f, 0.0f, 0.0f};
    Vector3 up{0.0f, 1.0f, 0.0f};
};

// Where a curve is at one place: position, unit forward (the tangent) and unit up (the blended up
// made square to the forward).
struct SplineSample {
    Vector3 position{0.0f, 0.0f, 0.0f};
    Vector3 forward{0.0f, 0.0f, 1.0f};
    Vector3 up{0.0f, 1.0f, 0.0f};
    Quaternion Rotation() const { return Quat::LookRotation(forward, up); }
};

enum class SplineKind { CatmullRom, Linear };

class Spline {
public:
    static constexpr int DefaultSamplesPerSegment = 32;

    Spline() = default;
    // Fewer than two points make a curve that stays at its one point (or the origin) with length 0.
    explicit Spline(std::vector<SplinePoint> points, SplineKind kind = SplineKind::CatmullRom,
                    int samplesPerSegment = DefaultSamplesPerSegment);

    const std::vector<SplinePoint>& Points() const { return points; }
    SplineKind Kind() const { return kind; }
    int SegmentCount() const { return points.size() < 2 ? 0 : static_cast<int>(points.size()) - 1; }

    // By the curve's own parameter t in [0, 1].
    Vector3 Evaluate(float t) const;
    // The unit tangent; where the curve stands still, the direction to the next point.
    Vector3 Tangent(float t) const;
    SplineSample Sample(float t) const;

    // By arc length.
    float Length() const { return lengths.empty() ? 0.0f : lengths.back(); }
    float ParameterAtDistance(float distance) const;
    float DistanceAtParameter(float t) const;
    SplineSample SampleAtDistance(float distance) const { return Sample(ParameterAtDistance(distance)); }
    // `fraction` of the whole length, 0 at the first point and 1 at the last.
    SplineSample SampleAtFraction(float fraction) const { return SampleAtDistance(fraction * Length()); }

private:
    // Segment index and the parameter inside it, for a clamped t.
    void Locate(float t, int& segment, float& local) const;
    Vector3 SegmentPoint(int segment, float local) const;
    Vector3 SegmentDerivative(int segment, float local) const;
    Vector3 Control(int index) const;  // points extended by reflection at both ends
    void BuildLengthTable();

    std::vector<SplinePoint> points;
    SplineKind kind = SplineKind::CatmullRom;
    int samplesPerSegment = DefaultSamplesPerSegment;
    // lengths[k] is the length up to parameter k / (segments * samplesPerSegment).
    std::vector<float> lengths;
};

namespace Bezier {
// The cubic Bezier curve of p0..p3 at t (clamped to [0, 1]), and its derivative.
Vector3 Point(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3, float t);
Vector3 Derivative(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3, float t);
}  // namespace Bezier

}  // namespace Engine
