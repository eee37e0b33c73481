// The level script's enemy switches, timed spawner and formation in the running level: switches
// act once and go off, the clear watcher waits for the last shooter, the spawner keeps to its limit
// and the director's say, and the shielded formation brings back exactly the drones that were shot.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "episodes/halvek/DroneOutroGenerator.h"
#include "episodes/halvek/DroneShootingToggle.h"
#include "episodes/halvek/DroneSwarmManager.h"
#include "episodes/halvek/EnemyHealth.h"
#include "episodes/halvek/HalvekEnemy.h"
#include "episodes/halvek/SetRangeDroneLimit.h"
#include "episodes/halvek/ShotController.h"
#include "episodes/halvek/ShotManual.h"
#include "episodes/halvek/SpawnFlockingDrone.h"
#include "episodes/halvek/TimedSpawn.h"
#include "episodes/halvek/WatchForClear.h"
#include "episodes/halvek/WatchSpawnLimit.h"
#include "episodes/halvek/content/FormationContent.h"
#include "framework/blocks/Pool.h"
#include "framework/blocks/PoolMember.h"
#include "tests/episodes/halvek/support/TurretWorld.h"

namespace {

using namespace HalvekTest;
using Engine::GameObject;
using Engine::Vector3;

// Runs enemy switches, a timed spawner and the drone formation in the running turret level. A test
// fills in a component on an inactive holder, switches it on and reads the outcome from what the
// level shares: the shot director, the swarm manager and the spawned counts of the hub's pools.
// Where other objects may already be out of a pool, the counts are compared with one taken just
// before. The Formation tests below build on the same helpers but use the level's own generator,
// whose holder starts a run when switched on and goes off when the run is over.
class Spawner : public TurretWorld {
protected:
    GameObject& Make(const char* name) {
        GameObject& object = level.gameplay->GetScene().CreateGameObject(name);
        object.SetActive(false);
        return object;
    }
    static Halvek::ShotController& Director() { return *Halvek::ShotController::Instance(); }
    // A drone of the level's pool hovering ahead, its shooter listed with the director.
    GameObject& Drone(float x) {
        GameObject* drone = Hub().DronePool->Spawn(Vector3(x, 2.0f, 8.0f), Engine::Quat::Identity());
        EXPECT_NE(drone, nullptr);
        return *drone;
    }
    // The pooled object is the root, but shooter and health sit on this child. Shots and damage
    // therefore go to the body, while spawning and returning to the pool go through the root.
    static GameObject& Body(GameObject& drone) { return drone.GetTransform().Find("Drone Body")->GetGameObject(); }
    std::size_t EnemyShots() const { return Hub().EnemyProjectilePool->SpawnedCount(); }
};

TEST_F(Spawner, AManualShotFiresAtOnceOrAfterTheTelegraph) {
    ASSERT_TRUE(ReachTurret());
    GameObject& a = Drone(-1.0f);
    GameObject& b = Drone(1.0f);
    for (const bool telegraph : {false, true}) {
        GameObject& holder = Make("Shot Manual");
        auto& manual = holder.AddComponent<Halvek::ShotManual>();
        manual.shooter = {Engine::Ref<GameObject>(&Body(a)), Engine::Ref<GameObject>(&Body(b))};
        manual.useTelegraph = telegraph;
        // Read again in each pass, since shots of the pass before may still be flying. Two
        // shooters add two shots.
        const std::size_t before = EnemyShots();
        holder.SetActive(true);
        EXPECT_FALSE(holder.ActiveSelf());
        // Without the telegraph both shots are out before SetActive returns; with it none is yet.
        // The holder is already off in both cases, so the delayed shots do not need it to stay on.
        EXPECT_EQ(EnemyShots(), before + (telegraph ? 0u : 2u)) << "telegraph " << telegraph;
        world.RunFrames(15);
        // A quarter of a second later the telegraphed shots have been fired too, and the immediate
        // ones have not been fired a second time.
        EXPECT_EQ(EnemyShots(), before + 2u) << "telegraph " << telegraph;
        world.RunFrames(90);
    }
}

TEST_F(Spawner, AFlockSwitchStartsOneOfItsGroups) {
    ASSERT_TRUE(ReachTurret());
    auto& swarm = *Halvek::DroneSwarmManager::Instance();
    GameObject& holder = Make("Spawn Flock");
    auto& spawn = holder.AddComponent<Halvek::SpawnFlockingDrone>();
    spawn.useID = {0, 1};
    holder.SetActive(true);
    EXPECT_FALSE(holder.ActiveSelf());
    // One id is drawn from the list, so a single group starts although two are named. Which one is
    // left to chance, so the next check allows both.
    EXPECT_EQ(swarm.ActiveGroups().size(), 1u);
    EXPECT_TRUE(spawn.SelectedID() == 0 || spawn.SelectedID() == 1);
    // With nothing to draw from it says so and goes off.
    spawn.useID.clear();
    holder.SetActive(true);
    EXPECT_FALSE(holder.ActiveSelf());
    // Still the group from the first activation; the empty list adds none.
    EXPECT_EQ(swarm.ActiveGroups().size(), 1u);
    const auto lines = Engine::Log::Lines(Engine::LogLevel::Error);
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [](const std::string& line) { return line.find("has no drone groups to start") != std::string::npos; }));
}

TEST_F(Spawner, SettingSwitchesSetTheDirectorOnTheFrameAfterAndGoOff) {
    ASSERT_TRUE(ReachTurret());
    GameObject& director = Director().GetGameObject();
    GameObject& limit = Make("Limit");
    auto& range = limit.AddComponent<Halvek::SetRangeDroneLimit>();
    range.newInt = 2;
    range.shotController.Reset(&director);
    GameObject& toggle = Make("Toggle");
    auto& shooting = toggle.AddComponent<Halvek::DroneShootingToggle>();
    shooting.newState = false;
    shooting.shotController.Reset(&director);
    GameObject& watch = Make("Watch");
    watch.AddComponent<Halvek::WatchSpawnLimit>().active = false;
    for (GameObject* holder : {&limit, &toggle, &watch}) holder->SetActive(true);
    // Read before any frame has run: activation alone changes nothing yet. The three switches do
    // their work on a later frame and go off only then, so a script cannot count on the new
    // setting straight after switching them on.
    EXPECT_TRUE(Director().dronesCanShoot) << "not yet";
    world.RunFrames(2);
    EXPECT_EQ(Director().spawnIfLessThan, 2);
    EXPECT_FALSE(Director().dronesCanShoot);
    EXPECT_FALSE(Director().shouldWatchForLessThan);
    for (GameObject* holder : {&limit, &toggle, &watch}) EXPECT_FALSE(holder->ActiveSelf()) << holder->Name();
}

TEST_F(Spawner, TheClearWatcherWaitsForTheLastShooter) {
    ASSERT_TRUE(ReachTurret());
    GameObject& drone = Drone(0.0f);
    GameObject& next = Make("Next Stage");
    GameObject& stage = Make("This Stage");
    stage.SetActive(true);
    GameObject& holder = Make("Watch For Clear");
    auto& watcher = holder.AddComponent<Halvek::WatchForClear>();
    watcher.hideObjects = {Engine::Ref<GameObject>(&stage)};
    watcher.showObjects = {Engine::Ref<GameObject>(&next)};
    holder.SetActive(true);
    world.RunFrames(30);
    EXPECT_TRUE(holder.ActiveSelf()) << "a shooter is listed";
    EXPECT_FALSE(next.ActiveSelf());
    // The drone is returned to its pool and not shot. That is enough to take its shooter off the
    // director's list, which is what the watcher waits for.
    drone.GetComponent<QuorvexVR::Application::Pools::PoolMember>()->Pool()->DeSpawn(
        *drone.GetComponent<QuorvexVR::Application::Pools::PoolMember>());
    world.RunFrames(3);
    EXPECT_FALSE(holder.ActiveSelf());
    EXPECT_TRUE(next.ActiveSelf());
    EXPECT_FALSE(stage.ActiveSelf());
}

TEST_F(Spawner, TheTimedSpawnerKeepsToItsLimitInsideItsBoxAndRefillsFreedPlaces) {
    ASSERT_TRUE(ReachTurret());
    // The director must have room for more enemies, or the spawner copies nothing; the end of the
    // test uses just that. The limit of 10 is well above the spawner's own limit of 2, so only the
    // latter holds it back here.
    Director().DroneLimitSet(10);
    GameObject& source = Make("Mine");
    GameObject& box = Make("Mine Field");
    box.GetTransform().SetPosition(Vector3(0.0f, 3.0f, 10.0f));
    // The scale is the full size of the box. Around (0, 3, 10) it gives x from -2 to 2, y from 2
    // to 4 and z from 9 to 11, so the checks below use half of each side.
    box.GetTransform().SetLocalScale(Vector3(4.0f, 2.0f, 2.0f));
    GameObject& holder = Make("Mine Layer");
    auto& spawn = holder.AddComponent<Halvek::TimedSpawn>();
    spawn.source.Reset(&source);
    spawn.delay = 0.5f;
    spawn.limit = 2;
    spawn.containerVolume.Reset(&box);
    holder.SetActive(true);
    // With a delay of 0.5 the timer comes round at about 0.5, 1.0 and 1.5 seconds. The first two
    // fill the limit and the third must add nothing.
    ASSERT_TRUE(RunLevelSeconds(1.7));
    ASSERT_EQ(spawn.spawnSet.size(), 2u);
    for (const auto& copy : spawn.spawnSet) {
        const Vector3 at = copy->GetTransform().Position();
        EXPECT_LE(std::abs(at.x), 2.0f);
        EXPECT_LE(std::abs(at.y - 3.0f), 1.0f);
        EXPECT_LE(std::abs(at.z - 10.0f), 1.0f);
        EXPECT_EQ(copy->Name(), "Mine(Clone)");
    }
    world.Destroy(*spawn.spawnSet.front().Get());
    ASSERT_TRUE(RunLevelSeconds(0.6));
    EXPECT_EQ(spawn.spawnSet.size(), 2u) << "the freed place is filled at the next timer";
    // Once the director can make no more enemies, nothing more is copied.
    Director().DroneLimitSet(0);
    world.Destroy(*spawn.spawnSet.front().Get());
    ASSERT_TRUE(RunLevelSeconds(1.2));
    // The destroyed copy has left the set, yet two more timers have passed without a new one: the
    // director's limit of 0 outweighs the free place.
    EXPECT_EQ(spawn.spawnSet.size(), 1u);
}

class Formation : public Spawner {
protected:
    Halvek::DroneOutroGenerator& Generator() {
        return *Hub().FormationListHolder->GetComponent<Halvek::DroneOutroGenerator>();
    }
    // Switches the formation on and waits until it has switched itself off.
    bool Run() {
        Hub().FormationListHolder->SetActive(true);
        // True once the holder is off, also when it went off during activation because there was
        // nothing to do. False means it was still on after 600 frames, about ten seconds.
        return world.RunUntil([&] { return !Hub().FormationListHolder->ActiveSelf(); }, 600);
    }
    // Far more damage than a drone can take, so one call is a kill. It goes to the body, where the
    // health is.
    static void Kill(const Engine::Ref<GameObject>& drone) { Body(*drone.Get()).GetComponent<Halvek::EnemyHealth>()->takeDamage(1000); }
};

TEST_F(Formation, ItFillsItsPlacesAndBringsBackExactlyTheDronesShot) {
    ASSERT_TRUE(ReachTurret());
    Halvek::DroneOutroGenerator& generator = Generator();
    ASSERT_TRUE(Run());
    ASSERT_EQ(generator.activeObjects.size(), 6u);
    std::vector<std::string> taken = generator.activeTriggers;
    // Which drone takes which place is not fixed, so the places are compared in sorted order: all
    // six taken, each once.
    std::sort(taken.begin(), taken.end());
    EXPECT_EQ(taken, Halvek::Content::FormationContent::Triggers());
    EXPECT_TRUE(generator.inactiveTriggers.empty());
    // Two are shot: their places come free and they wait to come back.
    const Engine::Ref<GameObject> first = generator.activeObjects[1], second = generator.activeObjects[4];
    // The two lists run side by side: entry i of one is the place of the drone at entry i of the
    // other. Drones and places are copied before the kills, because both lists then shrink and the
    // indices move.
    const std::string firstPlace = generator.activeTriggers[1], secondPlace = generator.activeTriggers[4];
    Kill(first);
    Kill(second);
    world.RunFrames(3);
    EXPECT_FALSE(first->ActiveSelf());
    EXPECT_EQ(generator.activeObjects.size(), 4u);
    EXPECT_EQ(generator.inactiveObjects.size(), 2u);
    // Taken after the two kills, when both drones are back in the pool, so the next run must raise
    // it by exactly two.
    const std::size_t pooled = Hub().DroneShieldPool->SpawnedCount();
    ASSERT_TRUE(Run());
    EXPECT_EQ(generator.Counter(), 2);
    EXPECT_TRUE(generator.inactiveObjects.empty());
    EXPECT_EQ(generator.activeObjects.size(), 6u);
    EXPECT_EQ(Hub().DroneShieldPool->SpawnedCount(), pooled + 2u) << "taken out through their pool, which knows they fly";
    // The four survivors keep entries 0 to 3 and the returning drones are added behind them, so
    // entries 4 and 5 hold the refilled places. They may be filled in either order, hence the
    // sorting.
    std::vector<std::string> refilled = {generator.activeTriggers[4], generator.activeTriggers[5]};
    std::sort(refilled.begin(), refilled.end());
    std::vector<std::string> freed = {firstPlace, secondPlace};
    std::sort(freed.begin(), freed.end());
    EXPECT_EQ(refilled, freed);
    // A drone brought back can be shot again, and goes back to its pool again.
    const Engine::Ref<GameObject> again = generator.activeObjects[5];
    Kill(again);
    world.RunFrames(3);
    EXPECT_FALSE(again->ActiveSelf());
    // Two came back and one was shot again: pooled + 2 - 1.
    EXPECT_EQ(Hub().DroneShieldPool->SpawnedCount(), pooled + 1u);
    EXPECT_EQ(generator.inactiveObjects.size(), 1u);
    // Switched on with none shot, it goes off at once.
    ASSERT_TRUE(Run());
    // The run before brought back the last drone waiting, so this activation finds no work and the
    // holder is off before SetActive returns.
    Hub().FormationListHolder->SetActive(true);
    EXPECT_FALSE(Hub().FormationListHolder->ActiveSelf());
}

TEST_F(Formation, ADroneMaterialisesOverItsFirstSecondWithAFiniteSize) {
    ASSERT_TRUE(ReachTurret());
    GameObject* drone = Hub().DroneShieldPool->Spawn(Vector3(0.0f, 3.0f, 10.0f), Engine::Quat::Identity());
    ASSERT_NE(drone, nullptr);
    auto& renderer = *Body(*drone).GetComponent<Engine::MeshRenderer>();
    world.Step();
    const float size = renderer.GetMaterial()->GetFloat("_Size");
    EXPECT_TRUE(std::isfinite(size));
    // The size starts very large and shrinks to 1. After one frame it must be at least 1 / 0.02 =
    // 50 but still finite, as an infinite size would be useless to the material.
    EXPECT_GE(size, 1.0f / 0.02f) << "large on its first frames";
    world.RunFrames(30);
    // One step and 30 frames make 31 of the 60 frames in a second, so the amount is near 0.52.
    EXPECT_NEAR(renderer.GetMaterial()->GetFloat("_DissolveAmount"), 31.0f / 60.0f, 0.02f);
    world.RunFrames(60);
    // 91 frames in, well past the second: both values have stopped at 1 and do not run on.
    EXPECT_FLOAT_EQ(renderer.GetMaterial()->GetFloat("_DissolveAmount"), 1.0f);
    EXPECT_FLOAT_EQ(renderer.GetMaterial()->GetFloat("_Size"), 1.0f);
}

}  // namespace
