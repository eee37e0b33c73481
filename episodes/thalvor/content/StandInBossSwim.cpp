#include "episodes/thalvor/content/StandInBossSwim.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "episodes/thalvor/ThalvorGameManager.h"
#include "episodes/thalvor/boss/BossMovement.h"
#include "episodes/thalvor/environment/LevelController.h"
#include "episodes/thalvor/eventssystem/EventsJunction.h"
#include "episodes/thalvor/eventssystem/GameBeginEvent.h"
#include "episodes/thalvor/eventssystem/WorldShiftEvent.h"

namespace Thalvor::Content {

using EventsSystem::EventsJunction;

void StandInBossSwim::OnActivate() {
    EventsJunction& bus = EventsJunction::instance();
    gameBegun = bus.Listen<&StandInBossSwim::HandleGameBegun>(this);
}

void StandInBossSwim::OnDeactivate() {
    gameBegun.Reset();
}

void StandInBossSwim::HandleGameBegun(const EventsSystem::GameBeginEvent&) {
    swimming = true;
    // The boss waits ahead of the player: it heads for the first waypoint in front of it (the track
    // runs along +z).
    Environment::Waypoint* at = startWaypoint.Get();
    const float z = GetTransform().Position().z;
    for (int i = 0; at && i < 64 && at->GetTransform().Position().z < z; ++i) {
        Environment::Waypoint* next = at->nextWaypoint.Get();
        if (!next || next == at) break;
        at = next;
    }
    heading.Board(at);
}

void StandInBossSwim::PhysicsTick() {
    // Switched off, the movement leaves the boss where it is.
    const auto* movement = GetComponent<Boss::BossMovement>();
    if (!movement || !movement->Enabled()) return;
    const Environment::LevelController* level = levelController.Get();
    const Engine::GameObject* swimmer = player.Get();
    Environment::Waypoint* target = heading.Current();
    if (!swimming || ThalvorGameManager::isDemoComplete || !level || !swimmer || !target) return;
    Engine::Transform& transform = GetTransform();
    // How far ahead along the tunnel (+z); below 0 the player has swum past.
    const float ahead = transform.Position().z - swimmer->GetTransform().Position().z;
    if (ahead > maxLead) return;
    Engine::Vector3 toTarget = target->GetTransform().Position() - transform.Position();
    if (Engine::Vector::Magnitude(toTarget) < reachDistance) {
        // At the end of the laid path the boss waits for the next module.
        Environment::Waypoint* next = target->nextWaypoint.Get();
        if (!next || next == target) return;
        heading.Board(next);
        toTarget = next->GetTransform().Position() - transform.Position();
    }
    const Engine::Vector3 direction = Engine::Vector::Normalize(toTarget);
    const float factor = ahead < 0.0f ? overtakenSpeed : ahead < lead ? catchUpSpeed : speed;
    const float step = factor * level->currentPhaseSpeed * velocityMultiplier * Engine::Time::FixedDeltaTime();
    transform.SetPosition(transform.Position() + direction * step);
    transform.SetRotation(Engine::Quat::LookRotation(direction, Engine::Vector::Up()));
}

}  // namespace Thalvor::Content
