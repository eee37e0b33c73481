/*
 * Turns the driver's head rotation into an animator blend value in each physics step, and does
 * nothing while the animator or the driver is missing.
 */
#include "episodes/corvane/animator/SteeringWheelControl.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "episodes/corvane/car/CarUserControl.h"

namespace Corvane::Animator {

int SteeringWheelControl::BlendHash() {
    static const int hash = Engine::Animator::StringToHash("Blend");
    return hash;
}

void SteeringWheelControl::OnCreate() {
    increment = 1.0f;
    animator = Engine::Handle<Engine::Animator>(GetComponent<Engine::Animator>());
}

void SteeringWheelControl::PhysicsTick() {
    Engine::Animator* wheel = animator.Get();
    const Car::CarUserControl* driver = carUserControl.Get();
    // A rotation of 0 gives 0.5; -0.5 or less gives 0, and 0.5 or more gives 1.
    if (wheel && driver) wheel->SetFloat(BlendHash(), Engine::Mathf::Clamp01(driver->HeadRotation() + 0.5f) * increment);
}

}  // namespace Corvane::Animator
