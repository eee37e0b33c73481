#include "episodes/kestamir/autopilot/FlightPlayer.h"

#include <cmath>

#include "common/autopilot/PlayerBody.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/InputFrame.h"
#include "episodes/kestamir/KestamirGameManager.h"
#include "episodes/kestamir/KmirWaypointFollower.h"
#include "episodes/kestamir/SkarnidHealth.h"
#include "episodes/kestamir/content/KestamirScene.h"

namespace Kestamir::Autopilot {

namespace {

using Engine::Vector3;

// The enemy's body seen from afar: about this radius round its centre.
constexpr float BodyRadius = 2.0f;
// The finger's stroke up the pad for a boost, over this many frames, in pad coordinates (y down).
constexpr int SwipeFrames = 5;
constexpr float SwipeTop = 0.1f, SwipeBottom = 0.9f;
// How far ahead along the course the head looks when nothing is hunted.
constexpr float LookAhead = 150.0f;

}  // namespace

FlightPlayer::FlightPlayer(std::uint64_t seed) : random(seed ^ 0x4b657374616d6972ull) {}

bool FlightPlayer::Find(const Engine::World& world) {
    if (manager.Get() && rig.Get() && head.Get()) return true;
    auto* found = world.FindObjectOfType<KestamirGameManager>();
    Engine::GameObject* player = world.FindWithTag("Player");
    Engine::Camera* camera = world.MainCamera();
    if (!found || !player || !camera) return false;
    manager.Reset(found);
    rig.Reset(player);
    head.Reset(&camera->GetGameObject());
    return true;
}

// The enemies alive now, where they are; the last frame's sighting is kept to lead the aim.
void FlightPlayer::See(const Engine::World& world) {
    last.swap(seen);
    seen.clear();
    world.FindObjectsOfType(followers);
    for (KmirWaypointFollower* follower : followers) {
        const SkarnidHealth* health = follower->GetComponent<SkarnidHealth>();
        if (!health || health->HasDied() || health->Health() <= 0) continue;
        seen.push_back({Engine::Handle<KmirWaypointFollower>(follower), follower->GetTransform().Position()});
    }
    followers.clear();
}

// The enemy hunted: the one hunted already while it lives and stays near and ahead, else the
// nearest. Only those ahead along the course: one behind comes past by itself, and turning round to
// it would stop the flight.
const FlightPlayer::Seen* FlightPlayer::Prey(const Vector3& eye, const Vector3& ahead) const {
    const Seen* nearest = nullptr;
    float best = HuntDistance;
    for (const Seen& s : seen) {
        const float distance = Engine::Vector::Distance(eye, s.position);
        if (distance > HuntDistance || Engine::Vector::Angle(ahead, s.position - eye) > HuntDegrees) continue;
        if (s.enemy == hunted) return &s;
        if (distance < best) {
            best = distance;
            nearest = &s;
        }
    }
    return nearest;
}

// A stroke up the pad, without the click, now and then while nothing is hunted.
void FlightPlayer::Boosting(double time, Engine::InputFrame& frame) {
    Engine::ControllerState& c = frame.controller;
    if (swipeFrame < 0 && time >= nextBoost) {
        swipeFrame = 0;
        nextBoost = time + random.Range(2.5f, 4.5f);
        ++tally.boosts;
    }
    if (swipeFrame < 0) return;
    if (swipeFrame <= SwipeFrames) {
        c.isTouching = true;
        const float t = static_cast<float>(swipeFrame) / static_cast<float>(SwipeFrames);
        c.touchPos = Engine::Vector2(0.5f, SwipeBottom + (SwipeTop - SwipeBottom) * t);
        ++swipeFrame;
        return;
    }
    c.isTouching = false;
    swipeFrame = -1;
}

bool FlightPlayer::Steer(const Engine::World& world, double time, double deltaTime, Engine::InputFrame& frame) {
    if (!Find(world)) return false;
    See(world);
    Engine::ControllerState& c = frame.controller;
    c.connectionState = Engine::ControllerConnectionState::Connected;
    const Engine::Transform& eyeAt = head.Get()->GetTransform();
    const Vector3 eye = eyeAt.Position();
    Vector3 goal{0.0f};
    const Vector3 forward = Engine::Quat::Rotate(manager.Get()->CurrentForwardLevelRotation(), Engine::Vector::Forward());
    const Seen* prey = Prey(eye, forward);
    if (prey) {
        Vector3 lead = prey->position;
        for (const Seen& before : last)
            if (before.enemy == prey->enemy) lead += prey->position - before.position;
        goal = lead;
        const Vector3 to = lead - eye;
        const float distance = Engine::Vector::Magnitude(to);
        const float body = std::atan2(BodyRadius, distance) * Engine::Mathf::Rad2Deg;
        const float off = Engine::Vector::Angle(eyeAt.Forward(), to);
        const bool aimed = off < AimShare * body;
        if (aimed && !clicking) ++tally.burns;
        clicking = aimed || (clicking && prey->enemy == hunted && off < 3.0f * body);
        hunted = prey->enemy;
    } else {
        clicking = false;
        hunted = {};
        // Along the course, back towards its line at its height, so its waypoints are passed.
        const Vector3 rigAt = rig.Get()->GetTransform().Position();
        goal = rigAt + forward * LookAhead;
        goal.x = goal.x * 0.5f;
        goal.y = Content::KestamirScene::CourseHeight;
    }
    const Engine::Quaternion wanted = Common::Autopilot::PlayerBody::HeadLookingAt(world, goal);
    frame.headRotation = Engine::Quat::RotateTowards(frame.headRotation, wanted, HeadDegreesPerSecond * static_cast<float>(deltaTime));
    if (clicking) {
        swipeFrame = -1;
        c.isTouching = true;
        c.touchPos = Engine::Vector2(0.5f, 0.5f);
        c.clickButtonState = true;
    } else {
        c.clickButtonState = false;
        c.isTouching = false;
        if (!prey) Boosting(time, frame);
    }
    return true;
}

}  // namespace Kestamir::Autopilot
