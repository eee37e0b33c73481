#pragma once
// One selection as a player makes it: turn the pointer (or, with a gaze reticle, the head) onto the
// target, press the trigger once the pointer shows it is on it, hold there until the reticle's dwell
// has filled and clicked, then let go. Pointing somewhere else for a moment starts over from the
// aim; a target that cannot be reached or never fills fails the selection.
#include <string>
#include <string_view>

#include "app/Autopilot/SceneTargets.h"
#include "engine/math/RandomStream.h"

namespace Engine {
class GameObject;
class World;
}  // namespace Engine

namespace QuorvexVR::Application {
class ApplicationManager;
}

namespace Velmora::App::Autopilot {

class PlayerBody;

// What the player sees of the live reticle: which kind it is, what it rests on and how full its
// dwell is.
struct ReticleView {
    enum class Kind { None, Pointer, Gaze };
    Kind kind = Kind::None;
    Engine::GameObject* target = nullptr;
    float dwellAmount = 0.0f;

    // The reticles registered with the application's reticle input module: the pointer when there is
    // one, else a gaze reticle.
    static ReticleView See(const QuorvexVR::Application::ApplicationManager* application);
};

class Selection {
public:
    enum class Status { Running, Done, Failed };

    // Seconds to reach the target before giving up, and to see the dwell fill once on it.
    static constexpr double AimSeconds = 3.0;
    static constexpr double DwellSeconds = 6.0;
    // Seconds off the target before aiming again.
    static constexpr double LostSeconds = 0.3;
    static constexpr int Presses = 3;

    Selection(Target target, Engine::RandomStream& random);

    Status Step(const Engine::World& world, const ReticleView& reticle, PlayerBody& body, double deltaTime);
    const Target& GetTarget() const { return target; }
    // Why it failed, for the run's report.
    const std::string& Trouble() const { return trouble; }

private:
    enum class Phase { Aim, Press, Dwell, Clicked };
    // `seen`: what the player saw instead, when it tells.
    Status Fail(std::string_view why, std::string_view seen = {});

    Target target;
    Engine::RandomStream& random;
    Phase phase = Phase::Aim;
    double phaseTime = 0.0;
    double lostTime = 0.0;
    int pressFrames = 0;
    int presses = 0;
    int clickedFrames = 0;
    std::string trouble;
};

}  // namespace Velmora::App::Autopilot
