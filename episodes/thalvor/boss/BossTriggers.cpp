/*
 * Handles volume entries around the boss, each handler first filtering by the layer of the
 * collider that came in. The listener on the boss removes rocks and reports the impact, the intro
 * trigger plays its one-time scene change, and the end-game trigger only raises a phase change on
 * the event bus.
 */
#include "episodes/thalvor/boss/BossTriggers.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "episodes/thalvor/ThalvorGameManager.h"
#include "episodes/thalvor/environment/BreakableRock.h"
#include "episodes/thalvor/eventssystem/EventsJunction.h"
#include "episodes/thalvor/eventssystem/PhaseChangeEvent.h"
#include "episodes/thalvor/player/PlayerControl.h"
#include "framework/blocks/Pool.h"

namespace Thalvor::Boss {

namespace {

bool OnLayer(const Engine::GameObject& object, const char* name) {
    return object.Layer() == object.GetWorld().GetLayers().NameToLayer(name);
}

}  // namespace

void BossCollisionListener::OnVolumeEnter(Engine::Collider& c) {
    Engine::GameObject& object = c.GetGameObject();
    // The layer alone is not enough: other obstacles share it, and only objects with a
    // BreakableRock are switched off.
    if (!OnLayer(object, ThalvorGameManager::ObstacleLayerName) || !object.GetComponent<Environment::BreakableRock>()) return;
    object.SetActive(false);
    // The effect appears at the boss's position and rotation, not at the rock's. A missing pool
    // skips just the effect.
    if (QuorvexVR::Application::Pools::Pool* pool = shatteredFXPool.Get())
        pool->Spawn(GetTransform().Position(), GetTransform().Rotation());
    if (Player::PlayerControl* player = playerControl.Get())
        if (ThalvorGameManager* manager = player->thalvorGameManager.Get())
            manager->HooksBossHittingObstacles(Engine::Vector::Distance(GetTransform().Position(), player->GetTransform().Position()));
}

// Each reference is optional, and a missing one skips only its own step.
void BossIntroTrigger::OnVolumeEnter(Engine::Collider& other) {
    if (!OnLayer(other.GetGameObject(), ThalvorGameManager::BossLayerName)) return;
    if (Engine::GameObject* off = objectToDisable.Get()) off->SetActive(false);
    if (Engine::GameObject* on = objectToEnable.Get()) on->SetActive(true);
    if (Common::HapticFeedback* left = DamageLeft.Get()) left->ActivateHaptic();
    if (Common::HapticFeedback* right = DamageRight.Get()) right->ActivateHaptic();
    const Engine::GameObject* centre = forcePosition.Get();
    for (const Engine::Ref<Engine::Rigidbody>& piece : debris) {
        Engine::Rigidbody* body = piece.Get();
        if (!body) continue;
        // Without a centre the pieces get no push but still receive the random spin below.
        if (centre) body->AddExplosionForce(force, centre->GetTransform().Position(), forceRadius, 0.0f, Engine::ForceMode::Force);
        body->AddTorque(Engine::Random::InsideUnitSphere(), Engine::ForceMode::VelocityChange);
    }
    // Switching itself off makes the intro play once, even if further boss colliders enter later.
    GetGameObject().SetActive(false);
}

void BossEndgameTrigger::OnVolumeEnter(Engine::Collider& other) {
    if (!OnLayer(other.GetGameObject(), ThalvorGameManager::BossLayerName)) return;
    // Phase 4 ends the chase, but nothing is stopped here: that is left to the event's listeners.
    EventsSystem::EventsJunction::instance(GetWorld()).Raise(EventsSystem::PhaseChangeEvent(4, 3.0f));
}

}  // namespace Thalvor::Boss
