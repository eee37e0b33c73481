// Damage and kills on the test track: gun rays, rams and shells on the enemy cars, the points for
// ramps, cannon hits and bridges, the outro's volume, and the scene-driven health.
#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/BoxCollider.h"
#include "episodes/corvane/CarOutroEvent.h"
#include "episodes/corvane/CorvaneGameManager.h"
#include "episodes/corvane/CorvaneObjectHealth.h"
#include "episodes/corvane/SVraycast.h"
#include "episodes/corvane/ScoreAnimEvent.h"
#include "episodes/corvane/car/health/CannonCollisionCheck.h"
#include "episodes/corvane/car/health/CollisionDamage.h"
#include "episodes/corvane/car/scoring/BonusBoostOverRamp.h"
#include "episodes/corvane/car/speedboost/CarSpeedModifierBoostGauge.h"
#include "framework/blocks/ObjectHealth.h"
#include "framework/blocks/Pool.h"
#include "framework/blocks/PoolMember.h"
#include "tests/episodes/corvane/support/TrackWorld.h"

namespace CorvaneTest {
namespace {

using Corvane::CarOutroEvent;
using Corvane::SVraycast;
using Corvane::Car::Health::CollisionDamage;
using Engine::Vector3;
using QuorvexVR::Application::Game::ObjectHealth;

// Fixture for the tests below: two enemy cars stand on the track with their drivers off, so a car
// moves only when a test places it or gives it a Cruise. The order in a test is to assign setUp,
// call Load, then HearDeaths, because the helpers here dereference cars that Load has to build
// first.
class Damage : public TrackWorld {
protected:
    // Tuning is set here because Load, called later by each test, builds the track from it.
    Damage() {
        tuning.enemies = 2;
        tuning.playerDrives = false;
        tuning.enemiesDrive = false;
    }
    ObjectHealth& EnemyHealth(int k) const { return *track.enemies[static_cast<std::size_t>(k)].car.root->GetComponent<ObjectHealth>(); }
    Engine::GameObject& Enemy(int k) const { return *track.enemies[static_cast<std::size_t>(k)].car.root; }
    // Counts how often enemy k stands in the list, so a car that dies, refills and dies again
    // counts twice.
    int Deaths(int k) {
        return static_cast<int>(std::count(died.begin(), died.end(), &Enemy(k)));
    }
    // Needs the enemies to exist, so it comes after Load. Each handler appends the object handed
    // to it by the event, which lets one shared list tell the two cars apart.
    void HearDeaths() {
        for (int k = 0; k < tuning.enemies; ++k)
            deaths.push_back(EnemyHealth(k).Death().Subscribe(Engine::Delegate<Engine::GameObject&>::Make(
                this, &EnemyHealth(k), [this](Engine::GameObject& o) { died.push_back(&o); })));
    }
    std::vector<Engine::GameObject*> died;
    // Keeps the subscriptions for as long as the fixture lives. Being declared after died, it is
    // destroyed before the list its handlers write to.
    std::vector<Engine::Subscription> deaths;
};

TEST_F(Damage, AGunRayTakesSevenAndAHitThatLeavesNoneIsAGunKill) {
    Engine::GameObject* gun = nullptr;
    setUp = [&](Engine::Scene& scene) {
        gun = &scene.CreateGameObject("Gun Ray");
        // The ray starts disabled, so it takes no health before a case switches it on.
        gun->AddComponent<SVraycast>().SetEnabled(false);
    };
    Load();
    HearDeaths();
    Place(Enemy(0), Vector3(0, 0, 20), Vector3(0, 0, 1));
    // The ray starts at car height on x = 0 and points along +z, straight at the enemy placed 20
    // ahead on the same line.
    gun->GetTransform().SetPositionAndRotation(Vector3(0, CarHeight(), 0), Engine::Quat::LookRotation(Vector3(0, 0, 1)));
    struct Case {
        int health;
        // kills is a running total over both cases and is also the expected number of deaths; left
        // is the health after the hit.
        int kills, left;
    };
    // 8 - 7 leaves 1 and no kill; 7 - 7 leaves 0, which kills, and the health then reads 70
    // because it refills after a death. The order matters: the kill counter is not reset, so the
    // case without a kill has to run first.
    for (const Case c : {Case{8, 0, 1}, Case{7, 1, 70}}) {
        SCOPED_TRACE(c.health);
        EnemyHealth(0).SetHealth(c.health);
        world.Step();
        gun->GetComponent<SVraycast>()->SetEnabled(true);
        world.Step();  // one frame of the ray
        gun->GetComponent<SVraycast>()->SetEnabled(false);
        EXPECT_EQ(track.manager->GunKills(), c.kills);
        EXPECT_EQ(EnemyHealth(0).Health(), c.left);
        EXPECT_EQ(Deaths(0), c.kills);
    }
}

TEST_F(Damage, ARamDamagesOncePerCooldownAndCountsTheKill) {
    Load();
    HearDeaths();
    auto& ram = track.player.root->AddComponent<CollisionDamage>();
    // As much as an enemy's full health of 70, so a single registered contact kills and deaths can
    // stand for registered contacts.
    ram.Damage = 70;
    ram.registerCollisionDelay = 1.0f;
    ram.CorvaneGameManager = track.manager;
    auto& cruise = track.player.root->AddComponent<Cruise>();
    cruise.SetMph(6.0f);
    // With the driver off, Cruise alone decides the car's speed.
    track.playerDriver->SetEnabled(false);
    // Two enemies side by side just ahead: the nose meets both in one step.
    const float ahead = tuning.car.bodySize.z + 0.3f;
    Place(Enemy(0), Vector3(-0.95f, 0, ahead), Vector3(0, 0, 1));
    Place(Enemy(1), Vector3(0.95f, 0, ahead), Vector3(0, 0, 1));
    Place(*track.player.root, Vector3(0, 0, 0), Vector3(0, 0, 1));
    // The first registered contact makes RegistersCollisions false, so this stops as the cooldown
    // begins. The ASSERT ends the test if the cars never touch, since the counts below would then
    // mean nothing.
    ASSERT_TRUE(world.RunUntil([&] { return !ram.RegistersCollisions(); }, 60));
    // 0.3 s stays well inside the 1 s cooldown, so the contact with the second car must not
    // register during it.
    RunSeconds(0.3);
    // The sum is compared because either car may be the one whose contact is handled first.
    EXPECT_EQ(Deaths(0) + Deaths(1), 1);
    EXPECT_EQ(track.manager->RamKills(), 1);
}

TEST_F(Damage, AShellGoesBackToItsPoolOnceOnItsFirstContacts) {
    QuorvexVR::Application::Pools::Pool* pool = nullptr;
    Engine::GameObject* crate = nullptr;
    setUp = [&](Engine::Scene& scene) {
        Engine::GameObject& shell = scene.CreateGameObject("Shell");
        auto& member = shell.AddComponent<QuorvexVR::Application::Pools::PoolMember>();
        // Without gravity the shell keeps its height of 1, level with the centres of the crates.
        shell.AddComponent<Engine::Rigidbody>().SetUseGravity(false);
        shell.AddComponent<Engine::BoxCollider>().SetSize(Vector3(0.3f));
        shell.AddComponent<CollisionDamage>().Damage = 5;
        // The template itself stays inactive, so it takes no part in the scene; the pool hands out
        // the members that fly.
        shell.SetActive(false);
        pool = &scene.CreateGameObject("Shells").AddComponent<QuorvexVR::Application::Pools::Pool>();
        pool->memberTemplate = &member;
        // Two crates side by side: the shell meets both at their seam in one step.
        for (float x : {-1.0f, 1.0f}) {
            crate = &scene.CreateGameObject("Crate");
            // Centred at x = -1 and 1 and 2 wide, the crates cover -2 to 0 and 0 to 2. The shell,
            // 0.3 wide on x = 0, therefore overlaps both. They carry no ObjectHealth here, so the
            // return does not depend on anything being damaged.
            crate->GetTransform().SetPosition(Vector3(x, 1, 5));
            crate->AddComponent<Engine::Rigidbody>();
            crate->AddComponent<Engine::BoxCollider>().SetSize(Vector3(2.0f));
            // Not the shell's layer, within which the shells ignore contacts.
            crate->SetLayer(scene.GetWorld().GetLayers().NameToLayer("Environment"));
        }
    };
    Load();
    // The pool is filled only after Load, when setUp has given it its template.
    pool->Initialize();
    Engine::GameObject* shot = pool->Spawn(Vector3(0, 1, 2), Engine::Quat::Identity());
    ASSERT_NE(shot, nullptr);
    shot->GetComponent<Engine::Rigidbody>()->SetVelocity(Vector3(0, 0, 20));
    // Going inactive is the visible sign of the return. The shell's front starts at z = 2.15 and
    // the crates' near faces are at 4, so at speed 20 the contact comes after roughly 0.09 s.
    ASSERT_TRUE(world.RunUntil([&] { return !shot->ActiveSelf(); }, 60));
    EXPECT_EQ(pool->SpawnedCount(), 0u);
    // Returned once: a second return is refused with a warning.
    EXPECT_EQ(Engine::Log::Lines(Engine::LogLevel::Warning).size(), 0u);
    EXPECT_EQ(Engine::Log::Lines(Engine::LogLevel::Error).size(), 0u);
}

TEST_F(Damage, PointsForRampsWhileBoostingCannonHitsAndBridgesAndTheOutrosKill) {
    Engine::GameObject* ramp = nullptr;
    Engine::GameObject* outro = nullptr;
    setUp = [&](Engine::Scene& scene) {
        ramp = &scene.CreateGameObject("Ramp Volume");
        ramp->GetTransform().SetPosition(Vector3(0, 1, 30));
        auto& volume = ramp->AddComponent<Engine::BoxCollider>();
        volume.SetSize(Vector3(8, 2, 1));
        // A trigger reports the car without stopping it, so the car can drive through the volume
        // and out on the far side.
        volume.SetIsTrigger(true);
        ramp->AddComponent<Corvane::Car::Scoring::BonusBoostOverRamp>();
        outro = &scene.CreateGameObject("Outro Volume");
        // Thirty to the side of the ramp, so a car sent through one volume does not touch the
        // other.
        outro->GetTransform().SetPosition(Vector3(-30, 1, 30));
        auto& box = outro->AddComponent<Engine::BoxCollider>();
        box.SetSize(Vector3(8, 2, 1));
        box.SetIsTrigger(true);
        // setUp can reach track.enemies because it runs once the cars are built. The event holds
        // the first enemy's health, and that same car is later sent through the volume.
        outro->AddComponent<CarOutroEvent>().objHealth = track.enemies[0].car.root->GetComponent<ObjectHealth>();
        track.managers->AddComponent<Corvane::ScoreAnimEvent>().GameManager = track.manager;
        auto& cannon = track.enemies[1].car.root->AddComponent<Corvane::Car::Health::CannonCollisionCheck>();
        // The check sits on the enemy and looks for the player's tag, so the player's car running
        // into it is what scores.
        cannon.tagged = "Player";
        cannon.corvaneGameManager = track.manager;
        track.manager->PointsForBoostingOverRamp = 300;
    };
    Load();
    HearDeaths();
    track.playerDriver->SetEnabled(false);
    auto& cruise = track.player.root->AddComponent<Cruise>();
    cruise.SetMph(20.0f);
    // Two identical passes, the first without boost. At 20 mph, about 8.9 m/s, 1.5 s covers some
    // 13 m, which takes the car from z = 22 past the ramp at 30. A total of 300 after both shows
    // that the first pass earned nothing.
    for (bool boosting : {false, true}) {
        track.gauge->Boosting = boosting;
        Place(*track.player.root, Vector3(0, 0, 22), Vector3(0, 0, 1));
        RunSeconds(1.5);
    }
    EXPECT_EQ(track.manager->CurrentPointsForBoostingOverRamp, 300);  // the car's one body collider, once

    track.managers->GetComponent<Corvane::ScoreAnimEvent>()->IncrementScoreBridgeCollision();
    EXPECT_EQ(track.manager->BridgeCollisions(), 1);  // at once

    // The player's car runs into the second enemy: a cannon hit.
    cruise.SetMph(4.0f);
    Place(Enemy(1), Vector3(30, 0, 0), Vector3(0, 0, 1));
    // One car length plus 0.3 behind the enemy leaves a small gap, so the cars start apart and the
    // contact is a fresh one.
    Place(*track.player.root, Vector3(30, 0, -tuning.car.bodySize.z - 0.3f), Vector3(0, 0, 1));
    ASSERT_TRUE(world.RunUntil([&] { return track.manager->CannonKills() > 0; }, 90));
    EXPECT_EQ(track.manager->CannonKills(), 1);

    // The first enemy through the outro's volume dies.
    auto& enemyCruise = Enemy(0).AddComponent<Cruise>();
    enemyCruise.SetMph(20.0f);
    // Starts short of the volume, whose near face is at z = 29.5, so the car has to enter it
    // rather than begin inside.
    Place(Enemy(0), Vector3(-30, 0, 25), Vector3(0, 0, 1));
    ASSERT_TRUE(world.RunUntil([&] { return Deaths(0) > 0; }, 90));
}

TEST_F(Damage, SceneDrivenHealthDiesAtZeroAndEveryFrameItStaysThere) {
    QuorvexVR::Application::Game::CorvaneObjectHealth* health = nullptr;
    setUp = [&](Engine::Scene& scene) {
        health = &scene.CreateGameObject("Bridge Pillar").AddComponent<QuorvexVR::Application::Game::CorvaneObjectHealth>();
    };
    Load();
    int deathsHeard = 0;
    // The handler writes to deathsHeard by reference; heard is declared after it and so is
    // destroyed first.
    auto heard = health->Death().Subscribe(
        Engine::Delegate<Engine::GameObject&>::Make(this, &deathsHeard, [&](Engine::GameObject&) { ++deathsHeard; }));
    // Each call takes 7, so fourteen take 98 and the 2 left mean a starting health of 100. The
    // fifteenth call brings it to -5.
    for (int i = 0; i < 14; ++i) health->HealthReduce();
    world.RunFrames(3);
    EXPECT_EQ(health->Health(), 2);
    EXPECT_EQ(deathsHeard, 0);
    health->HealthReduce();
    world.RunFrames(3);
    // One death for each of the three frames: this health does not refill by itself, so the event
    // is raised again while it stays spent.
    EXPECT_EQ(deathsHeard, 3);
    // Exactly 0 is dead too.
    health->totalHealth = 7;
    health->SetHealth(7);
    // Cleared after the refill, so that the single death counted below belongs to the step at
    // exactly 0.
    deathsHeard = 0;
    health->HealthReduce();
    world.Step();
    EXPECT_EQ(health->Health(), 0);
    EXPECT_EQ(deathsHeard, 1);
    health->SetHealth(-1);  // the setter refills after the death
    EXPECT_EQ(health->Health(), 7);
}

}  // namespace
}  // namespace CorvaneTest
