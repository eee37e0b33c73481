#pragma once
// Scene content of the running level "Zephran": the manager, the tube track with its path, barriers,
// pull-back volumes, train bonuses and finish, the runner's rig (path follower, controller, wall
// running, floor alignment, camera and two hands), the rival with its waypoints and behaviour tree,
// and the effects the scene wires to their events.
#include <vector>

#include "engine/core/Handle.h"

namespace Engine {
class GameObject;
class Scene;
class SceneRegistry;
class SplinePath;
}  // namespace Engine

namespace Zephran {
class SurgeController;
class ZephranController;
class ZephranManager;
class ZephranPoint;
}  // namespace Zephran

namespace Zephran::Content {

// Level settings a run may change; the defaults are the game's.
struct ZephranTuning {
    // Without the rival (a run against the clock alone).
    bool rival = true;
    bool obstacles = true;
};

class ZephranScene {
public:
    static constexpr const char* SceneName = "Zephran";
    static constexpr const char* LevelClock = "Level";
    static constexpr const char* PlayerLayerName = "Player";
    static constexpr const char* HandsLayerName = "Hands";
    static constexpr const char* FloorLayerName = "Floor";

    struct Level {
        Engine::Handle<ZephranManager> manager;
        Engine::Handle<ZephranController> runner;
        Engine::Handle<SurgeController> rival;
        Engine::Handle<ZephranPoint> finish;
        Engine::Handle<Engine::SplinePath> path;
        Engine::Handle<Engine::GameObject> head;  // the main camera
        Engine::Handle<Engine::GameObject> body;  // the rotating rig that meets the track's volumes
    };

    using Tuning = ZephranTuning;

    static void Build(Engine::Scene& scene);
    static Level BuildTuned(Engine::Scene& scene, const Tuning& tuning);
};

}  // namespace Zephran::Content
