#pragma once
// The level's fixed enemies: twin-barrel turrets on their mounts and wall cannons behind their
// panels, each built with its animators, muzzles, sight and hit volumes, and handed to the level
// script inactive or cycling as it asks.
#include "engine/math/Math.h"

namespace Engine {
class GameObject;
}

namespace Halvek {
class HalvekEnemyCannon;
class HalvekTurretController;
}  // namespace Halvek

namespace Halvek::Content {

struct TurretTiming {
    float initDelay = 3.75f;
    float fireInterval = 2.0f;
    // Longer than the swing back's delay and the swing itself, so the body is at rest between shots.
    float pauseTime = 2.5f;
    float turretGoalAngle = 0.25f;
    float startingPosition = 0.5f;
};

class TurretContent {
public:
    // The names of a turret's and a cannon's parts that others look for.
    static constexpr const char* TurretName = "Turret";
    static constexpr const char* TurretHullName = "Turret Hull";
    static constexpr const char* CannonName = "Wall Cannon";
    static constexpr const char* CannonHullName = "Cannon Hull";
    static constexpr const char* CannonWreckName = "Wall Cannon Wreck";

    // A turret at `at` facing `facing`; hung from the ceiling unless `above`. Its object is left
    // active and the turret idle until the script starts it.
    static HalvekTurretController& Turret(Engine::GameObject& parent, const Engine::Vector3& at, const Engine::Vector3& facing,
                                          bool above, const TurretTiming& timing = {});
    // A wall cannon at `at` facing `facing`, its wreck beside it; cycling from the start unless
    // `manual`.
    static HalvekEnemyCannon& WallCannon(Engine::GameObject& parent, const Engine::Vector3& at, const Engine::Vector3& facing,
                                         bool manual);
};

}  // namespace Halvek::Content
