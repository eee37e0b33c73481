#pragma once
// One thing the autopilot does to one target, step by step, as a player does it: a selection of a
// button, a look at an information marker, a teleport onto a floor. The autopilot runs one at a time
// and asks its scene's player for the next once it is over.
#include <memory>
#include <string>
#include <string_view>

#include "common/autopilot/SceneTargets.h"
#include "engine/math/RandomStream.h"

namespace Engine {
class GameObject;
class World;
}  // namespace Engine

namespace QuorvexVR::Application {
class ApplicationManager;
}

namespace Common::Autopilot {
class PlayerBody;
}

namespace Velmora::App::Autopilot {

// The scene-reading and body parts are the shared layer's, where the episodes' players use them too.
using Common::Autopilot::LookSense;
using Common::Autopilot::LookSpot;
using Common::Autopilot::PlayerBody;
using Common::Autopilot::SceneTargets;
using Common::Autopilot::Target;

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

class Task {
public:
    enum class Status { Running, Done, Failed };

    Task(Target target, Engine::RandomStream& random) : target(std::move(target)), random(random) {}
    virtual ~Task() = default;

    virtual Status Step(const Engine::World& world, const ReticleView& reticle, PlayerBody& body, double deltaTime) = 0;
    const Target& GetTarget() const { return target; }
    // Why it failed, for the run's report.
    const std::string& Trouble() const { return trouble; }

    // The task for a target of its kind.
    static std::unique_ptr<Task> For(const Target& target, Engine::RandomStream& random);

protected:
    // `seen`: what the player saw instead, when it tells.
    Status Fail(std::string_view why, std::string_view seen = {});

    Target target;
    Engine::RandomStream& random;
    std::string trouble;
};

}  // namespace Velmora::App::Autopilot
