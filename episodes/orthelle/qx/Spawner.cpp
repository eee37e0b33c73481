/*
 * Turns a wave's call into enemies. CheckShouldSpawn picks out the calls meant for this point and
 * starts a routine that runs DoSpawn once per turn; DoSpawn checks the player's distance, draws a
 * group, checks the cap and passes places to SpawnAt, directly or after a short delay. A new wave
 * number goes to CheckNextWave, which updates the point's membership and stops whatever the last
 * wave left running. The references taken in OnBegin are needed by all of these steps.
 */
#include "episodes/orthelle/qx/Spawner.h"

#include "common/HelperClass.h"
#include "engine/core/Camera.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "episodes/orthelle/qx/QXManager.h"
#include "episodes/orthelle/qx/SpawnManager.h"
#include "framework/blocks/Pool.h"

namespace Orthelle::QX {

namespace Pools = QuorvexVR::Application::Pools;

void Spawner::OnActivate() {
    spawnSubscription = SpawnManager::spawnEnemy.In(GetWorld()).Subscribe(
        Engine::Delegate<Engine::Transform*>::Bind<&Spawner::CheckShouldSpawn>(this));
    waveSubscription = SpawnManager::newWave.In(GetWorld()).Subscribe(Engine::Delegate<int>::Bind<&Spawner::CheckNextWave>(this));
}

void Spawner::OnDeactivate() {
    spawnSubscription.Reset();
    waveSubscription.Reset();
}

void Spawner::OnBegin() {
    timeline.Reset(GetComponent<Engine::Timeline>());
    if (!timeline) Engine::Log::ErrorFormat("Missing timeline on {0}", GetGameObject().Name());
    if (auto* mesh = GetComponent<Engine::MeshRenderer>()) mesh->SetEnabled(false);
    if (auto* line = GetComponent<Engine::LineRenderer>()) line->SetEnabled(false);
    if (Engine::Transform* aids = GetTransform().Find("VisualAids")) aids->GetGameObject().SetActive(false);
    player.Reset(GetWorld().FindWithTag("Player"));
    qxManagerRef.Reset(QXManager::Instance());
    spawnManagerRef.Reset(SpawnManager::Instance());
    // These three are copied once, so later changes on the manager do not reach this point. The
    // spawn interval and turns per wave are read from the manager at every turn instead, because
    // they change with the difficulty.
    if (SpawnManager* manager = spawnManagerRef.Get()) {
        spawnIntervalRecheck = manager->spawnIntervalRecheck;
        minPlayerDistance = manager->spawnerPlayerDistance;
        randVariance = manager->spawnIntervalVariation;
    }
    // The manager's first `newWave` carries 2, so points with ActiveWave 1 would never join
    // without this call. It has to follow the lookup of the manager, which it uses to join.
    CheckNextWave(1);
    spawnPositions.clear();
    const int children = GetTransform().ChildCount();
    // The index in this list is the child's index, and DoSpawn picks places by it, so the order of
    // the children matters.
    for (int i = 0; i < PositionCount && i < children; ++i)
        spawnPositions.emplace_back(&GetTransform().GetChild(i)->GetGameObject());
    // Groups that need a missing place lose that member; the rest of the point still works.
    if (children < PositionCount)
        Engine::Log::ErrorFormat("Spawn point {0} has {1} of its {2} spawn positions; spawns at the missing ones are skipped.",
                                 GetGameObject().Name(), children, PositionCount);
}

Engine::WaitForSeconds Spawner::Wait(double seconds) const { return Engine::WaitForSeconds{seconds, timeline.Get()}; }

void Spawner::CheckNextWave(int w) {
    // Only an exact match acts: a point with ActiveWave 3 joins when 3 arrives and stays until its
    // InactiveWave arrives. An InactiveWave of -1 matches no wave number, as they count up from 1,
    // so such a point stays for good.
    if (SpawnManager* manager = spawnManagerRef.Get()) {
        if (w == ActiveWave) manager->addSpawn(&GetTransform());
        else if (w == InactiveWave) manager->removeSpawn(&GetTransform());
    }
    // This ends turns, retries and delayed group members together, so none of them spills into the
    // next wave. A stopped turn routine never reaches its own reset of the counter, hence the
    // reset here.
    StopAllRoutines();
    spawnWaveCounter = 0;
}

void Spawner::CheckShouldSpawn(Engine::Transform* t) {
    // Points are told apart by the address of their transform.
    if (t == &GetTransform()) spawnerRoutine = StartRoutine(WaitForCheckShouldSpawn());
}

Engine::Routine Spawner::WaitForCheckShouldSpawn() {
    for (;;) {
        // Looked up again on each pass, since the manager may have gone while the routine was
        // waiting.
        const SpawnManager* manager = spawnManagerRef.Get();
        if (!manager || spawnWaveCounter >= manager->SpawnsPerWave()) {
            spawnWaveCounter = 0;
            co_return;
        }
        DoSpawn();
        // The turn counts whether DoSpawn spawned, postponed or dropped its group, so the number
        // of turns stays that of the wave.
        ++spawnWaveCounter;
        variance = Engine::Random::Range(-randVariance, randVariance);
        // With an interval of 8 and a variance of 0.5 the next turn comes after 7.5 to 8.5
        // seconds, which keeps several points from spawning in step.
        co_await Wait(variance + manager->SpawnInterval());
    }
}

void Spawner::RecheckSpawn() { spawnerRoutine = StartRoutine(WaitForRecheckSpawn()); }

Engine::Routine Spawner::WaitForRecheckSpawn() {
    co_await Wait(spawnIntervalRecheck);
    // DoSpawn measures the distance afresh, so a player who stays close causes one retry after
    // another, spaced by spawnIntervalRecheck.
    DoSpawn();
}

void Spawner::DoSpawn() {
    const Engine::Camera* camera = GetWorld().MainCamera();
    const Engine::GameObject* rig = player.Get();
    // Without a camera or a player object the distance cannot be measured, and the turn goes
    // ahead.
    if (camera && rig) {
        const Engine::Vector3 head = camera->GetTransform().Position();
        // Takes the head's place on the floor plan but the rig's height, so that standing tall
        // adds no distance. For a point at rig height 4.9 away, a head 1.7 up would measure about
        // 5.2 and pass a minimum of 5; measured this way it is 4.9 and the turn waits.
        const Engine::Vector3 viewPoint(head.x, rig->GetTransform().Position().y, head.z);
        if (Engine::Vector::Distance(viewPoint, GetTransform().Position()) < minPlayerDistance) {
            // The retry runs beside the turn routine, which goes on with its own schedule.
            spawnerRoutine = StartRoutine(WaitForRecheckSpawn());
            return;
        }
    }
    // All three are drawn each time, but only the one that matches spawnerType is used below.
    spawnConfigMixed = HelperClass::RandomEnumValue<SpawnConfigMixed>();
    spawnConfigMelee = HelperClass::RandomEnumValue<SpawnConfigMelee>();
    spawnConfigShooter = HelperClass::RandomEnumValue<SpawnConfigShooter>();

    // The size of the group is settled before anything spawns, so that the cap accepts or refuses
    // it as a whole.
    int members = 0;
    switch (spawnerType) {
        // Relies on the enum values running from 0 for one enemy, so a value of 2 means three.
        case SpawnType::Melee: members = static_cast<int>(spawnConfigMelee) + 1; break;
        case SpawnType::Shooter: members = static_cast<int>(spawnConfigShooter) + 1; break;
        case SpawnType::Mixed:
            switch (spawnConfigMixed) {
                case SpawnConfigMixed::OneMelee:
                case SpawnConfigMixed::OneShooter: members = 1; break;
                case SpawnConfigMixed::TwoMelee:
                case SpawnConfigMixed::OneMeleeOneShooter:
                case SpawnConfigMixed::TwoShooters: members = 2; break;
                // The four mixed groups of three: three of one kind, or two of one and one of the
                // other.
                default: members = 3; break;
            }
            break;
    }
    const QXManager* state = qxManagerRef.Get();
    const SpawnManager* manager = spawnManagerRef.Get();
    if (!state || !manager) return;
    // With a cap of 10 and 8 enemies alive, a group of two fits exactly and a group of three is
    // dropped.
    if (static_cast<int>(state->Enemies().size()) + members > manager->maxAllowedEnemies) return;

    // The first enemy appears at once at place 0; the others follow at 1 and 2, each after its own
    // random delay.
    auto melee = [&](int count) {
        SpawnAt(Kind::Melee, 0);
        if (count >= 2) StartRoutine(SpawnSpot2());
        if (count >= 3) StartRoutine(SpawnSpot3());
    };
    // A lone shooter takes place 5. Two use 3 and 4, and three use 3, 4 and 5, with only the one
    // at 3 appearing at once.
    auto shooters = [&](int count) {
        if (count == 1) {
            SpawnAt(Kind::Shooter, 5);
            return;
        }
        SpawnAt(Kind::Shooter, 3);
        StartRoutine(SpawnSpot5());
        if (count >= 3) StartRoutine(SpawnSpot6());
    };
    switch (spawnerType) {
        case SpawnType::Melee: melee(members); break;
        case SpawnType::Shooter: shooters(members); break;
        case SpawnType::Mixed:
            switch (spawnConfigMixed) {
                case SpawnConfigMixed::OneMelee: melee(1); break;
                case SpawnConfigMixed::TwoMelee: melee(2); break;
                case SpawnConfigMixed::ThreeMelee: melee(3); break;
                case SpawnConfigMixed::OneShooter: shooters(1); break;
                case SpawnConfigMixed::TwoShooters: shooters(2); break;
                case SpawnConfigMixed::ThreeShooters: shooters(3); break;
                case SpawnConfigMixed::OneMeleeOneShooter:
                    SpawnAt(Kind::Melee, 0);
                    SpawnAt(Kind::Shooter, 3);
                    break;
                case SpawnConfigMixed::TwoMeleeOneShooter:
                    SpawnAt(Kind::Melee, 0);
                    SpawnAt(Kind::Shooter, 3);
                    StartRoutine(SpawnSpot2());
                    break;
                case SpawnConfigMixed::OneMeleeTwoShooters:
                    SpawnAt(Kind::Melee, 0);
                    SpawnAt(Kind::Shooter, 3);
                    StartRoutine(SpawnSpot5());
                    break;
            }
            break;
    }
}

void Spawner::SpawnAt(Kind kind, int position) {
    // A point with too few children has a shorter list, and a place beyond its end is skipped
    // here.
    if (position >= static_cast<int>(spawnPositions.size())) return;
    const Engine::GameObject* place = spawnPositions[static_cast<std::size_t>(position)].Get();
    const SpawnManager* manager = spawnManagerRef.Get();
    if (!place || !manager) return;
    Pools::Pool* pool = kind == Kind::Melee ? manager->MeleeEnemyPool.Get() : manager->ShooterEnemyPool.Get();
    // Only the position of the place is used; its rotation has no effect on the enemy.
    if (pool) pool->Spawn(place->GetTransform().Position(), Engine::Quat::Identity());
}

Engine::Routine Spawner::SpawnLater(Kind kind, int position) {
    // Each call draws its own delay, so the later members of a group seldom appear together.
    co_await Wait(Engine::Random::Range(0.15f, 0.75f));
    SpawnAt(kind, position);
}

// The names count places from one and the indices from zero: spot 2 is index 1, spot 5 is index 4.
Engine::Routine Spawner::SpawnSpot2() { return SpawnLater(Kind::Melee, 1); }
Engine::Routine Spawner::SpawnSpot3() { return SpawnLater(Kind::Melee, 2); }
Engine::Routine Spawner::SpawnSpot5() { return SpawnLater(Kind::Shooter, 4); }
Engine::Routine Spawner::SpawnSpot6() { return SpawnLater(Kind::Shooter, 5); }

}  // namespace Orthelle::QX
