#include "episodes/halvek/autopilot/TurretPlayer.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "episodes/halvek/HalvekEnemy.h"
#include "episodes/halvek/HalvekEnemyCannon.h"
#include "episodes/halvek/HalvekEnemyProjectile.h"
#include "episodes/halvek/HalvekGameplayManager.h"
#include "episodes/halvek/HalvekPlayer.h"
#include "episodes/halvek/HalvekTurretController.h"
#include "episodes/halvek/HalvekWeapon.h"
#include "episodes/halvek/LaserCollisionCheck.h"
#include "episodes/halvek/ShotController.h"
#include "episodes/halvek/content/ScriptContent.h"
#include "episodes/halvek/content/TurretContent.h"

namespace Halvek::Autopilot {

namespace {

using Engine::GameObject;
using Engine::Vector3;

// How often it looks for the level while there is none, and for the lasers.
constexpr double LookSeconds = 0.5;
// Shots at 60 frames a second; the enemy shots' speed is a distance a frame.
constexpr float FramesPerSecond = 60.0f;
// A shot passing this near the head counts as coming at it.
constexpr float ShotMissDistance = 0.6f;
// The shield comes down once no shot has been coming for this long.
constexpr double ShieldHoldSeconds = 0.4;
// Degrees a second the arm and the head turn at the most.
constexpr float ArmDegreesPerSecond = 420.0f;
constexpr float HeadDegreesPerSecond = 320.0f;
// Enemies this many or more within ClusterRadius of the target make a cluster for the Sonic cannon.
constexpr int ClusterCount = 3;
constexpr float ClusterRadius = 1.5f;
// Frames of a stroke across the pad, and the pause after one.
constexpr int StrokeFrames = 6;
constexpr double StrokeRestSeconds = 0.2;
// A shot this many seconds from the head raises the shield.
constexpr double ShieldSeconds = 0.8;
// The cannon fires once it points this close to the target, in degrees.
constexpr float FireCone = 4.0f;
// A laser beam this near the head (metres) is leant away from.
constexpr float LaserClearance = 0.7f;
// A stroke touches the pad at one end and leaves it at the other, in the pad's own units (-1..1,
// y up).
struct PadLine {
    Engine::Vector2 from, to;
};

PadLine Line(int kind) {
    switch (kind) {
        case 1: return {{0.0f, -0.8f}, {0.0f, 0.8f}};   // up
        case 2: return {{0.8f, 0.0f}, {-0.8f, 0.0f}};   // left
        default: return {{-0.8f, 0.0f}, {0.8f, 0.0f}};  // right
    }
}

Engine::Vector2 TouchAt(const Engine::Vector2& pad) { return {(pad.x + 1.0f) / 2.0f, (1.0f - pad.y) / 2.0f}; }

GameObject* Part(GameObject& root, const std::string& path) {
    Engine::Transform* found = root.GetTransform().Find(path);
    return found ? &found->GetGameObject() : nullptr;
}

// The distance from `point` to the segment from `a` along `direction` for `length`.
float SegmentDistance(const Vector3& point, const Vector3& a, const Vector3& direction, float length, Vector3& nearest) {
    const float along = std::clamp(Engine::Vector::Dot(point - a, direction), 0.0f, length);
    nearest = a + direction * along;
    return Engine::Vector::Distance(point, nearest);
}

}  // namespace

TurretPlayer::TurretPlayer(std::uint64_t seed)
    : EpisodePlayer(seed ^ 0x7a11e7b0a7ull, 600.0, HeadDegreesPerSecond),
      turretHullPath(fmt::format("Spinner/{}", Content::TurretContent::TurretHullName)),
      cannonHullPath(fmt::format("Cannon Body/{}", Content::TurretContent::CannonHullName)) {}

const Common::Autopilot::Target* TurretPlayer::Choose(const Common::Autopilot::PlayView& view) {
    const HalvekGameplayManager* hub = gameplay.Get();
    if (!hub || !hub->IsPaused) return nullptr;
    return FirstReading(view, {"resume", "continue", "start"});
}

bool TurretPlayer::FindLevel(const Engine::World& world, double time) {
    if (gameplay.Get() && player.Get() && weapon.Get() && body.Head()) return true;
    if (lookedAt >= 0.0 && time - lookedAt < LookSeconds) return false;
    lookedAt = time;
    auto* hub = world.FindObjectOfType<HalvekGameplayManager>();
    auto* halvek = world.FindObjectOfType<HalvekPlayer>();
    const bool head = body.Find(world);
    if (!hub || !halvek || !head || !halvek->RightHalvekWeapon) return false;
    gameplay.Reset(hub);
    player.Reset(halvek);
    weapon.Reset(halvek->RightHalvekWeapon.Get());
    director.Reset(world.FindObjectOfType<ShotController>());
    started = false;
    return true;
}

void TurretPlayer::See(const Engine::World& world) {
    enemies.clear();
    const Vector3 eye = body.Head()->GetTransform().Position();
    auto add = [&](GameObject& object, bool armoured) {
        Seen seen;
        seen.object.Reset(&object);
        seen.position = object.GetTransform().Position();
        seen.distance = Engine::Vector::Distance(eye, seen.position);
        seen.armoured = armoured;
        enemies.push_back(seen);
    };
    if (const ShotController* shots = director.Get())
        for (const auto& listed : shots->enemyShooterList) {
            GameObject* object = listed.Get();
            if (!object || !object->ActiveInHierarchy()) continue;
            const auto* enemy = object->GetComponent<HalvekEnemy>();
            add(*object, enemy && enemy->shieldOn && !enemy->shieldDestroyed);
        }
    std::erase_if(hulls, [](const Hull& h) { return !h.owner.Get(); });
    world.FindObjectsOfType(turrets);
    for (HalvekTurretController* turret : turrets) {
        GameObject* hull = turret->Dead() ? nullptr : HullBelow(turret->GetGameObject(), turretHullPath);
        if (hull && hull->ActiveInHierarchy()) add(*hull, false);
    }
    turrets.clear();
    world.FindObjectsOfType(cannons);
    for (HalvekEnemyCannon* cannon : cannons) {
        GameObject* hull = cannon->isAlive ? HullBelow(cannon->GetGameObject(), cannonHullPath) : nullptr;
        if (hull && hull->ActiveInHierarchy()) add(*hull, true);
    }
    cannons.clear();
    lasers.clear();
    world.FindObjectsOfType(beams);
    for (LaserCollisionCheck* beam : beams) lasers.emplace_back(&beam->GetGameObject());
    beams.clear();
}

// The hull is found by its path below the turret or cannon once, and again when something below changes.
GameObject* TurretPlayer::HullBelow(GameObject& owner, const std::string& path) {
    for (Hull& h : hulls) {
        if (h.owner.Get() != &owner) continue;
        if (h.version != owner.HierarchyVersion()) {
            h.version = owner.HierarchyVersion();
            h.hull.Reset(Part(owner, path));
        }
        return h.hull.Get();
    }
    GameObject* hull = Part(owner, path);
    hulls.push_back(Hull{Engine::Handle<GameObject>(&owner), owner.HierarchyVersion(), Engine::Handle<GameObject>(hull)});
    return hull;
}

bool TurretPlayer::BehindPauseButton(const Vector3& point) const {
    const GameObject* muzzle = weapon->emitter.Get();
    return muzzle && body.NearPauseButton(muzzle->GetTransform().Position(), point);
}

const TurretPlayer::Seen* TurretPlayer::ChooseTarget() const {
    const ShotController* shots = director.Get();
    const GameObject* fired = shots ? shots->justShot.Get() : nullptr;
    const Seen* best = nullptr;
    for (const Seen& seen : enemies) {
        if (BehindPauseButton(seen.position)) continue;
        if (fired && seen.object.Get() == fired) return &seen;
        // Keep to the one it is on while it stands, so the gaze's dwell can finish.
        if (seen.object == target) return &seen;
        if (!best || seen.distance < best->distance) best = &seen;
    }
    return best;
}

bool TurretPlayer::ShotComing(Vector3& at, double& seconds) const {
    const HalvekPlayer* halvek = player.Get();
    if (!halvek) return false;
    const Vector3 eye = body.Head()->GetTransform().Position();
    bool found = false;
    for (const auto& listed : halvek->EnemyProjectilesInRange) {
        const HalvekEnemyProjectile* shot = listed.Get();
        if (!shot || !shot->GetGameObject().ActiveInHierarchy()) continue;
        const Engine::Transform& transform = shot->GetTransform();
        const Vector3 forward = transform.Forward();
        const float along = Engine::Vector::Dot(eye - transform.Position(), forward);
        if (along <= 0.0f || shot->speed <= 0.0f) continue;
        const Vector3 closest = transform.Position() + forward * along;
        if (Engine::Vector::Distance(closest, eye) > ShotMissDistance) continue;
        const double eta = along / (shot->speed * FramesPerSecond);
        if (!found || eta < seconds) {
            seconds = eta;
            at = transform.Position();
            found = true;
        }
    }
    return found;
}

Vector3 TurretPlayer::HeadPlace(double time) {
    if (time < leanUntil) return lean;
    const Vector3 eye = body.Head()->GetTransform().Position() - lean;
    for (const auto& handle : lasers) {
        const GameObject* beam = handle.Get();
        if (!beam || !beam->ActiveInHierarchy()) continue;
        const auto* volume = beam->GetComponent<Engine::Collider>();
        const GameObject* pivot = beam->Parent();
        if (!volume || !volume->Enabled() || !pivot) continue;
        const Engine::Transform& from = pivot->GetTransform();
        Vector3 nearest;
        const float length = 2.0f * beam->GetTransform().LocalPosition().z;
        if (SegmentDistance(eye, from.Position(), from.Forward(), length, nearest) > LaserClearance + 0.3f) continue;
        // Away from the beam's side, crouched, for a moment; the play area is 1.5 m each way.
        const float side = eye.x >= nearest.x ? 1.0f : -1.0f;
        lean = Vector3(side * random.Range(0.55f, 0.8f), -random.Range(0.3f, 0.45f), 0.0f);
        leanUntil = time + 1.2;
        ++tally.leans;
        return lean;
    }
    lean = Vector3(0.0f);
    return lean;
}

void TurretPlayer::BeginStroke(Stroke kind) {
    stroke = kind;
    strokeFrame = 0;
    if (kind == Stroke::Up) ++tally.shieldsRaised;
    else if (kind == Stroke::Right) ++tally.strokesToSonic;
    else if (kind == Stroke::Left) ++tally.strokesToBeam;
}

void TurretPlayer::StepStroke() {
    const PadLine line = Line(static_cast<int>(stroke));
    body.Click(false);
    if (strokeFrame < StrokeFrames - 1) {
        const float t = static_cast<float>(strokeFrame) / static_cast<float>(StrokeFrames - 2);
        body.Touch(TouchAt(line.from + (line.to - line.from) * t));
    } else {
        body.Lift();
        stroke = Stroke::None;
    }
    ++strokeFrame;
}

Engine::Quaternion TurretPlayer::Aimed(const Vector3& point, double deltaTime) const {
    const GameObject* muzzle = weapon->emitter.Get();
    if (!muzzle) return body.Orientation();
    const Vector3 forward = muzzle->GetTransform().Forward();
    const Vector3 wanted = point - muzzle->GetTransform().Position();
    const Engine::Quaternion correction = Engine::Quat::RotateTowards(
        Engine::Quat::Identity(), Engine::Quat::FromToRotation(forward, wanted), ArmDegreesPerSecond * static_cast<float>(deltaTime));
    return Engine::Quat::Normalize(correction * body.Orientation());
}

bool TurretPlayer::Play(const Engine::World& world, double time, double deltaTime) {
    if (!FindLevel(world, time)) return false;
    const HalvekGameplayManager* hub = gameplay.Get();
    if (!hub->GameStarted || hub->GameIsOver || hub->IsPaused) {
        clicking = false;
        return false;
    }
    if (!started) {
        started = true;
        body.PickUp();
        strokeRestUntil = time + random.Range(0.2f, 0.5f);
    }
    See(world);
    body.PlaceHead(HeadPlace(time));

    Vector3 shotAt;
    double eta = 0.0;
    const bool coming = ShotComing(shotAt, eta);
    if (coming && eta < 1.0) shieldSince = time;
    const Seen* chosen = ChooseTarget();
    if (chosen && chosen->object != target) {
        target = chosen->object;
        targetSince = time;
        ++tally.targets;
    } else if (!chosen) {
        target.Reset(nullptr);
    }

    const HalvekWeapon& arm = *weapon.Get();
    if (stroke == Stroke::None && time >= strokeRestUntil) {
        Stroke next = Stroke::None;
        if (!arm.ShieldActive && coming && eta < ShieldSeconds) {
            next = Stroke::Up;
        } else if (arm.ShieldActive && time - shieldSince > ShieldHoldSeconds) {
            next = Stroke::Left;
        } else if (!arm.ShieldActive && chosen) {
            int near = 0;
            for (const Seen& other : enemies)
                if (Engine::Vector::Distance(other.position, chosen->position) < ClusterRadius) ++near;
            const bool sonic = chosen->armoured || near >= ClusterCount;
            if (sonic && arm.Holds(WeaponType::Basic)) next = Stroke::Right;
            else if (!sonic && arm.Holds(WeaponType::Sonic)) next = Stroke::Left;
        }
        if (next != Stroke::None) {
            BeginStroke(next);
            strokeRestUntil = time + StrokeRestSeconds + random.Range(0.0f, 0.15f);
        }
    }

    // The shield is held into the shot; otherwise the cannon and the gaze go to the target.
    const Vector3 eye = body.Head()->GetTransform().Position();
    // With nothing to shoot the arm rests low ahead, below the pause button.
    const Vector3 aimPoint = arm.ShieldActive && coming ? shotAt : chosen ? chosen->position : eye + Vector3(0.0f, -1.2f, 3.0f);
    body.Orient(Aimed(aimPoint, deltaTime));
    body.LookAt(chosen ? chosen->position : aimPoint);

    if (stroke != Stroke::None) {
        StepStroke();
        clicking = false;
        return true;
    }
    bool fire = false;
    if (chosen && !arm.ShieldActive && weapon->emitter.Get()) {
        const Engine::Transform& muzzle = weapon->emitter->GetTransform();
        fire = Engine::Vector::Angle(muzzle.Forward(), chosen->position - muzzle.Position()) < FireCone;
    }
    // A gaze burst's end, or the pointer going idle, stops the arm under a held click as well: let go
    // for a frame and press again.
    if (fire && clicking && !arm.IsFiring()) fire = false;
    clicking = fire;
    if (fire) {
        body.Touch(TouchAt({0.0f, -0.5f}));
        body.Click(true);
    } else {
        body.Release();
    }
    return true;
}

}  // namespace Halvek::Autopilot
