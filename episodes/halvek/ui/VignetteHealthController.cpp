/*
 * Registers with the player at start, then turns the hit points passed to UpdateVignette into a
 * material amount and a mesh scale.
 */
#include "episodes/halvek/ui/VignetteHealthController.h"

#include "common/HelperClass.h"
#include "engine/core/Transform.h"
#include "episodes/halvek/HalvekPlayer.h"

namespace Halvek::UI {

void VignetteHealthController::OnBegin() {
    HalvekPlayer.Reset(Halvek::HalvekPlayer::Instance());
    // Each update scales from this stored size and not from the current one, so repeated calls do
    // not shrink the mesh further.
    startVignetteScale = GetTransform().LocalScale();
    if (Halvek::HalvekPlayer* player = HalvekPlayer.Get()) {
        player->HalvekVignetteHealthController.Reset(this);
        maxHp = static_cast<float>(player->HitPointMax);
    }
    if (Engine::MeshRenderer* renderer = MeshRend.Get()) {
        VignetteMat = renderer->GetMaterial();
        if (VignetteMat) VignetteMat->SetFloat(AmountProperty, 0.0f);
    }
}

void VignetteHealthController::UpdateVignette(float currentHp) {
    hpRemap = HelperClass::remapRangeClamped(FullEffectHitPoints, maxHp, 1.0f, 0.0f, currentHp);
    if (!VignetteMat) return;
    // With maxHp 100, 40 hit points give 0.6, and the default multiplier of 0.8 then leaves 0.88
    // of the start size.
    lerpScale = (maxHp - currentHp) / maxHp;
    const float t = Engine::Mathf::Clamp01(lerpScale);
    GetTransform().SetLocalScale(startVignetteScale + (startVignetteScale * deathVignetteScaleMultiplier - startVignetteScale) * t);
    VignetteMat->SetFloat(AmountProperty, hpRemap);
}

}  // namespace Halvek::UI
