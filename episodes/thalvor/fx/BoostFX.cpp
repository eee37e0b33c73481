/*
 * One routine handle is shared by stretching, holding and shrinking, so a new boost or an
 * interruption can stop whichever stage is running before it starts its own.
 */
#include "episodes/thalvor/fx/BoostFX.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Thalvor::FX {

void BoostFX::SetLength(float z) {
    Engine::Transform& t = GetTransform();
    const Engine::Vector3 scale = t.LocalScale();
    t.SetLocalScale({scale.x, scale.y, z});
}

float BoostFX::Delta() const { return timeline ? static_cast<float>(timeline->DeltaTime()) : 0.0f; }

void BoostFX::HandleBoost(float duration) {
    GetGameObject().SetActive(true);
    boostDuration = duration;
    StopRoutine(boostRoutine);
    boostRoutine = StartRoutine(BoostRoutine());
}

void BoostFX::Interrupt() {
    StopRoutine(boostRoutine);
    // Nothing to shrink when no streak is out.
    if (!GetGameObject().ActiveInHierarchy()) return;
    boostRoutine = StartRoutine(EndBoostRoutine(InterruptSeconds));
}

Engine::Routine BoostFX::BoostRoutine() {
    // A boost of 2 seconds gives d = 0.5: half a second of stretching, one second of hold, half a
    // second of shrinking. A duration of 0 skips the loop, so t / d never divides by zero.
    const float d = boostDuration * 0.25f;
    for (float t = 0.0f; t < d; t += Delta()) {
        SetLength(Engine::Mathf::Lerp(0.0f, fullZScale, t / d));
        co_await Engine::EndOfFrame{};
    }
    co_await Engine::WaitForSeconds{boostDuration * 0.5};
    // Storing the shrink under the same handle lets HandleBoost stop it; otherwise its last step
    // could switch off a newer streak.
    boostRoutine = StartRoutine(EndBoostRoutine(d));
}

Engine::Routine BoostFX::EndBoostRoutine(float dur) {
    for (float t = 0.0f; t < dur; t += Delta()) {
        SetLength(Engine::Mathf::Lerp(fullZScale, 0.0f, t / dur));
        co_await Engine::EndOfFrame{};
    }
    GetGameObject().SetActive(false);
}

}  // namespace Thalvor::FX
