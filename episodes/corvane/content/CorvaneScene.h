#pragma once
// The car level "Corvane", built by code on the test track's circuit: the player's car at full
// throttle, steered by the head, among six enemy cars lapping their waypoint circuit, with the
// track's zones and respawns and walls along both edges. The race runs a set time from the moment
// the car first drives; when it is up the player has won, the car stops, and a few seconds later the
// game quits into the scoring screen. A car that loses all its health loses the level at once. The
// car falling off the ground pauses the game clocks until it has been put back on it.
//
// The level is laid out round the player's car at the start, at the world origin looking along z,
// where the shared menus and the scripts that point at them expect a level's player to stand.
//
// The player starts behind the enemy cars' grid. A ram takes an enemy car out, gun hits wear it
// down; a killed enemy car leaves the race.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Math.h"
#include "episodes/corvane/content/TestTrack.h"

namespace Engine {
class GameObject;
class Scene;
class SceneRegistry;
}  // namespace Engine

class TimerEvents;

namespace Corvane::UI {
class DamageUISlider;
}
namespace Corvane::Game {
class AnimatorEventFire;
class EventDelay;
}  // namespace Corvane::Game

namespace Corvane::Content {

struct CorvaneTuning {
    CorvaneTuning();
    TestTrackTuning track;
    // Seconds of racing from the car's first drive to the win.
    float raceSeconds = 60.0f;
    // Seconds from the win to the scoring screen.
    float quitDelay = 3.0f;
    // Head turn to steering: a quarter turn of the head is about full lock.
    float steeringSensitivity = 0.7f;
    // Health a ram takes from what the player's car hits (an enemy car's whole health), and how
    // long before the next one counts.
    int ramDamage = 70;
    float ramDelay = 1.0f;
    int pointsPerRampBoost = 5000;
    int pointsPerCannonKill = 10000;
    int pointsPerMachineGunKill = 2500;
};

class CorvaneScene {
public:
    static constexpr const char* SceneName = "Corvane";
    static constexpr int EnemyCars = 6;

    struct Level {
        TestTrack::Track track;
        Engine::Handle<Engine::GameObject> raceClock;
        Engine::Handle<TimerEvents> raceTimer;
        Engine::Handle<Game::AnimatorEventFire> relay;
        Engine::Handle<Game::EventDelay> quitDelay;
        std::vector<Engine::Handle<Engine::GameObject>> walls;
        Engine::Handle<UI::DamageUISlider> healthGauge;
        Engine::Handle<Engine::GameObject> playArea;
        // Where the test track's own coordinates (its centre line) lie in the level.
        Engine::Vector3 offset{0.0f};
    };

    static void Register(Engine::SceneRegistry& registry, CorvaneTuning tuning = {});
    static void Build(Engine::Scene& scene);
    static Level BuildTuned(Engine::Scene& scene, const CorvaneTuning& tuning);

private:
    static void BuildWalls(Engine::Scene& scene, Level& level, const TestTrackTuning& tuning);
    static void SetUpPlayer(Level& level, const CorvaneTuning& tuning);
    static void PlaceOnGrid(Level& level, const TestTrackTuning& tuning);
    static void SetUpEnemies(Level& level);
    static void SetUpScoring(Level& level, const CorvaneTuning& tuning);
    static void BuildRaceClock(Engine::Scene& scene, Level& level, const CorvaneTuning& tuning);
    static void BindEnd(Level& level);
    static void BuildPlayArea(Engine::Scene& scene, Level& level, const TestTrackTuning& tuning);
    static void BuildHud(Level& level);
    static void BuildImpactEffect(Engine::Scene& scene);
    static void CentreOnThePlayer(Engine::Scene& scene, Level& level);
};

}  // namespace Corvane::Content
