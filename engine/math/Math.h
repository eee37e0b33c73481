#pragma once
// Vector and rotation maths on glm storage with the engine's conventions: x right, y up, z forward;
// rotations compose by multiplication, the right-hand factor applied first; angles in degrees;
// Euler(x, y, z) = Ry * Rx * Rz.
#define GLM_FORCE_XYZW_ONLY
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;  // glm::quat(w, x, y, z)
using Matrix4x4 = glm::mat4;

namespace Mathf {
inline constexpr float Pi = 3.14159265358979323846f;
inline constexpr float Deg2Rad = Pi / 180.0f;
inline constexpr float Rad2Deg = 180.0f / Pi;
inline constexpr float Epsilon = 1.401298e-45f;

float Clamp(float value, float min, float max);
int Clamp(int value, int min, int max);
float Clamp01(float value);
float Lerp(float a, float b, float t);             // t clamped to [0, 1]
float LerpUnclamped(float a, float b, float t);
float InverseLerp(float a, float b, float value);  // equal ends give 0
float MoveTowards(float current, float target, float maxDelta);  // lands exactly on target
float SmoothStep(float from, float to, float t);   // 3t^2 - 2t^3 on clamped t
float Repeat(float t, float length);    // in [0, length]; 0 when length <= 0
float PingPong(float t, float length);  // in [0, length]; 0 when length <= 0
float DeltaAngle(float current, float target);     // in (-180, 180]
float LerpAngle(float a, float b, float t);
float MoveTowardsAngle(float current, float target, float maxDelta);
float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                 float deltaTime);
bool Approximately(float a, float b);
float Sign(float value);  // 1 for zero and positive
int RoundToInt(float value);  // halves to the even neighbour; saturates
int FloorToInt(float value);  // saturates
int CeilToInt(float value);   // saturates
int TruncateToInt(float value);  // toward zero; saturates
// Smooth 2-D gradient noise in [0, 1] (Perlin's improved noise): 0.5 at every whole-number point,
// continuous, repeating every 256 units along each axis; the same arguments give the same value.
float PerlinNoise(float x, float y);
}  // namespace Mathf

namespace Vector {
inline constexpr float NormalizeEpsilon = 1e-5f;
Vector3 Zero();
Vector3 One();
Vector3 Forward();
Vector3 Back();
Vector3 Up();
Vector3 Down();
Vector3 Right();
Vector3 Left();
float Magnitude(const Vector3& v);
float SqrMagnitude(const Vector3& v);
Vector3 Normalize(const Vector3& v);  // zero below NormalizeEpsilon
float Dot(const Vector3& a, const Vector3& b);
Vector3 Cross(const Vector3& a, const Vector3& b);
float Distance(const Vector3& a, const Vector3& b);
float Angle(const Vector3& from, const Vector3& to);          // degrees in [0, 180]; 0 for a zero input
float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
Vector3 Lerp(const Vector3& a, const Vector3& b, float t);    // t clamped
Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t);
Vector3 Slerp(const Vector3& a, const Vector3& b, float t);
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta);
Vector3 RotateTowards(const Vector3& current, const Vector3& target, float maxRadiansDelta,
                      float maxMagnitudeDelta);
Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& currentVelocity, float smoothTime,
                   float maxSpeed, float deltaTime);
Vector3 ClampMagnitude(const Vector3& v, float maxLength);
Vector3 Project(const Vector3& v, const Vector3& onNormal);
Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal);
Vector3 Reflect(const Vector3& direction, const Vector3& normal);
Vector3 Scale(const Vector3& a, const Vector3& b);
bool IsFinite(const Vector3& v);
}  // namespace Vector

namespace Quat {
Quaternion Identity();
Quaternion Euler(float x, float y, float z);  // Ry * Rx * Rz, degrees
Quaternion Euler(const Vector3& degrees);
Vector3 EulerAngles(const Quaternion& q);     // each in [0, 360)
Quaternion AngleAxis(float degrees, const Vector3& axis);
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3(0, 1, 0));  // zero forward: identity
Quaternion FromToRotation(const Vector3& from, const Vector3& to);
Quaternion Inverse(const Quaternion& q);
Quaternion Normalize(const Quaternion& q);
float Dot(const Quaternion& a, const Quaternion& b);
// The same rotation to within rounding: |dot| above 1 - 1e-6 (a quaternion and its negation are one
// rotation).
bool SameRotation(const Quaternion& a, const Quaternion& b);
float Angle(const Quaternion& a, const Quaternion& b);  // degrees in [0, 180]
Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);   // t clamped, shortest arc, normalised
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);  // t clamped, shortest arc
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);
Vector3 Rotate(const Quaternion& q, const Vector3& v);
}  // namespace Quat

}  // namespace Engine
