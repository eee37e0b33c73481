#pragma once
// How the autopilot plays the arena: as a player with one controller, by looking at the scene. Each
// frame it sees the living enemies (where they are, whom they go for, whether a blow can land), the
// shots in flight, its own form, dash and shield, and picks one move at a time:
// - a swing: it faces the nearest enemy in reach and sweeps the controller across it, fast enough for
//   the blade to strike, and back the other way for the next blow;
// - a stroke toward the top of the pad: the shield goes up when an enemy comes near; in the goddess
//   form the same stroke, aimed at the largest group in front, fires the area attack;
// - a dash: it looks at a floor point it sees clearly just short of an enemy (those at the tower
//   first; those on their way to it are waited for), holds the click and lets go, and the weapons
//   impale whatever is in the way; it also dashes out of a crowd, down from wherever a dash left it
//   above the floor, and back to the tower when nobody is about or a spawn point is too near;
// - whatever the hand does, it turns to meet a shot coming at it with the head-following shield, and
//   otherwise looks at the next enemy.
// The goddess form comes by itself once enough kills are counted. It draws its head's turning speed,
// swing speeds, stroke lengths, landing distances and pauses.
//
// In a scene without an arena match (a bare level of the same name) it leaves the controller alone
// and waits, as the waiting player does.
#include <cstdint>
#include <vector>

#include "common/autopilot/EpisodePlayer.h"
#include "engine/core/Handle.h"
#include "engine/math/Math.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace Orthelle {
namespace QX {
class Boosh;
class EnemyHealth;
class EnemyMove;
class EnemyProjectile;
class QXManager;
class ScoreManager;
}  // namespace QX
namespace Prototype {
class DashArc;
class QXMobileHandsController;
}  // namespace Prototype
}  // namespace Orthelle

namespace Orthelle::Autopilot {

// Swings, shield strokes, dashes, blast strokes, shots turned to.
struct ArenaTally { int swings = 0, shieldStrokes = 0, dashes = 0, blastStrokes = 0, shotsFaced = 0; };

class ArenaPlayer final : public Common::Autopilot::EpisodePlayer<ArenaTally> {
public:
    explicit ArenaPlayer(std::uint64_t seed);

private:
    enum class Move { None, Swing, Stroke, Dash, Blast };

    struct Seen {
        Engine::GameObject* object = nullptr;
        const Orthelle::QX::EnemyMove* move = nullptr;
        Engine::Vector3 position{0.0f};
        float distance = 0.0f;  // across the floor, from the rig
        bool melee = true;
        bool atTower = false;
        bool hittable = false;
        bool moving = false;
    };
    struct Track {
        Engine::Handle<Engine::GameObject> object;
        Engine::Vector3 position{0.0f};
        double since = 0.0;
        bool moving = true;
    };

    bool FindArena(const Engine::World& world, double time);
    void See(const Engine::World& world, double time);
    void Decide(double time);
    // The move under way, a frame of it.
    void StepMove(double time, double deltaTime);
    void StepSwing(double time, double deltaTime);
    // How far a degree of controller yaw carries the blade, from the blade's own travel.
    void LearnBladeReach();
    void StepStroke(double time);
    // Whether the gaze is on the group the blast is aimed at, or the wait for it is over.
    bool BlastAimed(double elapsed);
    void StepDash(double time);
    // The move is over: hands off the pad, and a pause before the next.
    void Finish(double time, double pauseLow, double pauseHigh);
    void BeginSwing(const Seen& enemy, double time);
    void BeginStroke(Move kind, double time);
    bool BeginDash(double time);
    bool BeginBlast(double time);
    bool BeginRetreat(double time);
    bool CanDash() const;
    bool Crowded() const;
    bool BeginEscape(double time);
    bool DashTo(const Engine::Vector3& point, Engine::GameObject* toward, double time);
    bool NearSpawnPoint() const;
    const Seen* Nearest(bool meleeOnly, bool hittableOnly) const;
    bool Moving(Engine::GameObject* object, const Engine::Vector3& position, double time);
    // The direction across the floor that the most enemies lie within the blast's cone of, and how many.
    int BestCluster(Engine::Vector3& direction) const;
    // The nearest shot flying at the player within watching distance, and where it is.
    Engine::GameObject* ShotComing(Engine::Vector3& from) const;
    bool ClearGaze(const Engine::Vector3& point) const;
    bool Landable(Engine::Vector3& point) const;
    // `turn`: degrees round the enemy from the side facing the player.
    bool LandingPoint(const Seen& enemy, Engine::Vector3& point, float turn);
    bool GroundPoint(Engine::Vector3& point);
    bool BeginDashAt(const Seen& enemy, float turn, double time);
    void LookAt(const Engine::Vector3& point) { headPoint = point; headWish = true; }
    void Write();
    bool Play(const Engine::World& world, double time, double deltaTime) override;

    // The arena as found in the scene.
    Engine::Handle<Orthelle::QX::QXManager> qx;
    Engine::Handle<Orthelle::Prototype::DashArc> dash;
    Engine::Handle<Orthelle::Prototype::QXMobileHandsController> hands;
    Engine::Handle<Orthelle::QX::Boosh> boosh;
    Engine::Handle<Orthelle::QX::ScoreManager> score;
    Engine::Handle<Engine::GameObject> tower;
    std::vector<Engine::Vector3> spawnPoints;
    // The tower's volume, which a gaze must pass clear of.
    Engine::Vector3 towerCentre{0.0f};
    float towerRadius = 0.0f;
    double lookedForArena = -1.0;

    // What it sees this frame.
    std::vector<Seen> enemies;
    std::vector<Track> tracks;
    Engine::Vector3 rigPosition{0.0f}, headPosition{0.0f};
    double shotsSeenAt = -1.0;
    std::vector<Engine::Handle<Engine::GameObject>> shots;
    std::vector<Orthelle::QX::EnemyProjectile*> found;
    Engine::Handle<Engine::GameObject> facedShot;
    double shotsHeldSince = -1.0;
    // Stalled: nothing scored for a while with enemies about; it then goes for them wherever they are.
    int lastScore = 0;
    double progressAt = 0.0;
    bool pushing = false;
    double pushUntil = 0.0;

    // The move under way.
    Move move = Move::None;
    double moveStart = 0.0;
    double restUntil = 0.0;
    int frameInMove = 0;
    Engine::Handle<Engine::GameObject> target;
    // Swing: from which yaw to which, at what blade speed (metres per second); the next swing sweeps
    // back. How far a degree of controller yaw moves the blade is learnt from the blade itself.
    float swingFrom = 0.0f, swingTo = 0.0f;
    float swingSpeed = 4.0f;
    float swingSide = 1.0f;
    int swingHeld = 0;
    bool sweeping = false;
    Engine::Handle<Engine::GameObject> swungAt;
    int swungAtHealth = 0;
    int fruitlessSwings = 0;
    float lastSweepStep = 0.0f;
    float bladeMetresPerDegree = 0.005f;
    Engine::Vector3 lastBladePosition{0.0f};
    Engine::Handle<Engine::GameObject> sword;
    // Stroke: its length in frames and the pad's column it runs along.
    int strokeFrames = 6;
    float strokeColumn = 0.5f;
    // Dash: where the gaze rests, how long the click is held.
    Engine::Vector3 landing{0.0f};
    int clickFrames = 3;
    int clickedFrame = -1;
    bool dashSeen = false;
    Engine::Vector3 blastDirection{0.0f, 0.0f, 1.0f};

    // The hand and head wishes written each frame.
    float controllerYaw = 0.0f;
    Engine::Vector3 headPoint{0.0f};
    bool headWish = false;
    bool touching = false, clicking = false;
    Engine::Vector2 touch{0.5f, 0.5f};
    bool started = false;
};

}  // namespace Orthelle::Autopilot
