/*
 * Steers the rig's body one physics tick at a time. The begin event boards the start waypoint;
 * from then on PhysicsTick sets velocity and rotation towards the waypoint held in `heading` and
 * moves `heading` along the nextWaypoint links as waypoints come within reach. The escape handler
 * and the tick share isDemoComplete: once it is set, the tick holds the body still.
 */
#include "episodes/thalvor/content/StandInSwimmer.h"

#include "common/game/VelmoraScore.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "episodes/thalvor/ThalvorGameManager.h"
#include "episodes/thalvor/environment/LevelController.h"
#include "episodes/thalvor/eventssystem/BossEscapeEvent.h"
#include "episodes/thalvor/eventssystem/EventsJunction.h"
#include "episodes/thalvor/eventssystem/GameBeginEvent.h"
#include "episodes/thalvor/eventssystem/WorldShiftEvent.h"
#include "episodes/thalvor/player/PlayerControl.h"

namespace Thalvor::Content {

using EventsSystem::EventsJunction;

void StandInSwimmer::OnActivate() {
    EventsJunction& bus = EventsJunction::instance();
    gameBegun = bus.Listen<&StandInSwimmer::HandleGameBegun>(this);
    worldShift = bus.Listen<&StandInSwimmer::HandleWorldShift>(this);
    bossEscape = bus.Listen<&StandInSwimmer::HandleBossEscape>(this);
}

void StandInSwimmer::OnDeactivate() {
    gameBegun.Reset();
    worldShift.Reset();
    bossEscape.Reset();
}

void StandInSwimmer::HandleGameBegun(const EventsSystem::GameBeginEvent&) {
    swimming = true;
    heading.Board(startWaypoint.Get());
}

void StandInSwimmer::HandleWorldShift(const EventsSystem::WorldShiftEvent& ev) {
    Engine::Transform& transform = GetTransform();
    transform.SetPosition(transform.Position() + ev.shiftAmount);
}

void StandInSwimmer::HandleBossEscape(const EventsSystem::BossEscapeEvent&) {
    ThalvorGameManager* manager = thalvorGameManager.Get();
    // The flag also keeps the loss from being scored twice, or after play has ended another way.
    if (!manager || ThalvorGameManager::isDemoComplete) return;
    manager->CurrentPointsCreatureEscapes += manager->PointsDeductedForCreatureEscaping;
    // Flag and result are set before GameQuit, so anything it runs already finds play over and
    // lost.
    ThalvorGameManager::isDemoComplete = true;
    manager->GetScore<Common::Game::VelmoraScore>().Win = false;
    manager->GameQuit();
}

void StandInSwimmer::PhysicsTick() {
    auto* body = GetComponent<Engine::Rigidbody>();
    if (!body) return;
    const auto* swimmer = GetComponent<Player::PlayerControl>();
    // Switched off, the swimmer leaves the body to whoever stopped it.
    if (!swimmer || !swimmer->Enabled()) return;
    const Environment::LevelController* level = levelController.Get();
    Environment::Waypoint* target = heading.Current();
    if (!swimming || ThalvorGameManager::isDemoComplete || !level || !target) {
        // A body keeps its last velocity between ticks, so returning without zeroing it would let
        // the rig drift on.
        body->SetVelocity(Engine::Vector3(0.0f));
        return;
    }
    Engine::Transform& transform = GetTransform();
    Engine::Vector3 toTarget = target->GetTransform().Position() - transform.Position();
    if (Engine::Vector::Magnitude(toTarget) < reachDistance) {
        // At the end of the laid path the rig waits for the next module.
        Environment::Waypoint* next = target->nextWaypoint.Get();
        // A waypoint linked to itself counts as the end of the path too.
        if (next && next != target) {
            heading.Board(next);
            target = next;
            toTarget = target->GetTransform().Position() - transform.Position();
        } else {
            body->SetVelocity(Engine::Vector3(0.0f));
            return;
        }
    }
    const Engine::Vector3 direction = Engine::Vector::Normalize(toTarget);
    // With the defaults and a phase speed of 1 this gives 1 * 1 * 50 = 50 units per second.
    body->SetVelocity(direction * speed * level->currentPhaseSpeed * velocityMultiplier);
    transform.SetRotation(Engine::Quat::LookRotation(direction, Engine::Vector::Up()));
}

}  // namespace Thalvor::Content
