#pragma once
// The turret level with its flying enemies in reach: the drone and flock pools, the swarm manager,
// the shot director, and the parts of one drone (its root's movement, its body's shooter and health).
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "episodes/halvek/DroneMovement.h"
#include "episodes/halvek/DroneSwarmManager.h"
#include "episodes/halvek/EnemyHealth.h"
#include "episodes/halvek/HalvekEnemy.h"
#include "episodes/halvek/ShotController.h"
#include "episodes/halvek/SwarmController.h"
#include "framework/blocks/Pool.h"
#include "framework/blocks/PoolMember.h"
#include "tests/episodes/halvek/support/TurretWorld.h"

namespace HalvekTest {

class DroneWorld : public TurretWorld {
protected:
    using Pool = QuorvexVR::Application::Pools::Pool;

    // The director sends nobody to attack unless a test lets it.
    DroneWorld() {
        adjust = [this](Halvek::Content::HalvekScene::Level& built) {
            if (auto* director = built.gameplay->GetComponentInChildren<Halvek::ShotController>(true))
                director->dronesCanShoot = false;
            if (adjustDrone) adjustDrone(built.gameplayManager->DronePool->memberTemplate->GetGameObject());
        };
    }

    // Changes the drone template before its pool makes the copies.
    std::function<void(Engine::GameObject&)> adjustDrone;

    static Pool& Drones() { return *Hub().DronePool; }
    static Pool& Controllers() { return *Hub().SwarmControllerPool; }
    static Halvek::DroneSwarmManager& Swarm() { return *Halvek::DroneSwarmManager::Instance(); }
    static Halvek::ShotController& Director() { return *Halvek::ShotController::Instance(); }
    static Engine::GameObject& DroneTemplate() { return Drones().memberTemplate->GetGameObject(); }

    static Engine::GameObject& Body(Engine::GameObject& drone) { return drone.GetTransform().Find("Drone Body")->GetGameObject(); }
    static Halvek::HalvekEnemy& Shooter(Engine::GameObject& drone) { return *Body(drone).GetComponent<Halvek::HalvekEnemy>(); }
    static Halvek::EnemyHealth& Health(Engine::GameObject& drone) { return *Body(drone).GetComponent<Halvek::EnemyHealth>(); }
    static Halvek::DroneMovement& Movement(Engine::GameObject& drone) { return *drone.GetComponent<Halvek::DroneMovement>(); }

    // A drone taken from the pool as the director's single spawns are: placed, not flying with a flock.
    static Engine::GameObject& SpawnDrone(const Engine::Vector3& position) {
        Engine::GameObject* drone = Drones().Spawn(position, Engine::Quat::Identity());
        EXPECT_NE(drone, nullptr);
        return *drone;
    }
    static void DeSpawn(Engine::GameObject& drone) { Drones().DeSpawn(*drone.GetComponent<QuorvexVR::Application::Pools::PoolMember>()); }
};

}  // namespace HalvekTest
