/*
 * Puts an active copy of the ram effect into the world, if a template is set, and then raises the
 * stun event on the bus.
 */
#include "episodes/thalvor/player/ObstacleRam.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "episodes/thalvor/eventssystem/EventsJunction.h"

namespace Thalvor::Player {

void ObstacleRam::PlayerStunsBoss() {
    Engine::Log::Info("Player stuns Boss!");
    if (Engine::GameObject* effect = ramEffectTemplate.Get())
        if (Engine::GameObject* copy = GetWorld().Instantiate(*effect)) copy->SetActive(true);
    // Written on each call, so a changed timerForStun counts from the next ram.
    bossStunEvent.timeStun = timerForStun;
    EventsSystem::EventsJunction::instance(GetWorld()).Raise(bossStunEvent);
}

}  // namespace Thalvor::Player
