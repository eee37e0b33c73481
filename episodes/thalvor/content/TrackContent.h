#pragma once
// Scene content of the endless tunnel: the kinds of track module (their walls, waypoint paths,
// obstacles, boost volumes and caustic lights), built once each as an inactive template, the pools
// the track builder takes copies from, the phases' module sets, and the starting cave the player
// begins in. The end cave, the phase-3 connector, holds the outro volume and the finale's places.
//
// Modules run along +z: each one's entry snap sits at the back of its box, its exit snap at the front,
// both facing +z, so the tunnel meanders sideways and up and down but never turns back.
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Math.h"
#include "episodes/thalvor/environment/ModuleType.h"

namespace Engine {
class GameObject;
class Scene;
}  // namespace Engine

namespace QuorvexVR::Application::Pools {
class Pool;
}

namespace Thalvor::Environment {
class LevelBuilder;
class LevelModule;
class Waypoint;
}  // namespace Thalvor::Environment

namespace Thalvor::Content {

// One kind of module, as the track content lays it out.
struct ModuleKind {
    std::string name;
    Environment::ModuleType type = Environment::ModuleType::Tunnel;
    // Inside of the tunnel box, in world units: width (x), height (y), length (z).
    Engine::Vector3 size{80.0f, 60.0f, 300.0f};
    // Where the exit snap lies across the track from the entry snap (x, y).
    Engine::Vector2 exitOffset{0.0f, 0.0f};
    bool rocks = false;
    bool boost = false;
    // The path splits in two around a pillar and joins again.
    bool branching = false;
    // The last cave: closed at its far end, with the outro and the boss's trap doors.
    bool end = false;
    // The mouth of the caverns: its roof comes down as the boss breaks through.
    bool collapse = false;
};

class TrackContent {
public:
    // Modules of one kind out at once, at most: the live list holds up to five (one of them on its
    // way back), and a module a follower stands on may stay a little longer.
    static constexpr int ModulePoolSize = 6;
    // A connector is laid once per phase.
    static constexpr int ConnectorPoolSize = 2;
    // Distance of the first and last waypoint from the ends of their module, so that the segment
    // across the seam of two modules has a length.
    static constexpr float WaypointInset = 20.0f;
    static constexpr float WallThickness = 4.0f;

    // What the rest of the level refers to.
    struct Links {
        Engine::GameObject* player = nullptr;              // the rig, for the boost volumes
        Engine::GameObject* leftHand = nullptr;            // the hand that touches boosts
        Engine::GameObject* blackScreen = nullptr;         // for the outro
        Engine::GameObject* boss = nullptr;
        Engine::GameObject* gameplayHand = nullptr;
        Engine::GameObject* outroHand = nullptr;
        // The finale's prompt, when it is shown elsewhere than in the last cave.
        Engine::GameObject* shockwavePrompt = nullptr;
        // What the last cave's trap doors fire, and the boss's homing projectiles.
        QuorvexVR::Application::Pools::Pool* trapShots = nullptr;
        QuorvexVR::Application::Pools::Pool* homingShots = nullptr;
    };

    struct Track {
        Engine::Handle<Environment::LevelBuilder> builder;
        Engine::Handle<Environment::LevelModule> start;
        // The first waypoint of the starting cave.
        Engine::Handle<Environment::Waypoint> firstWaypoint;
        // Per phase, its connector pools, then its module pools.
        std::vector<std::vector<Engine::Handle<QuorvexVR::Application::Pools::Pool>>> connectors, modules;
    };

    // The kinds of the three phases (connectors apart) and the connectors.
    static std::vector<std::vector<ModuleKind>> PhaseModules();
    static std::vector<std::vector<ModuleKind>> PhaseConnectors();
    static ModuleKind StartCave();

    static Track Build(Engine::Scene& scene, const Links& links);
    // One module of `kind` below `parent`, inactive unless `active`.
    static Environment::LevelModule& BuildModule(Engine::GameObject& parent, const ModuleKind& kind, const Links& links,
                                                 bool active);
    // A pool of `size` copies of an inactive template of `kind`.
    static QuorvexVR::Application::Pools::Pool& BuildPool(Engine::GameObject& pools, Engine::GameObject& templates,
                                                          const ModuleKind& kind, const Links& links, int size);
};

}  // namespace Thalvor::Content
