#pragma once
// The low-health vignette in front of the eyes: its material's "_LowHealthAmount" rises from 0 at
// full health to 1 at 25 hit points and below, and the mesh shrinks towards deathVignetteScaleMultiplier
// of its size as the hit points fall.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace Halvek {
class HalvekPlayer;
}

namespace Halvek::UI {

class VignetteHealthController : public Engine::Component {
public:
    static constexpr const char* AmountProperty = "_LowHealthAmount";
    // At and below these hit points the effect is full.
    static constexpr float FullEffectHitPoints = 25.0f;

    Engine::Ref<Halvek::HalvekPlayer> HalvekPlayer;
    // The player's HitPointMax at start.
    float maxHp = 100.0f;
    Engine::Ref<Engine::MeshRenderer> MeshRend;
    Engine::MaterialPtr VignetteMat;
    float hpRemap = 0.0f;
    float lerpScale = 0.0f;
    Engine::Vector3 startVignetteScale{1.0f};
    float deathVignetteScaleMultiplier = 0.8f;

    void OnBegin() override;
    // Called by the player's damage step with the hit points left.
    void UpdateVignette(float currentHp);
};

}  // namespace Halvek::UI
