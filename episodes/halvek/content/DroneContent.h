#pragma once
// The turret level's flying enemies: the drone and flock-controller pools, the swarm manager with the
// level's drone groups and the targets they chase, and the shot director. Nothing spawns until the
// level script sets the director's limit and spawners or starts a group.
#include <string>
#include <vector>

#include "episodes/halvek/MovementConfiguration.h"
#include "episodes/halvek/content/HalvekScene.h"

namespace Engine {
class GameObject;
class Scene;
}  // namespace Engine

namespace Halvek::Content {

class DroneContent {
public:
    static constexpr int DronePoolSize = 40;
    static constexpr int ControllerPoolSize = 8;
    static constexpr float DroneRadius = 0.25f;
    static constexpr float DroneHitRadius = 0.3f;
    static constexpr int DroneHealth = 50;

    // The steering every group of the level flies with, its forward ray seeing `avoidMask`.
    static MovementConfiguration Flying(std::uint32_t avoidMask);
    static constexpr const char* DroneLayer = "HalvekDrone";

    // The drones' hit volumes get a layer of their own, and drones neither test each other nor their
    // steering spheres: a gathered flock would otherwise cost the physics step every pair of drones.
    // Returns the drones' layer.
    static int SetUpLayers(Engine::Scene& scene);
    // An inactive drone template under `parent`: the root with its movement, body and sphere, the
    // shooter's body with its health and hit volume on `droneLayer`, the spin mesh and the emitter.
    static Engine::GameObject& DroneTemplate(Engine::GameObject& parent, const std::string& name, int droneLayer);

    static void Build(Engine::Scene& scene, HalvekScene::Level& level);
    // Faults of the drone side of a built level, appended as lines.
    static void Validate(const HalvekScene::Level& level, std::vector<std::string>& faults);
};

}  // namespace Halvek::Content
