/*
 * Plays the race through a simulated body. Play first has FindRace fill the handles the other
 * steps rely on, then lists the hazards just ahead as angles round the tube and asks ClearAngle
 * for the nearest free one. The gap between that angle and the figure's own becomes head roll and
 * yaw, while a sine swing drives the arm.
 */
#include "episodes/zephran/autopilot/RunnerPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/spline/SplineFollower.h"
#include "episodes/zephran/WallRunning.h"
#include "episodes/zephran/ZephranController.h"
#include "episodes/zephran/ZephranEvent.h"
#include "episodes/zephran/FloorAlignment.h"

namespace Zephran::Autopilot {

using Engine::Vector3;

namespace {

// Hazards this far ahead, in track units, are steered round.
constexpr float LookAhead = 22.0f;
// The clearance kept from a hazard's centre angle, in degrees.
constexpr float Clearance = 75.0f;

}  // namespace

RunnerPlayer::RunnerPlayer(std::uint64_t seed) : EpisodePlayer(seed, 600.0, 240.0f) {
    // These draws share one seeded stream, so reordering them or adding one between them changes
    // the run a given seed produces.
    swingHertz = random.Range(2.2f, 2.8f);
    swingDegrees = random.Range(55.0f, 65.0f);
    rollDegrees = random.Range(7.0f, 10.0f);
    yawDegrees = random.Range(20.0f, 26.0f);
}

// Only the cross-section counts, so z is dropped. A point at (4, 0) gives 90 and one at (-4, 0)
// gives -90, the same measure the course places its gates by.
float RunnerPlayer::AngleAround(const Vector3& point) {
    return Engine::Vector::SignedAngle(Vector3(0.0f, -1.0f, 0.0f), Vector3(point.x, point.y, 0.0f), Vector3(0.0f, 0.0f, 1.0f));
}

bool RunnerPlayer::FindRace(const Engine::World& world, double time) {
    if (runner && figure) return true;
    // Looking round the scene once a second is enough while it is not there.
    if (lookedForRace >= 0.0 && time - lookedForRace < 1.0) return false;
    // Starts out negative, so the first search runs at once whatever the time is.
    lookedForRace = time;
    ZephranController* found = world.FindObjectOfType<ZephranController>();
    if (!found || !found->floorAlignmentComponent) return false;
    runner = found;
    wall = found->wallRunningComponent.Get();
    figure = &found->floorAlignmentComponent->GetGameObject();
    std::vector<ZephranEvent*> events;
    world.FindObjectsOfType(events);
    hazardObjects.clear();
    for (ZephranEvent* e : events) hazardObjects.emplace_back(&e->GetGameObject());
    return true;
}

void RunnerPlayer::SeeHazards(const Engine::World&, float runnerDistance) {
    hazards.clear();
    for (const auto& handle : hazardObjects) {
        const Engine::GameObject* object = handle.Get();
        if (!object) continue;
        const Vector3 p = object->GetTransform().Position();
        const float ahead = p.z - runnerDistance;
        // Up to one unit behind still counts, so the angle of a barrier being passed stays blocked
        // until the runner is clear of it.
        if (ahead > -1.0f && ahead < LookAhead) hazards.push_back({ahead, AngleAround(p)});
    }
}

float RunnerPlayer::ClearAngle(float current) const {
    if (hazards.empty()) return current;
    // The nearest angle to where it is now that keeps its clearance from every hazard ahead; of the
    // nearest hazards first, when no angle clears them all.
    for (float clearance = Clearance; clearance > 20.0f; clearance -= 15.0f)
        for (float step = 0.0f; step <= 180.0f; step += 5.0f)
            for (float side : {1.0f, -1.0f}) {
                // The positive side is tried first and settles ties: with the runner and a lone
                // hazard both at 0, the answer is 75, not -75.
                const float candidate = current + side * step;
                bool clear = true;
                for (const Hazard& h : hazards)
                    if (std::abs(Engine::Mathf::DeltaAngle(candidate, h.angle)) < clearance) clear = false;
                if (clear) return candidate;
            }
    // Reached when even 30 degrees, the last clearance tried after 75, 60 and 45, leaves no free
    // angle.
    return current;
}

bool RunnerPlayer::Play(const Engine::World& world, double time, double deltaTime) {
    if (!FindRace(world, time)) return false;
    const ZephranController* r = runner.Get();
    const Engine::GameObject* f = figure.Get();
    if (!r || !f) return false;
    const bool running = r->Path() && r->Path()->IsPlaying();

    // Arms: pump while a boost may start.
    float pitch = 0.0f;
    if (running && !r->Boosting() && !r->CoolingDown() && !r->BulletTimeActive()) {
        // The phase counts whole swings and is kept while pumping stops, so the next pump carries
        // on from there. At 2.5 swings a second, a 0.02 second frame adds 0.05.
        swingPhase += deltaTime * swingHertz;
        pitch = swingDegrees * static_cast<float>(std::sin(2.0 * Engine::Mathf::Pi * swingPhase));
        ++tally.pumpFrames;
    }
    body.Orient(Engine::Quat::Euler(pitch, 0.0f, 0.0f));

    // Head: turn round the tube to the nearest clear angle.
    float roll = 0.0f, yaw = 0.0f;
    bool slow = false;
    if (running) {
        SeeHazards(world, r->GetTransform().Position().z);
        const float current = AngleAround(f->GetTransform().Position());
        const float error = Engine::Mathf::DeltaAngle(current, ClearAngle(current));
        const WallRunning* w = wall.Get();
        const float rollSign = w && w->InvertRoll() ? -1.0f : 1.0f;
        const float yawSign = w && w->InvertYaw() ? -1.0f : 1.0f;
        // The small dead band keeps the head from rocking about the target. An error of 10 degrees
        // gives roll alone, one of 30 gives roll and yaw.
        if (std::abs(error) > 4.0f) {
            roll = rollSign * Engine::Mathf::Sign(error) * rollDegrees;
            ++tally.turnFrames;
        }
        if (std::abs(error) > 20.0f) yaw = yawSign * Engine::Mathf::Sign(error) * yawDegrees;
        for (const Hazard& h : hazards)
            if (h.distance < 5.0f && std::abs(error) > 30.0f) slow = true;
    }
    body.TurnHead(Engine::Quat::Euler(0.0f, yaw, roll));
    // Slow motion is held on the pad.
    if (slow) {
        body.Press();
        ++tally.slowMotionFrames;
    } else {
        body.Release();
    }
    return true;
}

}  // namespace Zephran::Autopilot
