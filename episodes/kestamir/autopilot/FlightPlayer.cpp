#include "episodes/kestamir/autopilot/FlightPlayer.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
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

FlightPlayer::FlightPlayer(std::uint64_t seed) : EpisodePlayer(seed ^ 0x4b657374616d6972ull, 300.0, 240.0f) {}

bool FlightPlayer::Find(const Engine::World& world) {
    if (manager.Get() && body.Rig() && body.Head()) return true;
    auto* found = world.FindObjectOfType<KestamirGameManager>();
    if (!found || !body.Find(world) || !body.Rig()) return false;
    manager.Reset(found);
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
    // Enemies nearer than this, from the head, and no further off the course's direction than this
    // (degrees).
    constexpr float HuntDistance = 260.0f;
    constexpr float HuntDegrees = 70.0f;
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
void FlightPlayer::Boosting(double time) {
    if (swipeFrame < 0 && time >= nextBoost) {
        swipeFrame = 0;
        nextBoost = time + random.Range(2.5f, 4.5f);
        ++tally.boosts;
    }
    if (swipeFrame < 0) return;
    if (swipeFrame <= SwipeFrames) {
        const float t = static_cast<float>(swipeFrame) / static_cast<float>(SwipeFrames);
        body.Touch(Engine::Vector2(0.5f, SwipeBottom + (SwipeTop - SwipeBottom) * t));
        ++swipeFrame;
        return;
    }
    body.Lift();
    swipeFrame = -1;
}

bool FlightPlayer::Play(const Engine::World& world, double time, double) {
    // The beam is held once the view is this close to the enemy's centre, as a fraction of the
    // angle its body covers.
    constexpr float AimShare = 0.6f;
    if (!Find(world)) return false;
    See(world);
    const Engine::Transform& eyeAt = body.Head()->GetTransform();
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
        const float size = std::atan2(BodyRadius, distance) * Engine::Mathf::Rad2Deg;
        const float off = Engine::Vector::Angle(eyeAt.Forward(), to);
        const bool aimed = off < AimShare * size;
        if (aimed && !clicking) ++tally.burns;
        clicking = aimed || (clicking && prey->enemy == hunted && off < 3.0f * size);
        hunted = prey->enemy;
    } else {
        clicking = false;
        hunted = {};
        // Along the course, back towards its line at its height, so its waypoints are passed.
        const Vector3 rigAt = body.Rig()->GetTransform().Position();
        goal = rigAt + forward * LookAhead;
        goal.x = goal.x * 0.5f;
        goal.y = Content::KestamirScene::CourseHeight;
    }
    body.LookAt(goal);
    if (clicking) {
        swipeFrame = -1;
        body.Press();
    } else {
        body.Release();
        if (!prey) Boosting(time);
    }
    return true;
}

}  // namespace Kestamir::Autopilot
