#pragma once
// Stands in for the swimming of the player rig until the rig swims by itself: once play begins it
// drives the rig's body along the track's waypoints, at its speed factor times the level's speed
// factor, for as long as the rig's swimmer component is switched on (the pause switches it off), and
// stops when play is over. It follows the world shift. The boss escaping loses the level: the escape
// is scored, play ends and the level quits as a loss.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Subscription.h"
#include "episodes/thalvor/environment/Waypoint.h"

namespace Thalvor {
class ThalvorGameManager;
}

namespace Thalvor::Environment {
class LevelController;
}

namespace Thalvor::EventsSystem {
class BossEscapeEvent;
class GameBeginEvent;
class WorldShiftEvent;
}  // namespace Thalvor::EventsSystem

namespace Thalvor::Content {

class StandInSwimmer : public Engine::Component {
public:
    Engine::Ref<ThalvorGameManager> thalvorGameManager;
    Engine::Ref<Environment::LevelController> levelController;
    // Where the swim begins.
    Engine::Ref<Environment::Waypoint> startWaypoint;
    // The rig's speed factor, and world units per second per unit of speed.
    float speed = 1.0f;
    float velocityMultiplier = 50.0f;
    // Within this many units of its waypoint the rig heads for the next.
    float reachDistance = 8.0f;

    void OnActivate() override;
    void OnDeactivate() override;
    void PhysicsTick() override;

    void HandleGameBegun(const EventsSystem::GameBeginEvent&);
    void HandleWorldShift(const EventsSystem::WorldShiftEvent& ev);
    void HandleBossEscape(const EventsSystem::BossEscapeEvent&);

    Environment::Waypoint* Heading() const { return heading.Current(); }
    bool Swimming() const { return swimming; }

private:
    Environment::Waypoint::Rider heading;
    bool swimming = false;
    Engine::Subscription gameBegun, worldShift, bossEscape;
};

}  // namespace Thalvor::Content
