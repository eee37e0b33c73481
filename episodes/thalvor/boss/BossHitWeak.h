#pragma once
// A weak point: a glowing node on the boss's body that bursts when the player's body touches it
// while it is hittable. The first touch spends it for good (counted once, its burst shown, its
// renderer, dash target and collider off, the node shrunk into the body). Switching it fades its
// glow over a second between the dim and the bright colour.
#include "common/HapticFeedback.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/render/Material.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/timecontrol/Timeline.h"
#include "episodes/thalvor/boss/HittableBase.h"

namespace QuorvexVR::Application::Pools {
class Pool;
}

namespace Thalvor {
class ThalvorGameManager;
}

namespace Thalvor::Boss {

class BossHitWeak : public HittableBase {
public:
    static constexpr float FadeSeconds = 1.0f;
    static constexpr float ShrinkSeconds = 0.5f;
    // Seconds the burst effect shows before it goes back to its pool.
    static constexpr float BurstSeconds = 1.0f;

    Engine::Ref<Engine::Timeline> timeline;
    Engine::Ref<QuorvexVR::Application::Pools::Pool> hitFXPool;
    Engine::Ref<Engine::SkinnedMeshRenderer> nodeMesh;
    int blendshapeIdx = -1;
    Engine::MaterialPtr thisMaterial;
    Engine::Color deactiveColor{0.1f, 0.0f, 0.0f, 1.0f};
    Engine::Color activeColor{1.0f, 0.0f, 0.0f, 1.0f};
    Engine::Ref<ThalvorGameManager> thalvorGameManager;
    Engine::Ref<Common::HapticFeedback> bossHitHaptic;

    BossHitWeak() { numHitsToKill = 1; }

    void OnCreate() override;
    void OnVolumeEnter(Engine::Collider& other) override;
    void Hit() override;
    void ToggleEnableHits(bool enabled) override;

private:
    Engine::Routine ColorFade(Engine::Color from, Engine::Color to, float duration);
    Engine::Routine Shrink();
    float DeltaTime() const;
};

}  // namespace Thalvor::Boss
