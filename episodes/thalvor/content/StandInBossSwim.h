#pragma once
// Stands in for the boss's movement until the boss swims by itself: once play begins it takes the boss
// along the track's waypoints ahead of the player, at the level's speed factor, keeping between
// `lead` and `maxLead` units in front along the tunnel (faster when the player comes closer, fastest
// when the player has swum past, waiting when the player falls behind), for as long as the boss's movement component is switched on (the pause switches it
// off), and stops when play is over. The boss's movement takes it along with the world shift.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "episodes/thalvor/environment/Waypoint.h"

namespace Thalvor::Environment {
class LevelController;
}

namespace Thalvor::EventsSystem {
class GameBeginEvent;
class WorldShiftEvent;
}  // namespace Thalvor::EventsSystem

namespace Thalvor::Content {

class StandInBossSwim : public Engine::Component {
public:
    Engine::Ref<Environment::LevelController> levelController;
    Engine::Ref<Engine::GameObject> player;
    // Where the swim begins.
    Engine::Ref<Environment::Waypoint> startWaypoint;
    float lead = 150.0f;
    float maxLead = 250.0f;
    // Speed factors behind the player, near it and between the two distances; world units per second
    // per unit.
    float overtakenSpeed = 3.0f;
    float catchUpSpeed = 1.5f;
    float speed = 1.0f;
    float velocityMultiplier = 50.0f;
    // Within this many units of its waypoint the boss heads for the next.
    float reachDistance = 8.0f;

    void OnActivate() override;
    void OnDeactivate() override;
    void PhysicsTick() override;

    void HandleGameBegun(const EventsSystem::GameBeginEvent&);

    Environment::Waypoint* Heading() const { return heading.Current(); }
    bool Swimming() const { return swimming; }

private:
    Environment::Waypoint::Rider heading;
    bool swimming = false;
    Engine::Subscription gameBegun;
};

}  // namespace Thalvor::Content
