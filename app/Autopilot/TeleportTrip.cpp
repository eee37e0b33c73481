/*
 * Teleports by holding the press while correcting the pointer's height from where the landing
 * marker shows, then letting go and watching the camera move. Start picks the spot and runs
 * straight on into Aim; Aim releases the press once the landing is near enough, and Moving waits
 * for the result. All distances are measured across the floor, ignoring height.
 */
#include "app/Autopilot/TeleportTrip.h"

#include <algorithm>
#include <cmath>

#include "common/autopilot/PlayerBody.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "framework/input/Teleport/Reticle.h"

namespace Velmora::App::Autopilot {

namespace {

namespace Tp = QuorvexVR::Application::Input::Teleport;

float Across(const Engine::Vector3& a, const Engine::Vector3& b) { return Engine::Vector::Distance({a.x, 0.0f, a.z}, {b.x, 0.0f, b.z}); }

// The landing marker when it shows a good landing.
bool GoodLanding(const Engine::World& world, std::vector<Tp::Reticle*>& markers, Engine::Vector3& landing) {
    markers.clear();
    world.FindObjectsOfType(markers);
    for (const Tp::Reticle* marker : markers) {
        if (marker->State() != Tp::ReticleState::Good) continue;
        landing = marker->GetTransform().Position();
        return true;
    }
    return false;
}

}  // namespace

TeleportTrip::TeleportTrip(Target target, Engine::RandomStream& random) : Task(std::move(target), random) {
    side = random.Range(0, 2) == 0 ? -1.0f : 1.0f;
}

Task::Status TeleportTrip::Step(const Engine::World& world, const ReticleView&, PlayerBody& body, double deltaTime) {
    const Engine::Camera* camera = world.MainCamera();
    if (!camera || !target.object.Get() || !target.object.Get()->ActiveInHierarchy()) {
        body.SetPressed(false);
        body.Rest();
        return Fail("lost sight of");
    }
    const Engine::Vector3 eye = camera->GetGameObject().GetTransform().Position();
    elapsed += deltaTime;
    switch (phase) {
        case Phase::Start: {
            // A spot two metres ahead and two to one side, kept a metre inside the floor's edge.
            const Engine::Vector2 half = target.halfExtents - Engine::Vector2(1.0f);
            // For a floor centred at x 0 with a half extent of 3, x stays within -2 to 2, so an
            // eye at 1 with side 1 gives 2 instead of 3. The max with zero keeps the lower bound
            // from passing the upper one on floors under two metres wide, where the centre is
            // used.
            const float x = std::clamp(eye.x + 2.0f * side, target.point.x - std::max(half.x, 0.0f), target.point.x + std::max(half.x, 0.0f));
            const float z = std::clamp(eye.z + 2.0f, target.point.z - std::max(half.y, 0.0f), target.point.z + std::max(half.y, 0.0f));
            spot = Engine::Vector3(x, target.point.y, z);
            startPosition = eye;
            phase = Phase::Aim;
            elapsed = 0.0;
            body.SetPressed(true);
            [[fallthrough]];
        }
        case Phase::Aim: {
            // Only the height of the aimed point is adjusted, so the pointer keeps its direction
            // across the floor while the landing moves nearer or farther.
            body.PointAt(spot + Engine::Vector3(0.0f, lift, 0.0f));
            Engine::Vector3 landing;
            if (GoodLanding(world, markers, landing)) {
                // Positive when the landing falls short: with the spot 3 away and the landing 2
                // away, the error is 1 and lift rises by 0.5 per second.
                const float error = Across(eye, spot) - Across(eye, landing);
                if (Across(landing, spot) <= Near) {
                    body.SetPressed(false);
                    phase = Phase::Moving;
                    elapsed = 0.0;
                    return Status::Running;
                }
                // Landing short: aim higher; beyond: lower.
                lift = std::clamp(lift + 0.5f * error * static_cast<float>(deltaTime), -2.0f, 6.0f);
            } else {
                // Without a good landing there is no error to follow, so the aim sinks steadily
                // until one shows or the time runs out.
                lift = std::clamp(lift - 0.5f * static_cast<float>(deltaTime), -2.0f, 6.0f);
            }
            if (elapsed > AimSeconds) {
                body.SetPressed(false);
                body.Rest();
                return Fail("found no good landing on");
            }
            return Status::Running;
        }
        case Phase::Moving:
            body.Rest();
            // The move is judged by the camera's distance from where it stood at the start, not by
            // whether it reached the spot.
            if (Across(eye, startPosition) > 0.5f) return Status::Done;
            if (elapsed > MoveSeconds) return Fail("was not moved onto");
            return Status::Running;
    }
    return Status::Running;
}

}  // namespace Velmora::App::Autopilot
