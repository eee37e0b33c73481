/*
 * A repeating call, started on creation and dispatched by name, tests a box for overlapping
 * colliders. The position is saved just when the box is empty, so the last clear spot survives
 * while something overlaps.
 */
#include "episodes/thalvor/player/PlayerResetController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace Thalvor::Player {

void PlayerResetController::OnCreate() { InvokeRepeating("CheckForSafePosition", 0.0f, checkTime); }

// The string must match the one given to InvokeRepeating in OnCreate; other names go to the base
// class.
bool PlayerResetController::CallNamed(std::string_view name) {
    if (name == "CheckForSafePosition") {
        CheckForSafePosition();
        return true;
    }
    return Component::CallNamed(name);
}

void PlayerResetController::CheckForSafePosition() {
    const Engine::GameObject* centre = safetyCheckCenter.Get();
    // Without a centre object the box sits on this object's own position.
    const Engine::Vector3 at = centre ? centre->GetTransform().Position() : GetTransform().Position();
    collisionHits.clear();
    overlaps.clear();
    Engine::Physics::Get().OverlapBox(at, safetyExtents, GetTransform().LocalRotation(), overlaps, intersectingLayer);
    for (Engine::Collider* hit : overlaps) collisionHits.emplace_back(hit);
    if (collisionHits.empty()) lastSavedPosition = GetTransform().Position();
}

}  // namespace Thalvor::Player
