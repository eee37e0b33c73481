/*
 * Starts and stops both barrels' weapons together with the spin animation and the events, and
 * keeps isFiring in step with them. StartFiring is refused while FireToggle is set; StopFiring has
 * no such guard. Empty references are skipped one by one, so a gun with one barrel still spins and
 * sends its events.
 */
#include "episodes/corvane/car/input/CorvaneGazeHandler.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Math.h"
#include "engine/timecontrol/Timeline.h"
#include "framework/blocks/RayBasedProjectile.h"

namespace Corvane::Car::Input {

int CorvaneGazeHandler::SpinHash() {
    // Hashed on the first call and kept, so setting the spin does not hash the string each time.
    static const int hash = Engine::Animator::StringToHash("Spin");
    return hash;
}

void CorvaneGazeHandler::OnCreate() {
    timeline = Engine::Handle<Engine::Timeline>(GetGameObject().Root().GetComponent<Engine::Timeline>());
}

void CorvaneGazeHandler::SetSpin(float value) const {
    if (Engine::Animator* barrels = animator.Get()) barrels->SetFloat(SpinHash(), value);
}

void CorvaneGazeHandler::StartFiring() {
    if (FireToggle) return;
    if (auto* left = RayBasedProjectileLeft.Get()) left->ContinuousFiring();
    if (auto* right = rayBasedProjectileRight.Get()) right->ContinuousFiring();
    SetSpin(spinSpeed);
    firingStart.Invoke();
    isFiring = true;
}

void CorvaneGazeHandler::StopFiring() {
    if (auto* left = RayBasedProjectileLeft.Get()) left->StopContinuousFiring();
    if (auto* right = rayBasedProjectileRight.Get()) right->StopContinuousFiring();
    SetSpin(0.0f);
    firingStop.Invoke();
    isFiring = false;
}

Engine::Routine CorvaneGazeHandler::Spin(float start, float finish) {
    float elapsed = 0.0f;
    while (elapsed < delay) {
        // With start 0, finish 1 and delay 0.5, the spin is 0.2 after 0.1 seconds; a delay of 0
        // skips the loop altogether.
        SetSpin(Engine::Mathf::Lerp(start, finish, elapsed / delay));
        co_await Engine::EndOfFrame{};
        const Engine::Timeline* clock = timeline.Get();
        elapsed += clock ? static_cast<float>(clock->DeltaTime()) : Engine::Time::DeltaTime();
    }
    SetSpin(0.0f);
}

}  // namespace Corvane::Car::Input
