/*
 * Handles contact with obstacles: a rock that passes the filter is switched off, a shatter effect
 * is spawned and the distance to the player is reported.
 */
#include "episodes/thalvor/boss/BossCollisionListener.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "episodes/thalvor/ThalvorGameManager.h"
#include "episodes/thalvor/environment/BreakableRock.h"
#include "episodes/thalvor/player/PlayerControl.h"
#include "framework/blocks/Pool.h"

namespace Thalvor::Boss {

void BossCollisionListener::OnVolumeEnter(Engine::Collider& c) {
    Engine::GameObject& object = c.GetGameObject();
    // Both tests must pass: an object on the obstacle layer without a BreakableRock is left
    // standing.
    if (object.Layer() != GetWorld().GetLayers().NameToLayer(ThalvorGameManager::ObstacleLayerName) ||
        !object.GetComponent<Environment::BreakableRock>())
        return;
    object.SetActive(false);
    // The effect appears at this object's position and rotation, not the rock's. Pool and player
    // are independent, so a missing one does not stop the other.
    if (QuorvexVR::Application::Pools::Pool* pool = shatteredFXPool.Get())
        pool->Spawn(GetTransform().Position(), GetTransform().Rotation());
    if (Player::PlayerControl* player = playerControl.Get())
        if (ThalvorGameManager* manager = player->thalvorGameManager.Get())
            manager->HooksBossHittingObstacles(Engine::Vector::Distance(GetTransform().Position(), player->GetTransform().Position()));
}

}  // namespace Thalvor::Boss
