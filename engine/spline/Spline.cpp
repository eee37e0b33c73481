/*
 * Evaluates curves through points and converts between the curve parameter and arc length. Locate
 * turns t into a segment and a local parameter, from which the segment functions compute position
 * and direction. The constructor walks the curve once to fill a table of cumulative lengths, and
 * the two distance conversions interpolate in that table in opposite directions. The Bezier
 * functions stand apart and share none of this state.
 */
#include "engine/spline/Spline.h"

#include <algorithm>
#include <cmath>

namespace Engine {

// At least one sample per segment is forced, as the table divides by that number. The table is
// built last because it reads the points, the kind and the sample count.
Spline::Spline(std::vector<SplinePoint> pointList, SplineKind curveKind, int samples)
    : points(std::move(pointList)), kind(curveKind), samplesPerSegment(std::max(1, samples)) {
    BuildLengthTable();
}

// Needs two points or more. With the first two at x = 0 and x = 10, index -1 gives 2 * 0 - 10 =
// -10, which continues the spacing backwards.
Vector3 Spline::Control(int index) const {
    const int last = static_cast<int>(points.size()) - 1;
    if (index < 0) return 2.0f * points[0].position - points[1].position;
    if (index > last) return 2.0f * points[static_cast<std::size_t>(last)].position -
                             points[static_cast<std::size_t>(last - 1)].position;
    return points[static_cast<std::size_t>(index)].position;
}

// Needs at least one segment. With 4 segments, t = 0.625 scales to 2.5, giving segment 2 and local
// 0.5. NaN and both infinities read as the start.
void Spline::Locate(float t, int& segment, float& local) const {
    const int count = SegmentCount();
    const float scaled = Mathf::Clamp01(std::isfinite(t) ? t : 0.0f) * static_cast<float>(count);
    // At t = 1 the floor equals the segment count, so the cap picks the last segment with local 1
    // instead of one past the end.
    segment = std::min(count - 1, static_cast<int>(std::floor(scaled)));
    local = scaled - static_cast<float>(segment);
}

Vector3 Spline::SegmentPoint(int i, float u) const {
    const Vector3 p1 = Control(i), p2 = Control(i + 1);
    if (kind == SplineKind::Linear) return p1 + (p2 - p1) * u;
    const Vector3 p0 = Control(i - 1), p3 = Control(i + 2);
    const float u2 = u * u, u3 = u2 * u;
    // The terms reduce to p1 at u = 0 and to p2 at u = 1, so neighbouring segments meet exactly at
    // the shared point.
    return 0.5f * (2.0f * p1 + (p2 - p0) * u + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * u2 +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * u3);
}

// The rate of change per local u, not per t; Tangent normalises it and uses only the direction.
Vector3 Spline::SegmentDerivative(int i, float u) const {
    const Vector3 p1 = Control(i), p2 = Control(i + 1);
    if (kind == SplineKind::Linear) return p2 - p1;
    const Vector3 p0 = Control(i - 1), p3 = Control(i + 2);
    return 0.5f * ((p2 - p0) + 2.0f * (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * u +
                   3.0f * (3.0f * p1 - p0 - 3.0f * p2 + p3) * u * u);
}

Vector3 Spline::Evaluate(float t) const {
    if (points.empty()) return Vector::Zero();
    if (points.size() == 1) return points[0].position;
    int segment = 0;
    float local = 0.0f;
    Locate(t, segment, local);
    return SegmentPoint(segment, local);
}

Vector3 Spline::Tangent(float t) const {
    if (points.size() < 2) return Vector::Forward();
    int segment = 0;
    float local = 0.0f;
    Locate(t, segment, local);
    Vector3 direction = Vector::Normalize(SegmentDerivative(segment, local));
    // Coinciding control points can make the derivative vanish, so the chord of the segment stands
    // in; if that is zero too, the fixed forward does.
    if (direction == Vector::Zero()) direction = Vector::Normalize(Control(segment + 1) - Control(segment));
    return direction == Vector::Zero() ? Vector::Forward() : direction;
}

SplineSample Spline::Sample(float t) const {
    SplineSample sample;
    sample.position = Evaluate(t);
    sample.forward = Tangent(t);
    Vector3 up = Vector::Up();
    if (points.size() == 1) up = points[0].up;
    if (points.size() >= 2) {
        int segment = 0;
        float local = 0.0f;
        Locate(t, segment, local);
        up = Vector::LerpUnclamped(points[static_cast<std::size_t>(segment)].up,
                                   points[static_cast<std::size_t>(segment + 1)].up, local);
    }
    // Square to the forward, so the rotation it gives keeps z on the tangent.
    const Vector3 square = Vector::Normalize(Vector::ProjectOnPlane(up, sample.forward));
    // The blended up collapses to zero when it runs along the tangent or when opposite ups cancel
    // halfway. World up replaces it, and on a vertical tangent, where that fails as well, world
    // forward does.
    sample.up = square == Vector::Zero() ? Vector::Normalize(Vector::ProjectOnPlane(Vector::Up(), sample.forward)) : square;
    if (sample.up == Vector::Zero()) sample.up = Vector::Normalize(Vector::ProjectOnPlane(Vector::Forward(), sample.forward));
    return sample;
}

void Spline::BuildLengthTable() {
    lengths.clear();
    const int count = SegmentCount();
    if (count == 0) return;
    const int total = count * samplesPerSegment;
    lengths.reserve(static_cast<std::size_t>(total) + 1);
    lengths.push_back(0.0f);
    Vector3 previous = SegmentPoint(0, 0.0f);
    for (int k = 1; k <= total; ++k) {
        // Using k - 1 gives a boundary sample to the segment it ends: with 32 samples, k = 32 is
        // segment 0 at local 1, and k = 33 is segment 1 at local 1/32.
        const int segment = std::min(count - 1, (k - 1) / samplesPerSegment);
        const float local = static_cast<float>(k - segment * samplesPerSegment) / static_cast<float>(samplesPerSegment);
        const Vector3 here = SegmentPoint(segment, local);
        // Adds straight chords, so more samples per segment bring the total closer to the true
        // length of a bend.
        lengths.push_back(lengths.back() + Vector::Distance(previous, here));
        previous = here;
    }
}

float Spline::ParameterAtDistance(float distance) const {
    // Written as a negated comparison so that NaN also returns the start.
    if (lengths.size() < 2 || !(distance > 0.0f)) return 0.0f;
    if (distance >= Length()) return 1.0f;
    // Finds the first entry beyond the distance. With lengths 0, 2, 6 and distance 3, k is 2 and
    // within is (3 - 2) / 4 = 0.25, so t = 1.25 / 2 = 0.625.
    const auto above = std::upper_bound(lengths.begin(), lengths.end(), distance);
    const auto k = static_cast<std::size_t>(above - lengths.begin());  // lengths[k-1] <= d < lengths[k]
    const float span = lengths[k] - lengths[k - 1];
    const float within = span > 0.0f ? (distance - lengths[k - 1]) / span : 0.0f;
    return (static_cast<float>(k - 1) + within) / static_cast<float>(lengths.size() - 1);
}

float Spline::DistanceAtParameter(float t) const {
    if (lengths.size() < 2) return 0.0f;
    const float scaled = Mathf::Clamp01(std::isfinite(t) ? t : 0.0f) * static_cast<float>(lengths.size() - 1);
    // Capped at the last pair so that k + 1 stays in the table at t = 1. With lengths 0, 2, 6, t =
    // 0.625 scales to 1.25 and reads 2 + 4 * 0.25 = 3.
    const auto k = std::min(lengths.size() - 2, static_cast<std::size_t>(std::floor(scaled)));
    return Mathf::LerpUnclamped(lengths[k], lengths[k + 1], scaled - static_cast<float>(k));
}

namespace Bezier {

Vector3 Point(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3, float t) {
    const float u = Mathf::Clamp01(t), v = 1.0f - u;
    // The four weights sum to 1; at t = 0.5 they are 1/8, 3/8, 3/8 and 1/8.
    return v * v * v * p0 + 3.0f * v * v * u * p1 + 3.0f * v * u * u * p2 + u * u * u * p3;
}

Vector3 Derivative(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3, float t) {
    const float u = Mathf::Clamp01(t), v = 1.0f - u;
    return 3.0f * v * v * (p1 - p0) + 6.0f * v * u * (p2 - p1) + 3.0f * u * u * (p3 - p2);
}

}  // namespace Bezier

}  // namespace Engine
