#pragma once
// One selection as a player makes it: turn the pointer (or, with a gaze reticle, the head) onto the
// target, press the trigger once the pointer shows it is on it, hold there until the reticle's dwell
// has filled and clicked, then let go. Pointing somewhere else for a moment starts over from the
// aim; a target that cannot be reached or never fills fails the selection.
#include "app/Autopilot/Task.h"

namespace Velmora::App::Autopilot {

class Selection final : public Task {
public:
    // Seconds to reach the target before giving up, and to see the dwell fill once on it.
    static constexpr double AimSeconds = 3.0;
    static constexpr double DwellSeconds = 6.0;
    // Seconds off the target before aiming again.
    static constexpr double LostSeconds = 0.3;
    static constexpr int Presses = 3;

    Selection(Target target, Engine::RandomStream& random) : Task(std::move(target), random) {}

    Status Step(const Engine::World& world, const ReticleView& reticle, PlayerBody& body, double deltaTime) override;

private:
    enum class Phase { Aim, Press, Dwell, Clicked };

    Phase phase = Phase::Aim;
    double phaseTime = 0.0;
    double lostTime = 0.0;
    int pressFrames = 0;
    int presses = 0;
    int clickedFrames = 0;
};

}  // namespace Velmora::App::Autopilot
