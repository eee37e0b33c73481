/*
 * Both poses are computed afresh from the frame number, so nothing accumulates or drifts, and they
 * overwrite whatever local rotation and position the object had.
 */
#include "episodes/thalvor/fx/HomingFishWiggle.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Thalvor::FX {

namespace {

// The sine takes radians: a speed of 0.1 repeats about every 63 frames. A zero multiplier keeps
// that axis at 0.
Engine::Vector3 Wave(float frame, const Engine::Vector3& offset, const Engine::Vector3& speed, const Engine::Vector3& mult) {
    Engine::Vector3 out;
    for (int axis = 0; axis < 3; ++axis) out[axis] = std::sin((frame + offset[axis]) * speed[axis]) * mult[axis];
    return out;
}

}  // namespace

void HomingFishWiggle::Tick() {
    const auto frame = static_cast<float>(Engine::Time::FrameCount());
    Engine::Transform& self = GetTransform();
    self.SetLocalRotation(Engine::Quat::Euler(Wave(frame, wiggleOffset, wiggleSpeed, wiggleMult)));
    self.SetLocalPosition(Wave(frame, positionOffset, positionSpeed, positionMult));
}

}  // namespace Thalvor::FX
