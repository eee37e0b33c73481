/*
 * Looks the layer's number up once on creation and compares against it on every entry.
 */
#include "episodes/corvane/CarOutroEvent.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "framework/blocks/ObjectHealth.h"

namespace Corvane {

void CarOutroEvent::OnCreate() { outroTriggerLayer = GetWorld().GetLayers().NameToLayer("QX_Terrain"); }

void CarOutroEvent::OnVolumeEnter(Engine::Collider& other) {
    const Engine::GameObject& object = other.GetGameObject();
    // Layer and tag are both read from the collider's own object, not from a parent.
    if (object.Layer() != outroTriggerLayer || !object.CompareTag("Enemy")) return;
    if (auto* health = objHealth.Get()) health->SetHealth(0);
}

}  // namespace Corvane
