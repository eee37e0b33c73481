// The turret level's shooters, their health and shields: a shot-down drone scores once and goes
// back to its pool; an enemy left in the scene dies once a life; a regenerating one stays listed
// once and scores nothing; a shield takes hits only while up, breaks on the hit that finds it used
// up, and stays broken into the drone's next life; an attack order telegraphs, fires and resumes.
#include <gtest/gtest.h>

#include "engine/core/Camera.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "episodes/halvek/EnemyShieldHealth.h"
#include "episodes/halvek/HalvekProjectile.h"
#include "episodes/halvek/PoolEvents.h"
#include "tests/episodes/halvek/support/DroneWorld.h"

namespace {

using namespace HalvekTest;
using Engine::Vector3;

class EnemyShooter : public DroneWorld {
protected:
    // Out of the director's range, so nobody is told to attack it.
    static constexpr Vector3 Far{0.0f, 2.0f, 9.0f};

    // A shield round the drone's body, shown while up: its collider's shield health hands the hits
    // to the one on the shooter's object, which holds the shield's hit points.
    static void AddShield(Engine::GameObject& drone, int health) {
        Engine::GameObject& body = Body(drone);
        body.AddComponent<Halvek::EnemyShieldHealth>().StartingHealth = health;
        Engine::GameObject& shield = body.CreateChild("Drone Shield");
        shield.SetActive(false);
        shield.AddComponent<Engine::SphereCollider>().SetIsTrigger(true);
        shield.AddComponent<Halvek::EnemyShieldHealth>().mainObject.Reset(&body);
        body.GetComponent<Halvek::HalvekEnemy>()->shieldObject.Reset(&shield);
    }
    // Hits on the shield's collider, and the hit points they take down.
    static Halvek::EnemyShieldHealth& ShieldCollider(Engine::GameObject& drone) {
        return *Body(drone).GetTransform().Find("Drone Shield")->GetGameObject().GetComponent<Halvek::EnemyShieldHealth>();
    }
    static Halvek::EnemyShieldHealth& ShieldPoints(Engine::GameObject& drone) {
        return *Body(drone).GetComponent<Halvek::EnemyShieldHealth>();
    }
    // The drone's next life, as the pool would give it: switched off and on again.
    void NextLife(Engine::GameObject& drone) {
        drone.SetActive(false);
        drone.SetActive(true);
        world.Step();
    }
};

TEST_F(EnemyShooter, APlayerBeamShootsADroneDownWhichScoresOnceAndGoesBackToItsPool) {
    ASSERT_TRUE(ReachTurret());
    Engine::GameObject& drone = SpawnDrone(Far);
    world.Step();
    EXPECT_EQ(Director().enemyShooterList.size(), 1u);
    auto& beams = *Hub().PlayerBeamPlayerProjectilePool;
    const auto fire = [&] {
        const Vector3 from = Body(drone).GetTransform().Position() - Vector3(0.0f, 0.0f, 2.0f);
        Engine::GameObject* shot = beams.Spawn(from, Engine::Quat::Identity());
        ASSERT_NE(shot, nullptr);
        shot->GetComponent<Halvek::HalvekProjectile>()->ApplyProjectileValues(Halvek::WeaponType::Basic, 30);
        world.RunFrames(10);
    };
    fire();
    EXPECT_EQ(Health(drone).currentHealth, 20);
    EXPECT_EQ(Score().enemyKills, 0);
    fire();
    EXPECT_FALSE(drone.ActiveInHierarchy());
    EXPECT_EQ(Drones().SpawnedCount(), 0u);
    EXPECT_EQ(Score().enemyKills, 1);
    EXPECT_EQ(Score().currentBaseScore, 100);
    EXPECT_EQ(Hub().DeathObjectPool->SpawnedCount(), 1u);
    EXPECT_TRUE(Director().enemyShooterList.empty());
    // A dead enemy takes no more damage.
    Health(drone).takeDamage(5);
    EXPECT_EQ(Health(drone).currentHealth, -10);
}

TEST_F(EnemyShooter, ADeadRigGoesThroughItsRootsPoolEventsWhichRemoveACopyNoPoolMade) {
    ASSERT_TRUE(ReachTurret());
    Engine::GameObject& rig = level.gameplay->GetScene().CreateGameObject("Rig");
    rig.AddComponent<Halvek::PoolEvents>();
    Engine::GameObject& body = rig.CreateChild("Rig Body");
    auto& shooter = body.AddComponent<Halvek::HalvekEnemy>();
    shooter.parentObject.Reset(&rig);
    auto& health = body.AddComponent<Halvek::EnemyHealth>();
    world.Step();
    EXPECT_EQ(Director().enemyShooterList.size(), 1u);
    const Engine::Handle<Engine::GameObject> handle(&rig);
    health.takeDamage(100);
    world.Step();
    EXPECT_FALSE(handle);
    EXPECT_EQ(Score().enemyKills, 1);
    EXPECT_TRUE(Director().enemyShooterList.empty());
}

TEST_F(EnemyShooter, AnEnemyLeftInTheSceneByItsDeathDiesOnceALife) {
    adjustDrone = [](Engine::GameObject& drone) { Body(drone).GetComponent<Halvek::HalvekEnemy>()->ignorePool = true; };
    ASSERT_TRUE(ReachTurret());
    Engine::GameObject& drone = SpawnDrone(Far);
    int deaths = 0;
    Shooter(drone).enableOnDeath.AddListener([&] { ++deaths; });
    for (int life = 1; life <= 2; ++life) {
        SCOPED_TRACE(life);
        Health(drone).takeDamage(60);
        world.RunFrames(30);
        EXPECT_EQ(deaths, life);
        EXPECT_TRUE(drone.ActiveInHierarchy());
        EXPECT_EQ(Hub().DeathObjectPool->SpawnedCount(), 0u);
        NextLife(drone);
        EXPECT_EQ(Health(drone).currentHealth, 50);
    }
    EXPECT_EQ(Score().enemyKills, 2);
}

TEST_F(EnemyShooter, ARegeneratingEnemyHidesComesBackStaysListedOnceAndScoresNothing) {
    adjustDrone = [](Engine::GameObject& drone) { Body(drone).GetComponent<Halvek::HalvekEnemy>()->regenerationTime = 2.0f; };
    ASSERT_TRUE(ReachTurret());
    Engine::GameObject& drone = SpawnDrone(Far);
    world.Step();
    auto* renderer = Body(drone).GetComponent<Engine::MeshRenderer>();
    auto* volume = Body(drone).GetComponent<Engine::Collider>();
    Health(drone).takeDamage(50);
    world.RunFrames(2);
    EXPECT_FALSE(renderer->Enabled());
    EXPECT_FALSE(volume->Enabled());
    EXPECT_TRUE(Shooter(drone).HasRegenerated());
    world.RunFrames(125);
    EXPECT_EQ(Health(drone).currentHealth, 50);
    EXPECT_TRUE(renderer->Enabled());
    EXPECT_TRUE(volume->Enabled());
    EXPECT_FALSE(Shooter(drone).HasRegenerated());
    // Its next life lists it again, where its last one never left the list.
    NextLife(drone);
    EXPECT_EQ(Director().enemyShooterList.size(), 1u);
    EXPECT_EQ(Score().enemyKills, 0);
}

TEST_F(EnemyShooter, AShieldTakesHitsWhileUpBreaksWhenUsedUpAndStaysBrokenIntoTheNextLife) {
    adjustDrone = [](Engine::GameObject& drone) {
        auto& shooter = *Body(drone).GetComponent<Halvek::HalvekEnemy>();
        shooter.forcePermanentShield = true;
        shooter.shieldDuration = 1.0f;
        AddShield(drone, 20);
        // A permanent shield shows from the start.
        shooter.shieldObject->SetActive(true);
    };
    ASSERT_TRUE(ReachTurret());
    Engine::GameObject& drone = SpawnDrone(Far);
    world.RunFrames(2);
    Halvek::HalvekEnemy& shooter = Shooter(drone);
    Halvek::EnemyShieldHealth& shield = ShieldCollider(drone);
    Halvek::EnemyShieldHealth& points = ShieldPoints(drone);
    ASSERT_TRUE(shooter.shieldOn);
    EXPECT_EQ(points.currentHealth, 20);
    // The permanent shield outlasts its duration.
    world.RunFrames(120);
    EXPECT_TRUE(shooter.shieldOn);
    shield.takeDamage(10);
    shield.takeDamage(10);
    EXPECT_EQ(points.currentHealth, 0);
    EXPECT_FALSE(shooter.shieldDestroyed);
    shield.takeDamage(10);
    EXPECT_TRUE(shooter.shieldDestroyed);
    EXPECT_FALSE(shooter.shieldObject->ActiveSelf());
    world.Step();
    EXPECT_FALSE(shooter.shieldOn);
    // A shield that is down takes nothing.
    points.currentHealth = 5;
    shield.takeDamage(10);
    EXPECT_EQ(points.currentHealth, 5);

    NextLife(drone);
    world.Step();
    EXPECT_TRUE(shooter.shieldDestroyed);
    EXPECT_FALSE(shooter.shieldOn);
    EXPECT_EQ(points.currentHealth, 5);
}

TEST_F(EnemyShooter, TimedShieldsGoUpAfterTheirWaitAndDownAfterTheirDurationOnTheLevelClock) {
    adjustDrone = [](Engine::GameObject& drone) {
        auto& shooter = *Body(drone).GetComponent<Halvek::HalvekEnemy>();
        shooter.shieldWaitBegin = 1.0f;
        shooter.shieldDuration = 2.0f;
        shooter.shieldRepeat = true;
        AddShield(drone, 100);
    };
    ASSERT_TRUE(ReachTurret());
    Engine::GameObject& drone = SpawnDrone(Far);
    Halvek::HalvekEnemy& shooter = Shooter(drone);
    // Frames of the level clock at 60 a second: up at 1 s, down at 3 s, up again at 4 s.
    struct Mark {
        double seconds;
        bool up;
    };
    const double start = LevelTime();
    for (const Mark& mark : {Mark{0.9, false}, Mark{1.1, true}, Mark{2.9, true}, Mark{3.1, false}, Mark{4.2, true}}) {
        SCOPED_TRACE(mark.seconds);
        ASSERT_TRUE(RunLevelSeconds(start + mark.seconds - LevelTime()));
        EXPECT_EQ(shooter.shieldOn, mark.up);
        EXPECT_EQ(shooter.shieldObject->ActiveSelf(), mark.up);
    }
}

TEST_F(EnemyShooter, AnAttackOrderStopsTheDroneFacingThePlayerAndFiresAfterItsTelegraph) {
    ASSERT_TRUE(ReachTurret());
    Engine::GameObject& drone = SpawnDrone(Vector3(2.0f, 2.0f, 4.0f));
    world.Step();
    auto& shots = *Hub().EnemyProjectilePool;
    const std::size_t before = shots.SpawnedCount();
    Shooter(drone).ForceAttack();
    EXPECT_EQ(Movement(drone).CurrentState(), Halvek::FlockState::Attack);
    EXPECT_TRUE(drone.GetComponent<Engine::Rigidbody>()->IsKinematic());
    world.RunFrames(11);
    EXPECT_EQ(shots.SpawnedCount(), before);
    world.RunFrames(2);
    ASSERT_EQ(shots.SpawnedCount(), before + 1);
    EXPECT_EQ(Hub().DroneMuzzleFlashPool->SpawnedCount(), 1u);
    const Engine::Camera* head = world.MainCamera();
    ASSERT_NE(head, nullptr);
    world.RunFrames(30);
    // The drone has turned to the player about the vertical axis only.
    const Vector3 facing = drone.GetTransform().Forward();
    Vector3 toHead = head->GetTransform().Position() - drone.GetTransform().Position();
    toHead.y = 0.0f;
    EXPECT_GT(Engine::Vector::Dot(facing, Engine::Vector::Normalize(toHead)), 0.999f);
    // A second after the shot it would return to its flock; a drone that never pursued a target has
    // nothing to return to and stays where it stopped.
    world.RunFrames(60);
    EXPECT_EQ(Movement(drone).CurrentState(), Halvek::FlockState::Attack);
}

}  // namespace
