#pragma once
// A test track built by code: an oval circuit of two straights and two half circles on a flat ground
// with barriers at its ends and a pillar beside one straight, the enemy cars on it behind and ahead of
// the player's car, speed and down-force zones, enemy speed zones, and (in the infield, off the
// circuit) each kind of respawn volume and obstacle with the respawn point at the start.
//
// The player's car carries its machine gun and cannon. It is driven round the circuit by a stand-in
// driver (the same driver the enemies have, with a fixed speed), so the enemies have somebody to keep
// up with; the level's own player steers by the chosen style instead.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Math.h"
#include "episodes/corvane/content/CarContent.h"
#include "episodes/corvane/content/WeaponContent.h"

namespace Engine {
class GameObject;
class Image;
class Scene;
}  // namespace Engine

namespace Corvane {
class CorvaneGameManager;
}
namespace Corvane::Car {
class CorvaneMotionController;
}
namespace Corvane::Car::SpeedBoost {
class CarSpeedModifierBoostGauge;
}

namespace Corvane::Content {

struct TestTrackTuning {
    int enemies = 8;
    float straight = 200.0f;  // metres
    float radius = 60.0f;     // of the half circles, at the centre line
    float width = 14.0f;
    float playerSpeed = 45.0f;  // mph, the stand-in driver's
    bool playerDrives = true;
    // Whether the player's car gets the stand-in driver at all; the level's player steers it.
    bool standInDriver = true;
    bool enemiesDrive = true;
    int boostSpeed = 240;
    int secondsCoolDown = 3;
    CarTuning car;
    EnemyTuning enemy;
    WeaponTuning weapons;
};

class TestTrack {
public:
    static constexpr const char* SceneName = "Corvane Test Track";

    struct Track {
        Engine::Handle<Engine::GameObject> managers;
        Engine::Handle<CorvaneGameManager> manager;
        Engine::Handle<WaypointSystem::WaypointCircuit> circuit;
        CarContent::CarParts player;
        WeaponContent::Weapons weapons;
        Engine::Handle<Car::CorvaneMotionController> controllerModel;
        Engine::Handle<Car::Ai::CarAiControl> playerDriver;
        Engine::Handle<Car::SpeedBoost::CarSpeedModifierBoostGauge> gauge;
        Engine::Handle<Engine::Image> blackScreen;
        std::vector<CarContent::EnemyParts> enemies;
        Engine::Handle<Engine::GameObject> pillar;
        Engine::Handle<Engine::GameObject> respawnStart;
        // Off the circuit, in the infield.
        Engine::Handle<Engine::GameObject> stuckVolume;
        Engine::Handle<Engine::GameObject> crashBlock;
        Engine::Handle<Engine::GameObject> wrongWayGate;
        Engine::Handle<Engine::GameObject> teleportGate;
        Engine::Handle<Engine::GameObject> catchBelow;
        // Across the circuit.
        Engine::Handle<Engine::GameObject> speedZone;
        Engine::Handle<Engine::GameObject> downForceZone;
        Engine::Handle<Engine::GameObject> enemyZoneAhead;
        Engine::Handle<Engine::GameObject> enemyZoneBehind;
    };

    static void Build(Engine::Scene& scene) { Build(scene, TestTrackTuning{}); }
    static Track Build(Engine::Scene& scene, const TestTrackTuning& tuning);

    // The centre line at `distance` along the circuit from the start of the first straight, and its
    // heading there.
    static Engine::Vector3 CentreLine(const TestTrackTuning& tuning, float distance);
    static Engine::Vector3 Heading(const TestTrackTuning& tuning, float distance);
    static float Length(const TestTrackTuning& tuning);
    // The flat ground's size across the straights and along them, centred on the circuit.
    static float GroundAcross(const TestTrackTuning& tuning);
    static float GroundAlong(const TestTrackTuning& tuning);

private:
    static void BuildGround(Engine::Scene& scene, Track& track, const TestTrackTuning& tuning);
    static void BuildCircuit(Engine::Scene& scene, Track& track, const TestTrackTuning& tuning);
    static void BuildZones(Engine::Scene& scene, Track& track, const TestTrackTuning& tuning);
    static void BuildRespawns(Engine::Scene& scene, Track& track, const TestTrackTuning& tuning);
    static void BuildPlayer(Engine::Scene& scene, Track& track, const TestTrackTuning& tuning);
    static void BuildCockpit(Track& track, const TestTrackTuning& tuning);
    static void BuildManagers(Engine::Scene& scene, Track& track);
    static void BuildSceneSettings(Track& track);
    static void BuildHands(Track& track, Engine::GameObject& left, Engine::GameObject& right);
    static void BuildEnemies(Engine::Scene& scene, Track& track, const TestTrackTuning& tuning);
};

}  // namespace Corvane::Content
