#pragma once
// A drone group as the level defines it. The swarm manager holds each definition once and every
// flock started from it shares it: a random spawn point drawn for one start stays for the next.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "episodes/halvek/FlockState.h"
#include "episodes/halvek/MovementConfiguration.h"

namespace Engine {
class GameObject;
}

namespace Halvek {

class DroneMovement;

struct GroupConfiguration {
    std::string GroupID;
    FlockState InitState = FlockState::FollowFlock;
    // What the flock pursues and arrives at; it carries a rigid body whose velocity is read.
    Engine::Ref<Engine::GameObject> Target;
    // Only tested for presence (drones come from the gameplay hub's drone pool).
    Engine::Ref<DroneMovement> Template;
    Engine::Ref<Engine::GameObject> SpawnPoint;
    std::vector<Engine::Ref<Engine::GameObject>> RandomSpawnPoints;
    int InitialGroupCount = 0;
    // Timeline seconds after each created drone; at 0 or below one physics step.
    float SpawnDelay = 0.0f;
    MovementConfiguration MovementConfig;
};

}  // namespace Halvek
