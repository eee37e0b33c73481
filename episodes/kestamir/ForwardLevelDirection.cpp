/*
 * Hands the rotation of forwardDirection to the game manager when something on the player layer
 * enters the volume.
 */
#include "episodes/kestamir/ForwardLevelDirection.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "episodes/kestamir/KestamirGameManager.h"

namespace Kestamir {

void ForwardLevelDirection::OnCreate() {
    if (!kestamirGameManager.Get()) kestamirGameManager.Reset(GetWorld().FindObjectOfType<KestamirGameManager>());
}

void ForwardLevelDirection::OnVolumeEnter(Engine::Collider& inboundCollider) {
    // Other layers are ignored, so enemies or scenery passing through cannot turn the course.
    if (inboundCollider.GetGameObject().Layer() != KestamirGameManager::PlayerLayerIndex.In(GetWorld())) return;
    KestamirGameManager* manager = kestamirGameManager.Get();
    const Engine::GameObject* direction = forwardDirection.Get();
    // If either reference is empty, the manager keeps the direction it had.
    if (manager && direction) manager->SetCurrentForwardLevelRotation(direction->GetTransform().Rotation());
}

}  // namespace Kestamir
