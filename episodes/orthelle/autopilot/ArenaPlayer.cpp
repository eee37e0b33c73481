#include "episodes/orthelle/autopilot/ArenaPlayer.h"

#include <algorithm>
#include <cmath>

#include "common/autopilot/Flat.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/SphereCollider.h"
#include "episodes/orthelle/EnemyTarget.h"
#include "episodes/orthelle/EnemyType.h"
#include "episodes/orthelle/PlayerForm.h"
#include "episodes/orthelle/prototype/DashArc.h"
#include "episodes/orthelle/prototype/QXMobileHandsController.h"
#include "episodes/orthelle/qx/Boosh.h"
#include "episodes/orthelle/qx/EnemyHealth.h"
#include "episodes/orthelle/qx/EnemyMove.h"
#include "episodes/orthelle/qx/EnemyProjectile.h"
#include "episodes/orthelle/qx/QXManager.h"
#include "episodes/orthelle/qx/ScoreManager.h"
#include "episodes/orthelle/qx/Spawner.h"

namespace Orthelle::Autopilot {

namespace {

using Common::Autopilot::Flat;
using Engine::Vector3;
namespace QX = Orthelle::QX;

// How often it looks for the arena while there is none, and for shots in flight.
constexpr double ArenaLookSeconds = 0.5;
constexpr double ShotLookSeconds = 0.1;
// A sweep of the controller this wide either side of the enemy, in degrees.
constexpr float SwingHalfArc = 50.0f;
// A sweep turns the controller by this much a frame at the least and at the most.
constexpr float MinSweepDegrees = 2.0f;
constexpr float MaxSweepDegrees = 20.0f;
// The controller turns this fast when it is not swinging: slow enough that the blade strikes nothing.
constexpr float CarryDegreesPerSecond = 150.0f;
// Shots nearer than this, flying at the player, are faced.
constexpr float ShotWatchDistance = 9.0f;
// The longest a shot coming in holds back a dash or a blast.
constexpr double ShotHoldSeconds = 1.5;
// The shield hangs this far to the left of the gaze, in degrees of heading.
constexpr float ShieldHeading = 24.0f;
// The blast's cone for enemies farther than CloseBlastDistance.
constexpr float BlastCone = 35.0f;
constexpr float CloseBlastCone = 90.0f;
constexpr float CloseBlastDistance = 3.0f;
// The room an enemy takes in the way of a gaze.
constexpr float EnemyRadius = 0.45f;
constexpr float EnemyHeight = 1.9f;
// Points within this distance of the tower's axis are not landed on.
constexpr float TowerClearance = 3.6f;
// How near the tower's axis a point may be at the closest, the tower's volume being 3 m round it.
constexpr float TowerEdge = 3.15f;
// With no hit landed for this long while enemies are about, the player stops waiting for them and
// goes for the nearest wherever it is, for a while.
constexpr double StallSeconds = 12.0;
constexpr double PushSeconds = 6.0;
// A spawn point holds back its enemies while the player stands this near; with nobody to fight, the
// player waits this far out from the tower instead.
constexpr float SpawnClearance = 5.5f;
constexpr float WaitingRadius = 6.0f;
// How often an enemy's way is looked at.
constexpr double TrackSeconds = 0.25;
// A melee enemy after the player this near is waited for rather than met.
constexpr float AwaitDistance = 15.0f;
// Melee enemies in reach at once that make a crowd, and an enemy so near it stands inside the swing.
constexpr int CrowdCount = 2;
constexpr float InsideDistance = 0.45f;
// Swings in a row at one enemy without hurting it before the player moves round it.
constexpr int FruitlessSwings = 4;
// A move that has not finished after this long is given up.
constexpr double MoveSeconds = 3.0;

// Reach of a swing, from the rig to an enemy's centre across the floor, in metres.
constexpr float SwingReach = 1.5f;
// An enemy this near has the shield raised against it.
constexpr float ShieldDistance = 5.0f;
// The gaze reaches this far for a dash; landing points stay inside the walls by this radius.
constexpr float DashReach = 18.0f;
constexpr float ArenaRadius = 31.0f;

float Heading(const Vector3& direction) { return std::atan2(direction.x, direction.z) * Engine::Mathf::Rad2Deg; }

Vector3 FromHeading(float degrees) {
    const float r = degrees * Engine::Mathf::Deg2Rad;
    return {std::sin(r), 0.0f, std::cos(r)};
}

}  // namespace

ArenaPlayer::ArenaPlayer(std::uint64_t seed) : EpisodePlayer(seed ^ 0x0a7e4a9117e5ull, 900.0, 300.0f) {
    body.SetHeadSpeed(random.Range(260.0f, 360.0f));
}

bool ArenaPlayer::FindArena(const Engine::World& world, double time) {
    if (qx.Get() && body.Rig() && body.Head()) return true;
    if (lookedForArena >= 0.0 && time - lookedForArena < ArenaLookSeconds) return false;
    lookedForArena = time;
    auto* manager = world.FindObjectOfType<QX::QXManager>();
    const bool head = body.Find(world);
    if (!manager || !body.Rig() || !head) return false;
    qx.Reset(manager);
    tower.Reset(world.FindWithTag("Tower"));
    towerRadius = 0.0f;
    if (const Engine::GameObject* crystal = tower.Get())
        if (const auto* volume = crystal->GetComponent<Engine::SphereCollider>()) {
            towerCentre = crystal->GetTransform().TransformPoint(volume->Center());
            towerRadius = volume->Radius() * crystal->GetTransform().LossyScale().x;
        }
    dash.Reset(world.FindObjectOfType<Orthelle::Prototype::DashArc>());
    hands.Reset(world.FindObjectOfType<Orthelle::Prototype::QXMobileHandsController>());
    boosh.Reset(world.FindObjectOfType<QX::Boosh>());
    score.Reset(world.FindObjectOfType<QX::ScoreManager>());
    progressAt = time;
    pushing = false;
    std::vector<QX::Spawner*> points;
    world.FindObjectsOfType(points);
    spawnPoints.clear();
    for (const QX::Spawner* point : points) spawnPoints.push_back(point->GetTransform().Position());
    move = Move::None;
    started = false;
    return true;
}

void ArenaPlayer::See(const Engine::World& world, double time) {
    rigPosition = body.Rig()->GetTransform().Position();
    headPosition = body.Head()->GetTransform().Position();
    enemies.clear();
    for (const auto& handle : qx.Get()->Enemies()) {
        Engine::GameObject* object = handle.Get();
        if (!object || !object->ActiveInHierarchy()) continue;
        const auto* enemyMove = object->GetComponent<QX::EnemyMove>();
        const auto* health = object->GetComponent<QX::EnemyHealth>();
        if (!enemyMove || (health && health->Dying())) continue;
        Seen& seen = enemies.emplace_back();
        seen.object = object;
        seen.move = enemyMove;
        seen.position = object->GetTransform().Position();
        seen.distance = Engine::Vector::Magnitude(Flat(seen.position - rigPosition));
        seen.melee = enemyMove->EnemyType == Orthelle::EnemyType::Melee;
        seen.atTower = enemyMove->CurrentTarget() == Orthelle::EnemyTarget::Tower;
        seen.hittable = enemyMove->CanBeHit() && !enemyMove->KnockedOver();
        seen.moving = Moving(object, seen.position, time);
    }
    if (time - shotsSeenAt >= ShotLookSeconds) {
        shotsSeenAt = time;
        found.clear();
        world.FindObjectsOfType(found);
        shots.clear();
        for (QX::EnemyProjectile* shot : found) shots.emplace_back(&shot->GetGameObject());
    }
}

// Whether the enemy has gone some way since it was last looked at, a quarter of a second or more ago.
bool ArenaPlayer::Moving(Engine::GameObject* object, const Vector3& position, double time) {
    for (Track& track : tracks) {
        if (track.object.Get() != object) continue;
        if (time - track.since >= TrackSeconds) {
            track.moving = Engine::Vector::Magnitude(Flat(position - track.position)) > 0.3f;
            track.position = position;
            track.since = time;
        }
        return track.moving;
    }
    std::erase_if(tracks, [](const Track& t) { return !t.object.Get(); });
    tracks.push_back(Track{Engine::Handle<Engine::GameObject>(object), position, time, true});
    return true;
}

const ArenaPlayer::Seen* ArenaPlayer::Nearest(bool meleeOnly, bool hittableOnly) const {
    const Seen* best = nullptr;
    for (const Seen& e : enemies) {
        if ((meleeOnly && !e.melee) || (hittableOnly && !e.hittable)) continue;
        if (!best || e.distance < best->distance) best = &e;
    }
    return best;
}

int ArenaPlayer::BestCluster(Vector3& direction) const {
    int best = 0;
    for (const Seen& centre : enemies) {
        const Vector3 aim = Flat(centre.position - headPosition);
        if (Engine::Vector::SqrMagnitude(aim) < 1e-4f) continue;
        int count = 0;
        for (const Seen& e : enemies) {
            const Vector3 to = e.position + Vector3(0.0f, 1.0f, 0.0f) - headPosition;
            const float angle = Engine::Vector::Angle(Flat(to), aim);
            const float cone = Engine::Vector::Magnitude(to) <= CloseBlastDistance ? CloseBlastCone : BlastCone;
            if (angle <= cone - 5.0f) ++count;
        }
        if (count > best) {
            best = count;
            direction = Engine::Vector::Normalize(aim);
        }
    }
    return best;
}

Engine::GameObject* ArenaPlayer::ShotComing(Vector3& from) const {
    float nearest = ShotWatchDistance;
    Engine::GameObject* found = nullptr;
    for (const auto& handle : shots) {
        Engine::GameObject* object = handle.Get();
        if (!object || !object->ActiveInHierarchy()) continue;
        const auto* shot = object->GetComponent<QX::EnemyProjectile>();
        if (!shot || shot->deflected || shot->currentTarget != Orthelle::EnemyTarget::Player) continue;
        const Vector3 at = object->GetTransform().Position();
        const Vector3 toPlayer = Flat(rigPosition - at);
        const float distance = Engine::Vector::Magnitude(toPlayer);
        if (distance >= nearest || Engine::Vector::Dot(Flat(shot->travelDirection), toPlayer) <= 0.0f) continue;
        nearest = distance;
        from = at;
        found = object;
    }
    return found;
}

// Whether the gaze from the eyes to a floor point meets the floor there, and nothing on the way (an
// enemy, the tower's volume) that a dash would stop at or refuse. It is judged from where things
// stand, not by casting rays: a query of the physics world brings its poses up to date, and one the
// game itself does not make would make a replay of the run differ from the run.
bool ArenaPlayer::ClearGaze(const Vector3& point) const {
    const Vector3 way = point - headPosition;
    const float length = Engine::Vector::Magnitude(way);
    if (length < 1e-3f || length > DashReach + 1.5f) return false;
    const Vector3 direction = way / length;
    // Up to a little short of the point: the floor there is what the gaze should meet.
    const float reach = length - 0.3f;
    if (towerRadius > 0.0f) {
        const Vector3 centre = towerCentre - headPosition;
        const float along = Engine::Vector::Dot(centre, direction);
        const float closest = Engine::Vector::SqrMagnitude(centre - direction * std::clamp(along, 0.0f, reach));
        if (closest <= towerRadius * towerRadius) return false;
    }
    // Each enemy as an upright cylinder round its position.
    for (const Seen& e : enemies) {
        const Vector3 offset = Flat(e.position - headPosition);
        // A ray that starts inside a volume does not meet it.
        if (Engine::Vector::Magnitude(offset) <= EnemyRadius) continue;
        const Vector3 flat = Flat(direction);
        const float flatLength = Engine::Vector::SqrMagnitude(flat);
        const float along = flatLength > 1e-6f ? std::clamp(Engine::Vector::Dot(offset, flat) / flatLength, 0.0f, reach) : 0.0f;
        const Vector3 at = headPosition + direction * along;
        if (at.y < e.position.y || at.y > e.position.y + EnemyHeight) continue;
        if (Engine::Vector::Magnitude(Flat(at - e.position)) <= EnemyRadius) return false;
    }
    return true;
}

// Whether a floor point will do to land on: inside the walls, clear of the tower, within the gaze's
// reach, a step or more away, and seen clearly.
bool ArenaPlayer::Landable(Vector3& point) const {
    const Vector3 centre = tower.Get() ? Flat(tower.Get()->GetTransform().Position()) : Vector3(0.0f);
    point.y = 0.0f;
    const float radius = Engine::Vector::Magnitude(point - centre);
    if (radius > ArenaRadius || radius < (pushing ? TowerEdge : TowerClearance)) return false;
    const Vector3 way = point - Flat(rigPosition);
    const float travel = Engine::Vector::Magnitude(way);
    if (travel > DashReach) point = Flat(rigPosition) + way * (DashReach / travel);
    return Engine::Vector::Magnitude(point - Flat(rigPosition)) >= 1.0f && ClearGaze(point);
}

// On the floor a little short of the enemy, from the player's side if the gaze is clear there, else
// from another side; with every side blocked (the tower in the way), a point beside the tower first.
bool ArenaPlayer::LandingPoint(const Seen& enemy, Vector3& point, float turn) {
    const Vector3 centre = tower.Get() ? Flat(tower.Get()->GetTransform().Position()) : Vector3(0.0f);
    // One up against the tower cannot be stood next to: the player waits at the tower's edge nearest
    // to it, for it to come out or into reach.
    const Vector3 fromCentre = Flat(enemy.position) - centre;
    if (!pushing && Engine::Vector::Magnitude(fromCentre) < TowerClearance - 1.0f) {
        const float bearing = Heading(fromCentre);
        for (const float side : {0.0f, 35.0f, -35.0f}) {
            point = centre + FromHeading(bearing + side) * (TowerClearance + 0.2f);
            if (Engine::Vector::Magnitude(point - Flat(rigPosition)) < 1.5f) return false;
            if (Landable(point)) return true;
        }
        return false;
    }
    const Vector3 back = Flat(rigPosition - enemy.position);
    const float shortOf = random.Range(0.6f, 1.1f);
    const float facing = Engine::Vector::SqrMagnitude(back) > 1e-6f ? Heading(back) : Heading(centre - Flat(enemy.position));
    for (const float side : {0.0f, 50.0f, -50.0f, 100.0f, -100.0f, 180.0f}) {
        point = Flat(enemy.position) + FromHeading(facing + turn + side) * shortOf;
        if (Landable(point)) return true;
    }
    const float bearing = Heading(Flat(rigPosition) - centre);
    for (const float side : {70.0f, -70.0f, 140.0f, -140.0f}) {
        point = centre + FromHeading(bearing + side) * WaitingRadius;
        if (Landable(point)) return true;
    }
    return false;
}

// Down from wherever a dash has left it (on top of an enemy, in the air): the floor a few steps away.
bool ArenaPlayer::GroundPoint(Vector3& point) {
    const float start = random.Range(0.0f, 360.0f);
    for (int i = 0; i < 8; ++i) {
        point = Flat(rigPosition) + FromHeading(start + 45.0f * static_cast<float>(i)) * 3.0f;
        if (Landable(point)) return true;
    }
    return false;
}

void ArenaPlayer::BeginSwing(const Seen& enemy, double time) {
    move = Move::Swing;
    moveStart = time;
    frameInMove = 0;
    target.Reset(enemy.object);
    const float bearing = Heading(Flat(enemy.position - rigPosition));
    // Each swing sweeps back the way the last one came, so one blow winds up the next.
    swingSide = -swingSide;
    swingFrom = bearing - swingSide * SwingHalfArc;
    swingTo = bearing + swingSide * SwingHalfArc;
    swingSpeed = random.Range(3.6f, 4.4f);
    swingHeld = 0;
    sweeping = false;
    lastSweepStep = 0.0f;
    if (!sword.Get() || !sword.Get()->ActiveInHierarchy()) sword.Reset(body.Rig()->GetWorld().FindWithTag("Sword"));
    ++tally.swings;
}

void ArenaPlayer::BeginStroke(Move kind, double time) {
    move = kind;
    moveStart = time;
    frameInMove = 0;
    strokeFrames = random.Range(4, 9);
    strokeColumn = random.Range(0.4f, 0.6f);
    if (kind == Move::Stroke) ++tally.shieldStrokes;
}

bool ArenaPlayer::Crowded() const {
    int close = 0;
    for (const Seen& e : enemies) {
        if (e.distance < InsideDistance) return true;
        if (e.melee && e.distance <= SwingReach + 0.2f) ++close;
    }
    return close >= CrowdCount;
}

// A few metres away from the crowd's middle, to a point seen clearly.
bool ArenaPlayer::BeginEscape(double time) {
    if (!CanDash()) return false;
    Vector3 middle(0.0f);
    int count = 0;
    for (const Seen& e : enemies)
        if (e.distance <= SwingReach + 0.5f) {
            middle += Flat(e.position);
            ++count;
        }
    if (count == 0) return false;
    Vector3 away = Flat(rigPosition) - middle / static_cast<float>(count);
    const float heading = Engine::Vector::SqrMagnitude(away) > 1e-4f ? Heading(away) : random.Range(0.0f, 360.0f);
    const float distance = random.Range(4.0f, 6.0f);
    for (const float side : {0.0f, 45.0f, -45.0f, 90.0f, -90.0f, 135.0f, -135.0f}) {
        Vector3 point = Flat(rigPosition) + FromHeading(heading + side) * distance;
        if (Landable(point)) return DashTo(point, nullptr, time);
    }
    return false;
}

bool ArenaPlayer::CanDash() const {
    const Orthelle::Prototype::DashArc* arc = dash.Get();
    return arc && arc->DashEnabled() && !arc->IsDashing() && !arc->IsRespawning();
}

bool ArenaPlayer::BeginDash(double time) {
    if (!CanDash()) return false;
    // Those at the tower first, the nearest of them; else the nearest that will not come by itself (a
    // melee enemy after the player comes; chasing it only makes it turn after the player again).
    const Seen* chosen = nullptr;
    for (const Seen& e : enemies)
        if (e.atTower && (pushing || !(e.moving && e.distance < 10.0f)) && (!chosen || e.distance < chosen->distance)) chosen = &e;
    for (const Seen& e : enemies) {
        if (chosen && chosen->atTower) break;
        // One on its way somewhere near is waited for too: it will have moved by the time the dash lands.
        const bool coming = !pushing && ((e.melee && !e.atTower && e.distance < AwaitDistance) || (e.moving && e.distance < 10.0f));
        if (!coming && (!chosen || e.distance < chosen->distance)) chosen = &e;
    }
    if (!chosen || chosen->distance <= SwingReach) return false;
    return BeginDashAt(*chosen, 0.0f, time);
}

bool ArenaPlayer::BeginDashAt(const Seen& enemy, float turn, double time) {
    Vector3 point;
    if (!CanDash() || !LandingPoint(enemy, point, turn)) return false;
    return DashTo(point, enemy.object, time);
}

bool ArenaPlayer::NearSpawnPoint() const {
    return std::any_of(spawnPoints.begin(), spawnPoints.end(),
                       [&](const Vector3& p) { return Engine::Vector::Magnitude(Flat(p - rigPosition)) < SpawnClearance; });
}

// Back to the tower, on the side the player is on.
bool ArenaPlayer::BeginRetreat(double time) {
    if (!CanDash()) return false;
    const Vector3 centre = tower.Get() ? Flat(tower.Get()->GetTransform().Position()) : Vector3(0.0f);
    Vector3 out = Flat(rigPosition) - centre;
    const float radius = Engine::Vector::Magnitude(out);
    out = radius > 1e-3f ? out / radius : Vector3(0.0f, 0.0f, -1.0f);
    Vector3 point = centre + out * random.Range(WaitingRadius - 1.0f, WaitingRadius + 1.0f);
    if (Engine::Vector::Magnitude(point - Flat(rigPosition)) < 2.0f || !Landable(point)) return false;
    return DashTo(point, nullptr, time);
}

bool ArenaPlayer::DashTo(const Vector3& point, Engine::GameObject* toward, double time) {
    landing = point;
    move = Move::Dash;
    moveStart = time;
    frameInMove = 0;
    clickFrames = random.Range(2, 5);
    clickedFrame = -1;
    dashSeen = false;
    target.Reset(toward);
    return true;
}

bool ArenaPlayer::BeginBlast(double time) {
    const QX::Boosh* blast = boosh.Get();
    if (!blast || blast->BooshIsOnCd() || blast->IsBooshing()) return false;
    if (BestCluster(blastDirection) < 1) return false;
    BeginStroke(Move::Blast, time);
    clickedFrame = -1;
    return true;
}

void ArenaPlayer::Decide(double time) {
    const QX::QXManager& manager = *qx.Get();
    const bool goddess = manager.CurrentForm() == Orthelle::PlayerForm::goddess;
    // With a shot on its way the gaze must stay free to meet it: no move that aims with the eyes, for
    // as long as a shot takes to arrive (shots that hang about do not keep the player waiting).
    Vector3 from;
    if (!ShotComing(from)) shotsHeldSince = -1.0;
    else if (shotsHeldSince < 0.0) shotsHeldSince = time;
    if (shotsHeldSince >= 0.0 && time - shotsHeldSince < ShotHoldSeconds) {
        if (const Seen* reach = Nearest(false, true); reach && reach->distance <= SwingReach) BeginSwing(*reach, time);
        return;
    }
    if (goddess && BeginBlast(time)) return;
    const Orthelle::Prototype::QXMobileHandsController* shield = hands.Get();
    const Seen* near = Nearest(false, false);
    if (!goddess && shield && !shield->IsBlocking() && near && near->distance <= ShieldDistance) {
        BeginStroke(Move::Stroke, time);
        return;
    }
    // Left above the floor by a dash: down first.
    if (rigPosition.y > 0.4f && CanDash()) {
        Vector3 point;
        if (GroundPoint(point) && DashTo(point, nullptr, time)) return;
    }
    // Surrounded, or with an enemy right on top: out of the crowd first, to take them one at a time.
    if (Crowded() && BeginEscape(time)) return;
    if (const Seen* reach = Nearest(false, true); reach && reach->distance <= SwingReach) {
        // Swings that do not hurt it (the blade passes by): come at it from another side.
        const auto* health = reach->object->GetComponent<QX::EnemyHealth>();
        const int now = health ? health->CurrentHealth : 0;
        if (reach->object == swungAt.Get() && now == swungAtHealth) ++fruitlessSwings;
        else fruitlessSwings = 0;
        swungAt.Reset(reach->object);
        swungAtHealth = now;
        if (fruitlessSwings >= FruitlessSwings) {
            fruitlessSwings = 0;
            if (BeginDashAt(*reach, random.Range(0, 2) == 0 ? 90.0f : -90.0f, time) || BeginEscape(time) || BeginRetreat(time)) return;
        }
        BeginSwing(*reach, time);
        return;
    }
    // Nobody in reach: go to where the enemies are, or with none about away from the spawn points.
    if (BeginDash(time)) return;
    if (enemies.empty() || NearSpawnPoint()) BeginRetreat(time);
}

void ArenaPlayer::Finish(double time, double pauseLow, double pauseHigh) {
    move = Move::None;
    touching = clicking = false;
    restUntil = time + random.Range(static_cast<float>(pauseLow), static_cast<float>(pauseHigh));
}

void ArenaPlayer::StepMove(double time, double deltaTime) {
    ++frameInMove;
    if (time - moveStart > MoveSeconds) {
        Finish(time, 0.1, 0.3);
        return;
    }
    switch (move) {
        case Move::None: return;
        case Move::Swing: StepSwing(time, deltaTime); return;
        case Move::Stroke:
        case Move::Blast: StepStroke(time); return;
        case Move::Dash: StepDash(time); return;
    }
}

void ArenaPlayer::StepSwing(double time, double deltaTime) {
    const Engine::GameObject* enemy = target.Get();
    if (enemy) LookAt(enemy->GetTransform().Position() + Vector3(0.0f, 1.2f, 0.0f));
    // Wind up at carrying speed, then sweep across in a few frames.
    if (!sweeping) {
        controllerYaw = Engine::Mathf::MoveTowardsAngle(controllerYaw, swingFrom, CarryDegreesPerSecond * static_cast<float>(deltaTime));
        if (std::fabs(Engine::Mathf::DeltaAngle(controllerYaw, swingFrom)) > 0.5f) return;
        sweeping = true;
        frameInMove = 0;
        return;
    }
    // The sweep is paced so the blade moves at the speed that strikes without throwing, as far as
    // frames allow.
    LearnBladeReach();
    const float wanted = swingSpeed * static_cast<float>(deltaTime) / std::max(bladeMetresPerDegree, 1e-4f);
    const float step = Engine::Mathf::Clamp(wanted, MinSweepDegrees, MaxSweepDegrees);
    const float before = controllerYaw;
    controllerYaw = Engine::Mathf::MoveTowardsAngle(controllerYaw, swingTo, step);
    lastSweepStep = std::fabs(Engine::Mathf::DeltaAngle(before, controllerYaw));
    if (lastSweepStep < 0.01f && ++swingHeld >= 2) Finish(time, 0.3, 0.5);
}

void ArenaPlayer::LearnBladeReach() {
    const Engine::GameObject* blade = sword.Get();
    if (!blade || !blade->ActiveInHierarchy()) return;
    const Vector3 at = blade->GetTransform().Position();
    if (frameInMove > 1 && lastSweepStep > 0.5f) {
        const float metresPerDegree = Engine::Vector::Magnitude(at - lastBladePosition) / lastSweepStep;
        bladeMetresPerDegree = 0.7f * bladeMetresPerDegree + 0.3f * metresPerDegree;
    }
    lastBladePosition = at;
}

bool ArenaPlayer::BlastAimed(double elapsed) {
    LookAt(headPosition + blastDirection * 6.0f + Vector3(0.0f, -0.5f, 0.0f));
    if (clickedFrame >= 0) return true;
    if (body.HeadOffBy(headPoint) > 3.0f && elapsed < 1.0) {
        frameInMove = 0;
        return false;
    }
    clickedFrame = 0;
    frameInMove = 0;
    ++tally.blastStrokes;
    return true;
}

void ArenaPlayer::StepStroke(double time) {
    // The blast's stroke waits until the gaze is on the group.
    if (move == Move::Blast && !BlastAimed(time - moveStart)) return;
    // A touch-only stroke toward the top of the pad, never a click.
    if (frameInMove <= strokeFrames) {
        touching = true;
        const float k = static_cast<float>(frameInMove) / static_cast<float>(strokeFrames);
        touch = Engine::Vector2(strokeColumn, 0.85f - 0.7f * k);
        return;
    }
    touching = false;
    // The blast follows its wind-up; the gaze stays on the group until then.
    if (move == Move::Blast && frameInMove < strokeFrames + 45) return;
    Finish(time, 0.1, 0.3);
}

// The gaze rests on the landing point, the click is held a moment and let go, and the move lasts
// while the dash does.
void ArenaPlayer::StepDash(double time) {
    const Orthelle::Prototype::DashArc* arc = dash.Get();
    if (!arc) {
        Finish(time, 0.2, 0.4);
        return;
    }
    if (clickedFrame < 0) {
        LookAt(landing);
        if (body.HeadOffBy(landing) > 0.5f && time - moveStart < 1.2) return;
        clickedFrame = frameInMove;
    }
    const int held = frameInMove - clickedFrame;
    if (held < clickFrames) {
        touching = clicking = true;
        touch = Engine::Vector2(0.5f, 0.5f);
        return;
    }
    touching = clicking = false;
    if (arc->IsDashing()) {
        if (!dashSeen) ++tally.dashes;
        dashSeen = true;
        return;
    }
    if (dashSeen || held > clickFrames + 3) Finish(time, 0.1, 0.3);
}

void ArenaPlayer::Write() {
    if (headWish) body.LookAt(headPoint);
    else body.TurnHead(Engine::Quat::Identity());
    body.Orient(Engine::Quat::Euler(0.0f, controllerYaw, 0.0f));
    if (touching) body.Touch(touch);
    else body.Lift();
    body.Click(clicking);
}

bool ArenaPlayer::Play(const Engine::World& world, double time, double deltaTime) {
    if (!FindArena(world, time)) return false;
    if (!started) {
        started = true;
        body.PickUp();
        controllerYaw = Engine::Quat::EulerAngles(body.Orientation()).y;
        restUntil = time + random.Range(0.2f, 0.6f);
    }
    See(world, time);
    headWish = false;
    // Progress is the score going up: hits, kills, waves.
    const QX::ScoreManager* scoring = score.Get();
    const int now = scoring ? scoring->Score() : 0;
    if (now != lastScore || enemies.empty()) {
        lastScore = now;
        progressAt = time;
    }
    if (!pushing && time - progressAt > StallSeconds) {
        pushing = true;
        pushUntil = time + PushSeconds;
    } else if (pushing && time > pushUntil) {
        pushing = false;
        progressAt = time;
    }
    if (move == Move::None && time >= restUntil) Decide(time);
    if (move != Move::None) {
        StepMove(time, deltaTime);
    }
    // A shot coming in is faced so the head-following shield meets it, whatever the hand is doing;
    // only aiming a dash or a blast keeps the gaze where it is.
    Vector3 from;
    Engine::GameObject* shot = move == Move::Dash || move == Move::Blast ? nullptr : ShotComing(from);
    if (shot) {
        const Vector3 to = Flat(from - headPosition);
        LookAt(headPosition + FromHeading(Heading(to) + ShieldHeading) * Engine::Vector::Magnitude(to));
        if (facedShot.Get() != shot) ++tally.shotsFaced;
        facedShot.Reset(shot);
    }
    if (move == Move::None) {
        // Between moves: watch the nearest enemy, or the tower.
        if (shot) {
            // Already looking at it.
        } else if (const Seen* near = Nearest(false, false)) {
            LookAt(near->position + Vector3(0.0f, 1.2f, 0.0f));
        } else if (const Engine::GameObject* crystal = tower.Get()) {
            LookAt(crystal->GetTransform().Position() + Vector3(0.0f, 2.0f, 0.0f));
        }
        // The hand follows the gaze's heading at carrying speed.
        if (headWish) {
            const float heading = Heading(Flat(headPoint - rigPosition));
            controllerYaw = Engine::Mathf::MoveTowardsAngle(controllerYaw, heading, CarryDegreesPerSecond * static_cast<float>(deltaTime));
        }
    }
    Write();
    return true;
}

}  // namespace Orthelle::Autopilot
