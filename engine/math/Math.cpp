#include "engine/math/Math.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace Engine {

namespace {

// A float-to-int cast that saturates instead of being undefined: NaN gives 0, values past either end give
// that end. The comparison is made in double, where both int limits are exact.
int SaturatingCast(double value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483647.0) return INT_MAX;
    if (value <= -2147483648.0) return INT_MIN;
    return static_cast<int>(value);
}

// A unit vector perpendicular to the unit vector v. Prefers the up axis (so turning a horizontal
// direction around is a turn about up), and falls back to right when v is (nearly) vertical.
Vector3 PerpendicularAxis(const Vector3& v) {
    Vector3 axis = Vector3(0, 1, 0) - v * v.y;
    if (glm::dot(axis, axis) < 1e-6f) axis = Vector3(1, 0, 0) - v * v.x;
    return glm::normalize(axis);
}

// Rotation by radians about a unit axis.
Quaternion AxisRadians(const Vector3& unitAxis, float radians) {
    const float half = radians * 0.5f;
    const float s = std::sin(half);
    return Quaternion(std::cos(half), unitAxis.x * s, unitAxis.y * s, unitAxis.z * s);
}

// Slerp along the shortest arc with t not clamped (RotateTowards uses t < 0 to turn away).
Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    a = Quat::Normalize(a);
    b = Quat::Normalize(b);
    float cosTheta = glm::dot(a, b);
    if (cosTheta < 0.0f) {
        b = -b;
        cosTheta = -cosTheta;
    }
    if (cosTheta > 0.9995f) {
        // Nearly the same rotation: sin(theta) is too small to divide by, and a normalised lerp is exact
        // to float precision here.
        return Quat::Normalize(a * (1.0f - t) + b * t);
    }
    const float theta = std::acos(std::min(cosTheta, 1.0f));
    const float sinTheta = std::sin(theta);
    const float wa = std::sin((1.0f - t) * theta) / sinTheta;
    const float wb = std::sin(t * theta) / sinTheta;
    return Quat::Normalize(a * wa + b * wb);
}

// Degrees in [0, 360): Repeat can give values a rounding step below 360 that read back as 360.
float WrapDegrees(float degrees) {
    float wrapped = Mathf::Repeat(degrees, 360.0f);
    if (wrapped >= 360.0f) wrapped = 0.0f;
    return wrapped;
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------
// Mathf

namespace Mathf {

float Clamp(float value, float min, float max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

int Clamp(int value, int min, int max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

float Lerp(float a, float b, float t) {
    t = Clamp01(t);
    if (t == 1.0f) return b;  // a + (b - a) can round away from b
    return a + (b - a) * t;
}

float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }

float InverseLerp(float a, float b, float value) {
    if (a == b) return 0.0f;
    return Clamp01((value - a) / (b - a));
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

float Repeat(float t, float length) {
    if (!(length > 0.0f)) return 0.0f;  // no period: neutral value
    const float r = t - std::floor(t / length) * length;
    return Clamp(r, 0.0f, length);
}

float PingPong(float t, float length) {
    if (!(length > 0.0f)) return 0.0f;
    t = Repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}

float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

float MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
}

// The critically damped spring of Game Programming Gems 4 (4.5), as game engines ship it: the exponential
// is its Taylor approximation, the change is capped by maxSpeed * smoothTime, and the result never passes
// the target.
float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                 float deltaTime) {
    if (!(deltaTime > 0.0f)) return current;
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    const float originalTo = target;
    const float maxChange = std::max(0.0f, maxSpeed) * smoothTime;
    change = Clamp(change, -maxChange, maxChange);
    target = current - change;
    const float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    if ((originalTo - current > 0.0f) == (output > originalTo)) {
        output = originalTo;
        currentVelocity = (output - originalTo) / deltaTime;
    }
    return output;
}

bool Approximately(float a, float b) {
    return std::fabs(b - a) < std::max(0.000001f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}

float Sign(float value) { return value >= 0.0f ? 1.0f : -1.0f; }

int RoundToInt(float value) {
    // Not std::nearbyint: that reads the floating-point environment's rounding mode.
    const double v = value;
    if (!std::isfinite(v)) return SaturatingCast(v);
    const double lower = std::floor(v);
    const double fraction = v - lower;  // exact: a float's fractional part is representable
    double rounded = lower;
    if (fraction > 0.5) {
        rounded = lower + 1.0;
    } else if (fraction == 0.5) {
        rounded = std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1.0;
    }
    return SaturatingCast(rounded);
}

int FloorToInt(float value) { return SaturatingCast(std::floor(static_cast<double>(value))); }

int CeilToInt(float value) { return SaturatingCast(std::ceil(static_cast<double>(value))); }

int TruncateToInt(float value) { return SaturatingCast(std::trunc(static_cast<double>(value))); }

}  // namespace Mathf

// ---------------------------------------------------------------------------------------------------------
// Vector

namespace Vector {

Vector3 Zero() { return {0, 0, 0}; }
Vector3 One() { return {1, 1, 1}; }
Vector3 Forward() { return {0, 0, 1}; }
Vector3 Back() { return {0, 0, -1}; }
Vector3 Up() { return {0, 1, 0}; }
Vector3 Down() { return {0, -1, 0}; }
Vector3 Right() { return {1, 0, 0}; }
Vector3 Left() { return {-1, 0, 0}; }

float Magnitude(const Vector3& v) { return std::sqrt(SqrMagnitude(v)); }

float SqrMagnitude(const Vector3& v) { return v.x * v.x + v.y * v.y + v.z * v.z; }

Vector3 Normalize(const Vector3& v) {
    const float magnitude = Magnitude(v);
    if (!(magnitude > NormalizeEpsilon)) return Zero();
    return v / magnitude;
}

float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

Vector3 Cross(const Vector3& a, const Vector3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float Distance(const Vector3& a, const Vector3& b) { return Magnitude(a - b); }

float Angle(const Vector3& from, const Vector3& to) {
    if (SqrMagnitude(from) < NormalizeEpsilon * NormalizeEpsilon ||
        SqrMagnitude(to) < NormalizeEpsilon * NormalizeEpsilon) {
        return 0.0f;
    }
    // atan2 of |cross| and dot keeps precision near 0 and 180 degrees, where acos of the dot does not.
    const float degrees = std::atan2(Magnitude(Cross(from, to)), Dot(from, to)) * Mathf::Rad2Deg;
    return Mathf::Clamp(degrees, 0.0f, 180.0f);
}

float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}

Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
    t = Mathf::Clamp01(t);
    if (t == 1.0f) return b;
    return a + (b - a) * t;
}

Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }

// Direction by rotation, length by linear interpolation. A zero end has no direction, so the result is a
// straight lerp; anti-parallel ends turn about PerpendicularAxis.
Vector3 Slerp(const Vector3& a, const Vector3& b, float t) {
    t = Mathf::Clamp01(t);
    const float ma = Magnitude(a);
    const float mb = Magnitude(b);
    if (!(ma > NormalizeEpsilon) || !(mb > NormalizeEpsilon)) return Lerp(a, b, t);
    if (t == 1.0f) return b;
    const Vector3 da = a / ma;
    const Vector3 db = b / mb;
    const Vector3 cross = Cross(da, db);
    const float crossLength = Magnitude(cross);
    const float angle = std::atan2(crossLength, Dot(da, db));
    Vector3 axis;
    if (crossLength > 1e-6f) {
        axis = cross / crossLength;
    } else if (Dot(da, db) > 0.0f) {
        return da * Mathf::LerpUnclamped(ma, mb, t);
    } else {
        axis = PerpendicularAxis(da);
    }
    return (AxisRadians(axis, angle * t) * da) * Mathf::LerpUnclamped(ma, mb, t);
}

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
    const Vector3 toTarget = target - current;
    const float sqrDistance = SqrMagnitude(toTarget);
    if (sqrDistance == 0.0f || (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta)) {
        return target;
    }
    return current + toTarget / std::sqrt(sqrDistance) * maxDistanceDelta;
}

// Turns current's direction towards target's by at most maxRadiansDelta (a negative delta turns away,
// stopping at the opposite direction) and moves its length by at most maxMagnitudeDelta.
Vector3 RotateTowards(const Vector3& current, const Vector3& target, float maxRadiansDelta,
                      float maxMagnitudeDelta) {
    const float mc = Magnitude(current);
    const float mt = Magnitude(target);
    if (!(mc > NormalizeEpsilon) || !(mt > NormalizeEpsilon)) {
        return MoveTowards(current, target, maxMagnitudeDelta);
    }
    const Vector3 dc = current / mc;
    const Vector3 dt = target / mt;
    const Vector3 cross = Cross(dc, dt);
    const float crossLength = Magnitude(cross);
    const float angle = std::atan2(crossLength, Dot(dc, dt));
    const float magnitude = Mathf::MoveTowards(mc, mt, maxMagnitudeDelta);
    const float step = Mathf::Clamp(maxRadiansDelta, angle - Mathf::Pi, angle);
    if (step == angle) {
        return magnitude == mt ? target : dt * magnitude;
    }
    const Vector3 axis = crossLength > 1e-6f ? cross / crossLength : PerpendicularAxis(dc);
    return (AxisRadians(axis, step) * dc) * magnitude;
}

Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& currentVelocity, float smoothTime,
                   float maxSpeed, float deltaTime) {
    if (!(deltaTime > 0.0f)) return current;
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const Vector3 originalTo = target;
    const float maxChange = std::max(0.0f, maxSpeed) * smoothTime;
    const Vector3 change = ClampMagnitude(current - target, maxChange);
    const Vector3 clampedTarget = current - change;
    const Vector3 temp = (currentVelocity + change * omega) * deltaTime;
    currentVelocity = (currentVelocity - temp * omega) * exp;
    Vector3 output = clampedTarget + (change + temp) * exp;
    if (Dot(originalTo - current, output - originalTo) > 0.0f) {
        output = originalTo;
        currentVelocity = (output - originalTo) / deltaTime;
    }
    return output;
}

Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
    maxLength = std::max(0.0f, maxLength);
    const float sqrMagnitude = SqrMagnitude(v);
    if (sqrMagnitude <= maxLength * maxLength) return v;
    return v / std::sqrt(sqrMagnitude) * maxLength;
}

Vector3 Project(const Vector3& v, const Vector3& onNormal) {
    const float sqrMagnitude = SqrMagnitude(onNormal);
    if (sqrMagnitude < NormalizeEpsilon * NormalizeEpsilon) return Zero();
    return onNormal * (Dot(v, onNormal) / sqrMagnitude);
}

Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) { return v - Project(v, planeNormal); }

Vector3 Reflect(const Vector3& direction, const Vector3& normal) {
    return direction - normal * (2.0f * Dot(normal, direction));
}

Vector3 Scale(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }

bool IsFinite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace Vector

// ---------------------------------------------------------------------------------------------------------
// Quat

namespace Quat {

Quaternion Identity() { return Quaternion(1, 0, 0, 0); }

Quaternion Euler(float x, float y, float z) {
    const Quaternion rx = AxisRadians(Vector3(1, 0, 0), x * Mathf::Deg2Rad);
    const Quaternion ry = AxisRadians(Vector3(0, 1, 0), y * Mathf::Deg2Rad);
    const Quaternion rz = AxisRadians(Vector3(0, 0, 1), z * Mathf::Deg2Rad);
    return ry * rx * rz;
}

Quaternion Euler(const Vector3& degrees) { return Euler(degrees.x, degrees.y, degrees.z); }

// With half angles a = x/2, P = (y + z)/2, D = (y - z)/2, the quaternion of Ry Rx Rz is
//   w + qx = (cos a + sin a) cos D,   qy - qz = (cos a + sin a) sin D,
//   w - qx = (cos a - sin a) cos P,   qy + qz = (cos a - sin a) sin P,
// and sin x = 2 (w qx - qy qz), cos x = (cos a + sin a)(cos a - sin a). Reading D and P from these pairs keeps
// full precision up to the poles: near x = +90 only y - z matters and near x = -90 only y + z, and each is
// read from the pair that does not vanish. At a pole z is 0.
Vector3 EulerAngles(const Quaternion& rotation) {
    const Quaternion q = Normalize(rotation);
    const float s1 = q.w + q.x, d1 = q.y - q.z;
    const float s2 = q.w - q.x, d2 = q.y + q.z;
    const float plus = std::sqrt(s1 * s1 + d1 * d1);
    const float minus = std::sqrt(s2 * s2 + d2 * d2);
    const float x = std::atan2(2.0f * (q.w * q.x - q.y * q.z), plus * minus);
    constexpr float kPole = 1e-6f;
    float halfDifference = std::atan2(d1, s1);
    float halfSum = std::atan2(d2, s2);
    if (minus < kPole) {
        halfSum = halfDifference;
    } else if (plus < kPole) {
        halfDifference = halfSum;
    }
    const float y = halfSum + halfDifference;
    const float z = halfSum - halfDifference;
    return {WrapDegrees(x * Mathf::Rad2Deg), WrapDegrees(y * Mathf::Rad2Deg), WrapDegrees(z * Mathf::Rad2Deg)};
}

Quaternion AngleAxis(float degrees, const Vector3& axis) {
    const Vector3 unit = Vector::Normalize(axis);
    if (unit == Vector::Zero()) return Identity();
    return AxisRadians(unit, degrees * Mathf::Deg2Rad);
}

// Columns right, up, forward: forward is exact, up is the given up made perpendicular to it. A forward
// parallel to up has no defined roll; the result is then the shortest turn from world forward.
Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    const Vector3 z = Vector::Normalize(forward);
    if (z == Vector::Zero()) return Identity();
    const Vector3 right = Vector::Cross(up, z);
    const float rightLength = Vector::Magnitude(right);
    if (!(rightLength > 1e-6f * std::max(1.0f, Vector::Magnitude(up)))) {
        return FromToRotation(Vector::Forward(), z);
    }
    const Vector3 x = right / rightLength;
    const Vector3 y = Vector::Cross(z, x);
    return Normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

Quaternion FromToRotation(const Vector3& from, const Vector3& to) {
    const Vector3 a = Vector::Normalize(from);
    const Vector3 b = Vector::Normalize(to);
    if (a == Vector::Zero() || b == Vector::Zero()) return Identity();
    // atan2 of |cross| and dot: precise near 0 and near 180 degrees, where (1 + dot) is not.
    const Vector3 c = Vector::Cross(a, b);
    const float crossLength = Vector::Magnitude(c);
    const float d = Vector::Dot(a, b);
    if (!(crossLength > 1e-7f)) {
        if (d > 0.0f) return Identity();
        return AxisRadians(PerpendicularAxis(a), Mathf::Pi);
    }
    return AxisRadians(c / crossLength, std::atan2(crossLength, d));
}

Quaternion Inverse(const Quaternion& q) {
    const float sqrLength = glm::dot(q, q);
    if (!(sqrLength > 0.0f)) return Identity();
    return glm::conjugate(q) / sqrLength;
}

Quaternion Normalize(const Quaternion& q) {
    const float length = std::sqrt(glm::dot(q, q));
    if (!(length > 1e-12f)) return Identity();
    return q / length;
}

float Dot(const Quaternion& a, const Quaternion& b) { return glm::dot(a, b); }

float Angle(const Quaternion& a, const Quaternion& b) {
    const Quaternion r = glm::conjugate(Normalize(a)) * Normalize(b);
    const float vectorLength = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z);
    const float degrees = 2.0f * std::atan2(vectorLength, std::fabs(r.w)) * Mathf::Rad2Deg;
    return Mathf::Clamp(degrees, 0.0f, 180.0f);
}

bool SameRotation(const Quaternion& a, const Quaternion& b) { return std::abs(Dot(a, b)) > 1.0f - 1e-6f; }

Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) {
    t = Mathf::Clamp01(t);
    const Quaternion end = glm::dot(a, b) < 0.0f ? -b : b;
    return Normalize(a * (1.0f - t) + end * t);
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

// A negative delta turns away, stopping at the rotation 180 degrees from `to`.
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    if (angle == 0.0f || maxDegreesDelta >= angle) return to;
    const float t = std::max(maxDegreesDelta / angle, (angle - 180.0f) / angle);
    return SlerpUnclamped(from, to, t);
}

Vector3 Rotate(const Quaternion& q, const Vector3& v) { return q * v; }

}  // namespace Quat

}  // namespace Engine
