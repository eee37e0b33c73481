#pragma once
// One spawn point of the arena: a scene object whose first six children are the places enemies appear
// (0 to 2 for melee enemies, 3 to 5 for shooters). It joins the spawn manager's active points at its
// ActiveWave and leaves at its InactiveWave; when a wave names it, it performs the wave's spawn turns,
// each drawing a group at random and taking its enemies from the pools, unless the player stands too
// close (the turn is retried a little later) or the group would pass the cap on living enemies (the
// turn is lost).
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/Subscription.h"
#include "engine/timecontrol/Timeline.h"
#include "episodes/orthelle/SpawnConfig.h"

namespace QuorvexVR::Application::Pools {
class Pool;
}

namespace Orthelle::QX {

class QXManager;
class SpawnManager;

class Spawner : public Engine::Component {
public:
    enum class SpawnType { Melee = 0, Shooter = 1, Mixed = 2 };
    static constexpr int PositionCount = 6;

    Engine::Handle<Engine::Timeline> timeline;
    int ActiveWave = 1;
    int InactiveWave = -1;
    int spawnWaveCounter = 0;
    SpawnType spawnerType = SpawnType::Melee;
    Engine::Handle<SpawnManager> spawnManagerRef;
    SpawnConfigMixed spawnConfigMixed = SpawnConfigMixed::OneMelee;
    SpawnConfigMelee spawnConfigMelee = SpawnConfigMelee::OneMelee;
    SpawnConfigShooter spawnConfigShooter = SpawnConfigShooter::OneShooter;
    Engine::Handle<Engine::GameObject> player;
    float minPlayerDistance = 5.0f;
    float spawnIntervalRecheck = 2.0f;
    float randVariance = 0.5f;
    float variance = 0.0f;
    // The first six children; a point with fewer has its missing places skipped.
    std::vector<Engine::Handle<Engine::GameObject>> spawnPositions;
    Engine::Handle<QXManager> qxManagerRef;
    Engine::RoutineHandle spawnerRoutine;

    void OnActivate() override;
    void OnDeactivate() override;
    void OnBegin() override;

    void CheckNextWave(int w);
    void CheckShouldSpawn(Engine::Transform* t);
    Engine::Routine WaitForCheckShouldSpawn();
    void DoSpawn();
    void RecheckSpawn();
    Engine::Routine WaitForRecheckSpawn();
    Engine::Routine SpawnSpot2();
    Engine::Routine SpawnSpot3();
    Engine::Routine SpawnSpot5();
    Engine::Routine SpawnSpot6();

private:
    enum class Kind { Melee, Shooter };
    Engine::WaitForSeconds Wait(double seconds) const;
    Engine::Routine SpawnLater(Kind kind, int position);
    void SpawnAt(Kind kind, int position);
    bool Draw();

    Engine::Subscription spawnSubscription;
    Engine::Subscription waveSubscription;
};

}  // namespace Orthelle::QX
