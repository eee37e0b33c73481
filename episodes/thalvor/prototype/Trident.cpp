/*
 * Sorts whatever enters the trident's volume by its layer: an entry goes through the wall, rock
 * and fish checks in turn, and each acts on its own layer. Boss hits take a separate path, over
 * the episode's event bus, and start a routine that switches the hit collider off and on again.
 * The particles, haptics, manager and collider are scene references that are skipped when empty.
 */
#include "episodes/thalvor/prototype/Trident.h"

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "episodes/thalvor/ThalvorGameManager.h"
#include "episodes/thalvor/boss/HomingFishControl.h"
#include "episodes/thalvor/environment/BreakableRock.h"
#include "episodes/thalvor/eventssystem/BossTargetHitEvent.h"
#include "episodes/thalvor/eventssystem/EventsJunction.h"

namespace Thalvor::Prototype {

namespace {

bool OnLayer(const Engine::GameObject& object, const char* name) {
    return object.Layer() == object.GetWorld().GetLayers().NameToLayer(name);
}

void Play(const Engine::Ref<Engine::ParticleSystem>& particles) {
    if (Engine::ParticleSystem* p = particles.Get()) p->Play();
}

void Stop(const Engine::Ref<Engine::ParticleSystem>& particles) {
    if (Engine::ParticleSystem* p = particles.Get()) p->Stop();
}

void Haptic(const Engine::Ref<Common::HapticFeedback>& haptic) {
    if (Common::HapticFeedback* h = haptic.Get()) h->ActivateHaptic();
}

}  // namespace

// Listening lasts from creation to teardown, not just while the trident is active, which is why
// HandleBossHit looks at the hierarchy before it starts a routine.
void Trident::OnCreate() { bossHit = EventsSystem::EventsJunction::instance(GetWorld()).Listen<&Trident::HandleBossHit>(this); }

void Trident::OnVolumeEnter(Engine::Collider& other) {
    Engine::GameObject& object = other.GetGameObject();
    WallScrape(object);
    RockBreak(object);
    RocketFish(object);
}

void Trident::WallScrape(Engine::GameObject& other) {
    // Entering anything that is not a wall ends the scrape effect, so touching a rock after a wall
    // stops it.
    if (OnLayer(other, ThalvorGameManager::WallLayerName)) Play(particleFXWallScrape);
    else Stop(particleFXWallScrape);
}

void Trident::RockBreak(Engine::GameObject& other) {
    if (!OnLayer(other, ThalvorGameManager::ObstacleLayerName)) {
        Stop(particleFXRockDash);
        return;
    }
    // An obstacle without a BreakableRock costs nothing and leaves the dash effect as it was,
    // neither started nor stopped.
    if (!other.GetComponent<Environment::BreakableRock>()) return;
    Haptic(breakableRockHaptic);
    other.SetActive(false);
    Play(particleFXRockDash);
    if (ThalvorGameManager* manager = thalvorGameManager.Get()) {
        // The deduction comes first, so the manager's value is already lowered when
        // HooksHittingObstacles runs.
        manager->CurrentPointsAddedPerDestructible -= manager->PointsDeductedPerDestructible;
        manager->HooksHittingObstacles();
    }
}

void Trident::RocketFish(Engine::GameObject& other) {
    if (!OnLayer(other, ThalvorGameManager::DamageLayerName)) return;
    if (Boss::HomingFishControl* fish = other.GetComponent<Boss::HomingFishControl>()) {
        Haptic(homingFishHaptic);
        fish->Kill(false);
    }
}

void Trident::HandleBossHit(const EventsSystem::BossTargetHitEvent&) {
    // A trident put away with its hand (the outro) has no collider to rest.
    if (GetGameObject().ActiveInHierarchy()) StartRoutine(TemporaryDisable());
}

Engine::Routine Trident::TemporaryDisable() {
    if (Engine::Collider* c = hitCollider.Get()) c->SetEnabled(false);
    co_await Engine::WaitForSeconds{RestSeconds, timeLine.Get()};
    // The collider is looked up again because it may have gone during the wait.
    if (Engine::Collider* c = hitCollider.Get()) c->SetEnabled(true);
}

}  // namespace Thalvor::Prototype
