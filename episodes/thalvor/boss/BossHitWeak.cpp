/*
 * Runs a weak point from glow to burst. ToggleEnableHits passes the switch to the base class and
 * starts a glow fade, and a touch on the player layer leads to Hit, which spends the point once.
 * Fade and shrink run as routines on this object and take their time step from DeltaTime, whereas
 * the effect's return to the pool waits on the pool's object.
 */
#include "episodes/thalvor/boss/BossHitWeak.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "episodes/thalvor/ThalvorGameManager.h"
#include "episodes/thalvor/boss/DashTarget.h"
#include "framework/blocks/Pool.h"
#include "framework/blocks/PoolMember.h"

namespace Thalvor::Boss {

namespace {

namespace Pools = QuorvexVR::Application::Pools;

// Runs on the pool's object, not the weak point's: the shrink deactivates the weak point half-way
// through the burst, which would end a routine of its own and leave the effect out of its pool.
Engine::Routine ReturnToPool(Engine::Handle<Pools::Pool> pool, Engine::Handle<Pools::PoolMember> member, float seconds) {
    co_await Engine::WaitForSeconds{seconds};
    Pools::Pool* owner = pool.Get();
    Pools::PoolMember* effect = member.Get();
    // Pool and effect are looked up again after the wait, because either may have gone meanwhile.
    // An effect that is already inactive is not handed back a second time.
    if (owner && effect && effect->GetGameObject().ActiveSelf()) owner->DeSpawn(*effect);
}

}  // namespace

void BossHitWeak::OnCreate() {
    HittableBase::OnCreate();
    if (Engine::Renderer* renderer = GetComponent<Engine::Renderer>()) thisMaterial = renderer->GetMaterial();
    overrideKilled = true;
    if (thisMaterial) thisMaterial->SetColor("_EmissionColor", deactiveColor);
}

void BossHitWeak::OnVolumeEnter(Engine::Collider& other) {
    const Engine::GameObject& object = other.GetGameObject();
    if (object.Layer() == GetWorld().GetLayers().NameToLayer(ThalvorGameManager::PlayerLayerName)) Hit();
}

void BossHitWeak::Hit() {
    // The flag is set before anything else happens, so a second collider touching the point cannot
    // repeat the burst or the haptics.
    if (hittableKilled) return;
    hittableKilled = true;
    HittableBase::Hit();
    if (Common::HapticFeedback* haptic = bossHitHaptic.Get()) haptic->ActivateHaptic();
    if (Pools::Pool* pool = hitFXPool.Get()) {
        const Engine::Transform& at = pool->GetTransform();
        if (Engine::GameObject* effect = pool->Spawn(at.Position(), at.Rotation()))
            if (Pools::PoolMember* member = effect->GetComponent<Pools::PoolMember>())
                pool->StartRoutine(ReturnToPool(Engine::Handle<Pools::Pool>(pool), Engine::Handle<Pools::PoolMember>(member), BurstSeconds));
    }
    // With the default index of -1 there is no shrink, and the object then stays active with its
    // renderer, dash target and collider off.
    if (blendshapeIdx >= 0) StartRoutine(Shrink());
    if (Engine::Renderer* renderer = GetComponent<Engine::Renderer>()) renderer->SetEnabled(false);
    if (DashTarget* target = GetComponent<DashTarget>()) target->SetEnabled(false);
    // The collider goes off at once rather than with the object, which stays active for the half
    // second of the shrink.
    if (Engine::Collider* collider = GetComponent<Engine::Collider>()) collider->SetEnabled(false);
}

void BossHitWeak::ToggleEnableHits(bool enabled) {
    HittableBase::ToggleEnableHits(enabled);
    // The base class has the new state by now; an inactive point only misses the fade, as it could
    // not run the routine.
    if (!IsActiveAndEnabled()) return;
    if (enabled)
        StartRoutine(ColorFade(deactiveColor, activeColor, FadeSeconds));
    else
        StartRoutine(ColorFade(activeColor, deactiveColor, FadeSeconds));
}

// Uses the bound timeline's step, so fade and shrink follow that clock when it slows down or
// stops; without one the engine's frame time applies.
float BossHitWeak::DeltaTime() const {
    const Engine::Timeline* clock = timeline.Get();
    return clock ? static_cast<float>(clock->DeltaTime()) : Engine::Time::DeltaTime();
}

Engine::Routine BossHitWeak::ColorFade(Engine::Color from, Engine::Color to, float duration) {
    if (thisMaterial) thisMaterial->EnableKeyword("_EMISSION");
    float elapsed = 0.0f;
    while (elapsed <= duration) {
        if (thisMaterial) thisMaterial->SetColor("_EmissionColor", Engine::Color::Lerp(from, to, elapsed / duration));
        elapsed += DeltaTime();
        co_await Engine::NextFrame{};
    }
}

Engine::Routine BossHitWeak::Shrink() {
    float t = 0.0f;
    while (t < ShrinkSeconds) {
        // The weight grows linearly with time: at t = 0.25 of 0.5 seconds it is 50.
        if (Engine::SkinnedMeshRenderer* mesh = nodeMesh.Get()) mesh->SetBlendShapeWeight(blendshapeIdx, Engine::Mathf::Lerp(0.0f, 100.0f, t / ShrinkSeconds));
        co_await Engine::EndOfFrame{};
        t += DeltaTime();
    }
    // The loop ends before it draws the full weight, so 100 is set here. Deactivation must come
    // last, because it ends this routine.
    if (Engine::SkinnedMeshRenderer* mesh = nodeMesh.Get()) mesh->SetBlendShapeWeight(blendshapeIdx, 100.0f);
    GetGameObject().SetActive(false);
}

}  // namespace Thalvor::Boss
