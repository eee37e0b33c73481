#pragma once
// How the autopilot plays the turret level: as a player with one controller, by looking at the
// scene. Each frame it sees the enemies (the shooters the director lists, the turrets and the wall
// cannons that still stand), the shots coming at it and the boss's lasers, and:
// - picks a target: the shooter that just fired, else the nearest, looks at it and turns the arm
//   cannon onto it, and holds the click once the cannon points within a few degrees; the pointer in
//   that hand then rests on the target, and its dwell fires a burst of its own. A burst's end, and
//   the pointer going idle as its target goes, stop the arm under the held click too, so then it
//   lets go and presses again;
// - takes the Sonic cannon (a stroke to the right) against shields, clusters and the cannons'
//   armour, and the beam again (a stroke to the left) otherwise;
// - raises the shield (a stroke upwards) when a shot will reach its head within a moment, holds it
//   into the shot, and lowers it (a stroke to the left) once no shot is near;
// - leans its head out of a laser beam that sweeps toward it, staying inside the play area.
// It keeps its pointer off the pause menu's dwell button ahead of it (targets behind it wait), and
// should the game be paused all the same, it resumes through the pause menu.
// It draws its reaction pauses and the lean.
#include <cstdint>
#include <string>
#include <vector>

#include "common/autopilot/EpisodePlayer.h"
#include "engine/core/Handle.h"
#include "engine/math/Math.h"

namespace Engine {
class GameObject;
}

namespace Halvek {
class HalvekEnemyCannon;
class HalvekGameplayManager;
class HalvekPlayer;
class HalvekTurretController;
class HalvekWeapon;
class LaserCollisionCheck;
class ShotController;
}  // namespace Halvek

namespace Halvek::Autopilot {

// Strokes to the Sonic cannon and back to the beam, shields raised, leans out of a laser, targets taken.
struct TurretTally { int strokesToSonic = 0, strokesToBeam = 0, shieldsRaised = 0, leans = 0, targets = 0; };

class TurretPlayer final : public Common::Autopilot::EpisodePlayer<TurretTally> {
public:
    explicit TurretPlayer(std::uint64_t seed);

    // While the game is paused the pause menu's buttons are chosen: play goes on.
    const Common::Autopilot::Target* Choose(const Common::Autopilot::PlayView& view) override;

private:
    enum class Stroke { None, Up, Left, Right };
    struct Seen {
        Engine::Handle<Engine::GameObject> object;
        Engine::Vector3 position{0.0f};
        float distance = 0.0f;
        bool armoured = false;  // a shield up, or a wall cannon's plating
    };

    bool FindLevel(const Engine::World& world, double time);
    void See(const Engine::World& world);
    Engine::GameObject* HullBelow(Engine::GameObject& owner, const std::string& path);
    const Seen* ChooseTarget() const;
    // Whether the pointer, turned toward `point`, would rest on the pause button.
    bool BehindPauseButton(const Engine::Vector3& point) const;
    // The nearest enemy shot coming at the head, and the seconds before it arrives.
    bool ShotComing(Engine::Vector3& at, double& seconds) const;
    // Where the head should be to stay out of the lasers, relative to the rig.
    Engine::Vector3 HeadPlace(double time);
    void BeginStroke(Stroke kind);
    void StepStroke();
    // The controller turned to bring the arm cannon onto `point`, by at most the arm's turning speed.
    Engine::Quaternion Aimed(const Engine::Vector3& point, double deltaTime) const;
    bool Play(const Engine::World& world, double time, double deltaTime) override;

    Engine::Handle<HalvekGameplayManager> gameplay;
    Engine::Handle<HalvekPlayer> player;
    Engine::Handle<HalvekWeapon> weapon;
    Engine::Handle<ShotController> director;
    double lookedAt = -1.0;

    std::vector<Seen> enemies;
    std::vector<Engine::Handle<Engine::GameObject>> lasers;
    // What the look-ups found this frame, kept for their room.
    std::vector<HalvekTurretController*> turrets;
    std::vector<HalvekEnemyCannon*> cannons;
    std::vector<LaserCollisionCheck*> beams;
    // Where each turret's and cannon's hull is, as its hierarchy was when it was found.
    struct Hull {
        Engine::Handle<Engine::GameObject> owner;
        std::uint64_t version = 0;
        Engine::Handle<Engine::GameObject> hull;
    };
    std::vector<Hull> hulls;
    const std::string turretHullPath;
    const std::string cannonHullPath;
    Engine::Handle<Engine::GameObject> target;
    double targetSince = 0.0;

    // The stroke under way on the pad: its frame and its ends.
    Stroke stroke = Stroke::None;
    int strokeFrame = 0;
    double strokeRestUntil = 0.0;
    bool shielding = false;
    double shieldSince = 0.0;
    Engine::Vector3 lean{0.0f};
    double leanUntil = 0.0;
    bool started = false;
    bool clicking = false;
};

}  // namespace Halvek::Autopilot
