/*
 * Raises the change to phase 4 on the bus when a collider on the boss layer enters; the layer test
 * keeps the player and other swimmers from ending the chase.
 */
#include "episodes/thalvor/boss/BossEndgameTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "episodes/thalvor/ThalvorGameManager.h"
#include "episodes/thalvor/eventssystem/EventsJunction.h"
#include "episodes/thalvor/eventssystem/PhaseChangeEvent.h"

namespace Thalvor::Boss {

void BossEndgameTrigger::OnVolumeEnter(Engine::Collider& other) {
    if (other.GetGameObject().Layer() != GetWorld().GetLayers().NameToLayer(ThalvorGameManager::BossLayerName)) return;
    EventsSystem::EventsJunction::instance(GetWorld()).Raise(EventsSystem::PhaseChangeEvent(4, 3.0f));
}

}  // namespace Thalvor::Boss
