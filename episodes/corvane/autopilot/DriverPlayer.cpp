#include "episodes/corvane/autopilot/DriverPlayer.h"

#include <algorithm>
#include <cmath>

#include "common/autopilot/Flat.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "episodes/corvane/car/CarController.h"
#include "episodes/corvane/car/CarUserControl.h"
#include "episodes/corvane/car/ai/CarAiControl.h"
#include "episodes/corvane/car/speedboost/CarSpeedModifierBoostGauge.h"
#include "episodes/corvane/waypointsystem/WaypointCircuit.h"

namespace Corvane::Autopilot {

namespace {

using Common::Autopilot::Flat;
using Engine::Vector3;
constexpr float Rad2Deg = Engine::Mathf::Rad2Deg;

// Front to rear axle, for the pursuit's arc.
constexpr float Wheelbase = 2.8f;
// How far ahead along the line it looks: a few metres, and more the faster it goes.
constexpr float LookAheadMetres = 14.0f;
constexpr float LookAheadSeconds = 0.45f;
// The stroke down the pad for a boost, over this many frames, in pad coordinates (y down).
constexpr int SwipeFrames = 5;
constexpr float SwipeTop = 0.1f, SwipeBottom = 0.9f;
// A straight: the line this far ahead turns less than this.
constexpr float StraightMetres = 120.0f;
constexpr float StraightDegrees = 12.0f;
// Half the width of an enemy car, for the aim.
constexpr float CarHalfWidth = 0.9f;

}  // namespace

DriverPlayer::DriverPlayer(std::uint64_t seed) : EpisodePlayer(seed ^ 0x436f7276616e65ull, 300.0, 300.0f) {
    // Enemy cars are hunted within about this angle of the car's heading.
    constexpr float HuntDegrees = 30.0f;
    huntDegrees = HuntDegrees * random.Range(0.8f, 1.2f);
}

bool DriverPlayer::Find(const Engine::World& world) {
    if (driver.Get() && car.Get() && body.Head() && circuit.Get()) return true;
    const bool head = body.Find(world);
    Engine::GameObject* player = body.Rig();
    auto* user = player ? player->GetComponent<Car::CarUserControl>() : nullptr;
    auto* route = world.FindObjectOfType<WaypointSystem::WaypointCircuit>();
    if (!user || !head || !route || !route->HasRoute()) return false;
    driver.Reset(user);
    car.Reset(player->GetComponent<Car::CarController>());
    circuit.Reset(route);
    gauge.Reset(player->GetComponentInChildren<Car::SpeedBoost::CarSpeedModifierBoostGauge>(true));
    placed = false;
    return car.Get() != nullptr;
}

// The enemy cars still racing, where they are; the last frame's sighting is kept to lead the aim.
void DriverPlayer::See(const Engine::World& world) {
    last.swap(seen);
    seen.clear();
    world.FindGameObjectsWithTag("Enemy", tagged);
    for (const Engine::GameObject* object : tagged) object->GetComponents(drivers);
    for (Car::Ai::CarAiControl* enemy : drivers)
        seen.push_back({Engine::Handle<Car::Ai::CarAiControl>(enemy), enemy->GetTransform().Position()});
    tagged.clear();
    drivers.clear();
}

// How far along the line the car is: the nearest point of the line.
float DriverPlayer::Progress(const Vector3& at) {
    const auto& points = circuit.Get()->Points();
    const auto& distances = circuit.Get()->Distances();
    float best = 1e30f, along = progress;
    for (std::size_t k = 0; k + 1 < points.size(); ++k) {
        const Vector3 a = Flat(points[k]), b = Flat(points[k + 1]);
        const Vector3 ab = b - a;
        const float span = Engine::Vector::Dot(ab, ab);
        const float t = span > 0.0f ? std::clamp(Engine::Vector::Dot(Flat(at) - a, ab) / span, 0.0f, 1.0f) : 0.0f;
        const float d2 = Engine::Vector::SqrMagnitude(Flat(at) - (a + ab * t));
        if (d2 < best) {
            best = d2;
            along = distances[k] + t * (distances[k + 1] - distances[k]);
        }
    }
    progress = along;
    return along;
}

Vector3 DriverPlayer::RouteAt(float distance) const {
    const auto& points = circuit.Get()->Points();
    const auto& distances = circuit.Get()->Distances();
    const float length = distances.back();
    if (length <= 0.0f) return points.front();
    const float d = Engine::Mathf::Repeat(distance, length);
    const auto upper = std::upper_bound(distances.begin(), distances.end(), d);
    const std::size_t k = std::clamp<std::size_t>(static_cast<std::size_t>(upper - distances.begin()), 1, points.size() - 1) - 1;
    const float span = distances[k + 1] - distances[k];
    const float t = span > 0.0f ? (d - distances[k]) / span : 0.0f;
    return points[k] + (points[k + 1] - points[k]) * t;
}

// An enemy car near ahead to hunt: the one hunted already while it stays near ahead, else the
// nearest.
const DriverPlayer::Seen* DriverPlayer::Prey(const Vector3& at, const Vector3& forward) {
    // Enemy cars nearer than this ahead are hunted.
    constexpr float HuntDistance = 90.0f;
    const Seen* prey = nullptr;
    float nearest = HuntDistance;
    for (const Seen& s : seen) {
        const Vector3 to = Flat(s.position - at);
        const float distance = Engine::Vector::Magnitude(to);
        const float off = Engine::Vector::Angle(forward, to);
        const float allowed = s.enemy == hunted ? huntDegrees * 1.5f : huntDegrees;
        if (distance < nearest && off < allowed) {
            nearest = distance;
            prey = &s;
        }
    }
    if (prey && prey->enemy != hunted) ++tally.hunts;
    hunted = prey ? prey->enemy : Engine::Handle<Car::Ai::CarAiControl>();
    return prey;
}

// Where the hunted car will be when the car gets there, at the speed it closes in.
Vector3 DriverPlayer::Lead(const Seen& prey, const Vector3& at, const Vector3& forward, float speed) const {
    Vector3 goal = prey.position;
    const float distance = Engine::Vector::Magnitude(Flat(prey.position - at));
    for (const Seen& before : last)
        if (before.enemy == prey.enemy) {
            const Vector3 step = prey.position - before.position;
            const float closing = std::max(speed - Engine::Vector::Dot(step, forward) * 60.0f, 5.0f);
            goal += step * (60.0f * std::min(distance / closing, 2.0f));
        }
    return goal;
}

// The steering value that puts the car on an arc through `goal`.
float DriverPlayer::SteeringTowards(const Vector3& goal) const {
    const Engine::Transform& chassis = car.Get()->GetTransform();
    const Vector3 local = chassis.InverseTransformPoint(goal);
    const float reach = std::max(std::sqrt(local.x * local.x + local.z * local.z), 1.0f);
    const float alpha = std::atan2(local.x, local.z);
    const float wheel = std::atan(2.0f * Wheelbase * std::sin(alpha) / reach) * Rad2Deg;
    const float lock = std::max(car.Get()->maximumSteerAngle, 1.0f);
    return std::clamp(wheel / lock, -1.0f, 1.0f);
}

// The fire control held while the gaze (the gun turns with it) is on the hunted car's body.
void DriverPlayer::Firing(const Seen* prey, const Vector3& at, const Vector3& forward) {
    // At an enemy car nearer than this whose body the gaze is on, with this much to spare either
    // side (a share of the angle the car's half-width covers).
    constexpr float FireDistance = 150.0f;
    constexpr float AimShare = 0.7f;
    bool aimed = false;
    if (prey) {
        const Vector3 to = Flat(prey->position - at);
        const float distance = Engine::Vector::Magnitude(to);
        const Vector3 gaze = Engine::Quat::Rotate(Engine::Quat::Euler(0.0f, body.HeadYaw(), 0.0f), forward);
        const float size = std::atan2(CarHalfWidth, std::max(distance, 1.0f)) * Rad2Deg;
        aimed = distance < FireDistance && Engine::Vector::Angle(gaze, to) < AimShare * size;
    }
    if (aimed && !firing) ++tally.shots;
    firing = aimed;
    if (!firing) return;
    swipeFrame = -1;
    body.Press();
}

// A stroke down the pad, without the click, when the gauge is full on a straight.
void DriverPlayer::Boosting(double time, const Vector3& forward) {
    const Car::SpeedBoost::CarSpeedModifierBoostGauge* g = gauge.Get();
    if (swipeFrame < 0 && g && !g->Boosting && !g->Replenishing() && g->Fill() >= 1.0f && time >= nextBoost) {
        const Vector3 ahead = Flat(RouteAt(progress + StraightMetres) - RouteAt(progress + StraightMetres * 0.5f));
        if (Engine::Vector::Angle(forward, ahead) < StraightDegrees) {
            swipeFrame = 0;
            nextBoost = time + random.Range(1.0f, 3.0f);
            ++tally.boosts;
        }
    }
    if (swipeFrame < 0) return;
    if (swipeFrame <= SwipeFrames) {
        const float t = static_cast<float>(swipeFrame) / static_cast<float>(SwipeFrames);
        body.Touch(Engine::Vector2(0.5f, SwipeTop + (SwipeBottom - SwipeTop) * t));
        ++swipeFrame;
        return;
    }
    body.Lift();
    swipeFrame = -1;
}

bool DriverPlayer::Play(const Engine::World& world, double time, double deltaTime) {
    if (!Find(world)) return false;
    See(world);
    body.Release();
    const Engine::Transform& chassis = car.Get()->GetTransform();
    const Vector3 at = chassis.Position();
    const Vector3 forward = Engine::Vector::Normalize(Flat(chassis.Forward()));
    const float dt = static_cast<float>(std::max(deltaTime, 1e-3));
    const float speed = placed ? Engine::Vector::Magnitude(Flat(at - lastPosition)) / dt : 0.0f;
    placed = true;
    lastPosition = at;

    // Hunting, the head looks at where the enemy car will be (and the car steers after it); else the
    // head turns to give the steering value that follows the line, the car reading the head's
    // rotation y over its sensitivity.
    const float along = Progress(at);
    const Seen* prey = Prey(at, forward);
    float wanted = 0.0f;
    if (prey) {
        const Vector3 local = chassis.InverseTransformPoint(Lead(*prey, at, forward, speed));
        wanted = std::atan2(local.x, local.z) * Rad2Deg;
    } else {
        const float steering = SteeringTowards(RouteAt(along + LookAheadMetres + LookAheadSeconds * speed));
        const float sensitivity = driver.Get()->ObjectSteeringSensitivity();
        const float turn = std::clamp((steering - 0.0001f) * sensitivity, -0.99f, 0.99f);
        wanted = 2.0f * std::asin(turn) * Rad2Deg;
    }
    // The head turns at most this far either way.
    constexpr float HeadMostDegrees = 80.0f;
    body.TurnHeadYaw(std::clamp(wanted, -HeadMostDegrees, HeadMostDegrees));
    Firing(prey, at, forward);
    if (driver.Get()->Driving()) ++tally.steeredFrames;
    if (!firing) Boosting(time, forward);
    return true;
}

}  // namespace Corvane::Autopilot
