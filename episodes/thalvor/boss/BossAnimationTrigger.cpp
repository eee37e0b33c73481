/*
 * Invokes the bound event when a collider on the boss layer enters, then by default switches its
 * own object off.
 */
#include "episodes/thalvor/boss/BossAnimationTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "episodes/thalvor/ThalvorGameManager.h"

namespace Thalvor::Boss {

void BossAnimationTrigger::OnVolumeEnter(Engine::Collider& other) {
    const Engine::GameObject& object = other.GetGameObject();
    if (object.Layer() != GetWorld().GetLayers().NameToLayer(ThalvorGameManager::BossLayerName)) return;
    // Without listeners it returns before the switch-off, so the volume stays armed for a later
    // pass.
    if (animEvent.ListenerCount() == 0) return;
    animEvent.Invoke();
    if (disableAfterTrigger) GetGameObject().SetActive(false);
}

}  // namespace Thalvor::Boss
