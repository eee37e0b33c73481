#pragma once
// Builds the endless tunnel ahead of the player: a short list of live modules from pools, oldest
// first, each laid on the exit of the one before. Every frame it finds the module holding the camera;
// when more than killDistance modules lie behind that one, the oldest goes back to its pool, and when
// the camera is within spawnDistance modules of the end, a new module is taken from the pools of the
// current phase (its connectors for the first one after a phase change). At most one module goes and
// one comes per frame. The first module spawned in the outro phase is the last one.
//
// A module that a path follower stands on is not taken back (its path would come apart under the
// follower); it goes once the follower has moved on.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Ref.h"
#include "engine/core/RunState.h"
#include "engine/core/Subscription.h"

namespace QuorvexVR::Application::Pools {
class Pool;
}

namespace Thalvor::EventsSystem {
class PhaseChangeEvent;
}

namespace Thalvor::Environment {

class LevelModule;

class LevelBuilder : public Engine::Component {
public:
    using Pool = QuorvexVR::Application::Pools::Pool;

    struct levelModuleSet {
        // The first spawn after a phase change comes from these when there are any.
        std::vector<Engine::Ref<Pool>> levelConnectors;
        std::vector<Engine::Ref<Pool>> levelModules;
        // Spawn when the camera is this many modules or fewer from the end of the list.
        int spawnDistance = 2;
    };

    int outroPhase = 3;
    // 1-based into levelModulesSets; outside 1..sets nothing spawns.
    int phase = 0;
    std::vector<levelModuleSet> levelModulesSets;
    bool phaseTransition = false;
    bool levelCompleted = false;
    int killDistance = 1;
    // Live spawned modules in track order, oldest first.
    std::vector<Engine::Handle<LevelModule>> currentModules;
    // Placed in the scene before the spawned track; never taken back.
    std::vector<Engine::Ref<LevelModule>> startingModules;
    Engine::Handle<LevelModule> lastStartingModule;
    bool inited = false;

    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void Tick() override;

    void HandlePhaseChange(const EventsSystem::PhaseChangeEvent& ev);
    void changePhase(int p);
    void Init();
    // The new module, or none (no set for the phase, no pool, or the pool has none free).
    LevelModule* spawnModule();
    void killModule();
    void cleanUpModulesList();

    // The set of the current phase; none outside 1..sets.
    const levelModuleSet* CurrentSet() const;

private:
    bool reportedEmptyPool = false;
    Engine::Subscription phaseChange;
};

}  // namespace Thalvor::Environment
