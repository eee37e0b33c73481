/*
 * Accumulates timeline seconds from activation and turns them into an x offset for the emission
 * map on each physics step.
 */
#include "episodes/orthelle/fx/DemiGoddess_WeaponMaterialController.h"

#include "common/TakeTimeline.h"
#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "engine/render/Material.h"

namespace Orthelle::FX {

void DemiGoddess_WeaponMaterialController::OnActivate() {
    initializationTime = 0.0f;
    rend.Reset(GetComponent<Engine::MeshRenderer>());
    timeline.Reset(Common::TakeTimeline(*this, Common::MissingTimeline::Plain));
}

void DemiGoddess_WeaponMaterialController::PhysicsTick() {
    const Engine::Timeline* clock = timeline.Get();
    if (!clock) return;
    initializationTime += static_cast<float>(clock->DeltaTime());
    Engine::MeshRenderer* renderer = rend.Get();
    Engine::MaterialPtr material = renderer ? renderer->GetMaterial() : nullptr;
    if (!material) return;
    // With the default range and speed, 0.25 s gives -0.5 and 0.5 s gives 0. A speed of 2 gets
    // there in half the time.
    const float x = Engine::Mathf::Lerp(minOffsetX, maxOffsetX, initializationTime * speed);
    material->SetTextureOffset(EmissionMapProperty, {x, 0.0f});
}

// Clears the count, so InitializationTime reads 0 while the weapon is away.
void DemiGoddess_WeaponMaterialController::OnDeactivate() { initializationTime = 0.0f; }

}  // namespace Orthelle::FX
