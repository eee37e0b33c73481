/*
 * Runs a trap door as a chain of delayed calls by name: each openCloseHinge books the next one,
 * flips the lid and its collider, and draws the length of a later stretch. Opening also wakes the
 * spawner and books its stop.
 */
#include "episodes/thalvor/boss/TrapDoorScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"

namespace Thalvor::Boss {

namespace {

// Whole seconds in [low, high].
float WholeSeconds(int low, int high) { return static_cast<float>(Engine::Random::Range(low, high + 1)); }

}  // namespace

void TrapDoorScript::startPhase3() {
    rand = WholeSeconds(-1, 5);
    Invoke("openCloseHinge", rand);
    if (Engine::Collider* collider = colliderRef.Get()) collider->SetEnabled(false);
}

void TrapDoorScript::openCloseHinge() {
    const bool wasOpen = hingeOpen;
    // Uses the delay drawn one call earlier, so it must come before rand is drawn anew. The 4 to 9
    // seconds drawn at a closing become the next open time; the first opening reuses the draw from
    // startPhase3.
    Invoke("openCloseHinge", rand);
    Engine::GameObject* lid = lidHinge.Get();
    Engine::Collider* collider = colliderRef.Get();
    if (wasOpen) {
        rand = WholeSeconds(4, 9);
        if (lid) lid->GetTransform().SetRotation(Engine::Quat::Euler(0.0f, 0.0f, 0.0f));
        if (collider) collider->SetEnabled(false);
        hingeOpen = false;
    } else {
        // Still reads the open time: with 6 seconds drawn, firing stops after 4 and the lid closes
        // at 6.
        Invoke("stopFiring", rand - StopBeforeClosing);
        rand = WholeSeconds(0, 5);
        if (lid) lid->GetTransform().SetRotation(Engine::Quat::Euler(0.0f, 0.0f, OpenAngle));
        if (collider) collider->SetEnabled(true);
        if (Engine::GameObject* spawner = spawnerRef.Get()) spawner->SetActive(true);
        hingeOpen = true;
    }
}

void TrapDoorScript::stopFiring() {
    if (Engine::GameObject* spawner = spawnerRef.Get()) spawner->SetActive(false);
}

void TrapDoorScript::destroyTrapdoor() { GetWorld().Destroy(GetGameObject()); }

bool TrapDoorScript::CallNamed(std::string_view name) {
    if (name == "startPhase3") startPhase3();
    else if (name == "openCloseHinge") openCloseHinge();
    else if (name == "stopFiring") stopFiring();
    else if (name == "destroyTrapdoor") destroyTrapdoor();
    else return Component::CallNamed(name);
    return true;
}

}  // namespace Thalvor::Boss
