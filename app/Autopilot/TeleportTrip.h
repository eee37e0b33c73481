#pragma once
// A teleport onto a floor, as a player makes it: hold the touchpad down so the arc shows, raise or
// lower the pointer until the landing marker shows a good landing at the chosen spot, let go, and
// see the room move. The spot lies on the floor a couple of metres to one side of the player.
#include <vector>

#include "app/Autopilot/Task.h"
#include "engine/math/Math.h"

namespace QuorvexVR::Application::Input::Teleport {
class Reticle;
}

namespace Velmora::App::Autopilot {

class TeleportTrip final : public Task {
public:
    // Seconds to find a good landing, then to see the move.
    static constexpr double AimSeconds = 5.0;
    static constexpr double MoveSeconds = 2.0;
    // How near the landing must come to the spot, in world units across the floor.
    static constexpr float Near = 0.4f;

    TeleportTrip(Target target, Engine::RandomStream& random);

    Status Step(const Engine::World& world, const ReticleView& reticle, PlayerBody& body, double deltaTime) override;
    const Engine::Vector3& Spot() const { return spot; }

private:
    enum class Phase { Start, Aim, Moving };

    Phase phase = Phase::Start;
    double elapsed = 0.0;
    float side = 1.0f;
    float lift = 0.5f;
    Engine::Vector3 spot{0.0f};
    Engine::Vector3 startPosition{0.0f};
    // The landing markers of the last look, kept so each frame of the aim reuses its room.
    std::vector<QuorvexVR::Application::Input::Teleport::Reticle*> markers;
};

}  // namespace Velmora::App::Autopilot
