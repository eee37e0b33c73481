#pragma once
// A look at an information marker: the head turns onto its icon and stays until the marker opens
// its content, or for a while longer than the marker asks before it gives up.
#include "app/Autopilot/Task.h"

namespace Velmora::App::Autopilot {

class MarkerLook final : public Task {
public:
    // Seconds beyond the marker's own timer before the look is given up.
    static constexpr double GraceSeconds = 2.0;

    MarkerLook(Target target, Engine::RandomStream& random) : Task(std::move(target), random) {}

    Status Step(const Engine::World& world, const ReticleView& reticle, PlayerBody& body, double deltaTime) override;

private:
    double elapsed = 0.0;
};

}  // namespace Velmora::App::Autopilot
