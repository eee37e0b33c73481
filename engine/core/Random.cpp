#include "engine/core/Random.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/World.h"

namespace Engine {

namespace {

RandomStream& Stream() {
    World* world = World::Current();
    if (!world) throw std::logic_error("Random was drawn from with no world running");
    return world->GetRandom();
}

// A float in [-1, 1].
float Signed() { return Random::Range(-1.0f, 1.0f); }

}  // namespace

void Random::InitState(std::uint64_t seed) { Stream().Seed(seed); }
std::uint64_t Random::NextBits() { return Stream().NextBits(); }
int Random::Range(int minInclusive, int maxExclusive) { return Stream().Range(minInclusive, maxExclusive); }
float Random::Range(float minInclusive, float maxInclusive) { return Stream().Range(minInclusive, maxInclusive); }
float Random::Value() { return Stream().Value(); }

Vector3 Random::InsideUnitSphere() {
    for (;;) {
        const Vector3 p(Signed(), Signed(), Signed());
        if (Vector::SqrMagnitude(p) <= 1.0f) return p;
    }
}

// Points too near the centre are drawn again, so normalising them keeps full precision.
Vector3 Random::OnUnitSphere() {
    for (;;) {
        const Vector3 p(Signed(), Signed(), Signed());
        const float sqrMagnitude = Vector::SqrMagnitude(p);
        if (sqrMagnitude <= 1.0f && sqrMagnitude > 1e-4f) return p / std::sqrt(sqrMagnitude);
    }
}

Vector2 Random::InsideUnitCircle() {
    for (;;) {
        const Vector2 p(Signed(), Signed());
        if (p.x * p.x + p.y * p.y <= 1.0f) return p;
    }
}

// A uniform rotation: a point drawn uniformly in the 4-ball, normalised, is uniform on the unit 3-sphere of
// quaternions. Only sqrt is used, so this stays the same on every machine (sin and cos need not).
Quaternion Random::Rotation() {
    for (;;) {
        const Quaternion q(Signed(), Signed(), Signed(), Signed());
        const float sqrLength = q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z;
        if (sqrLength <= 1.0f && sqrLength > 1e-4f) return q / std::sqrt(sqrLength);
    }
}

}  // namespace Engine
