#pragma once
// Writes the running level's story into a headless run's transcript: the race beginning, each boost
// and each spell of slow motion, each obstacle the runner hits, each train passed for its bonus, and
// how the race ended and why. It finds the runner once its level has loaded and follows the runner's
// and the manager's events and the manager's counters, so a replay of a run prints what the run
// printed.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/RunState.h"
#include "engine/core/Subscription.h"

namespace QuorvexVR::Application::Game {
class GameData;
}

namespace Zephran {
class ZephranManager;
}

namespace Zephran::Transcript {

class RunTranscript final : public Engine::Component {
public:
    RunTranscript() = default;

    void OnBegin() override;
    void Tick() override;
    void OnTeardown() override;

private:
    void LevelLoaded(QuorvexVR::Application::Game::GameData&);
    void LevelWillUnload(QuorvexVR::Application::Game::GameData&);
    void RaceBegun();
    void RaceOver();

    Engine::RunState<std::vector<Engine::Subscription>> levels;
    // The race being followed: its manager and what it is told of; none between races.
    Engine::RunState<Engine::Handle<ZephranManager>> manager;
    Engine::RunState<std::vector<Engine::Subscription>> race;
    Engine::RunState<int> trains;
};

}  // namespace Zephran::Transcript
