// The track's zones as cars drive through them: the player's speed and down-force zones, and the
// enemy speed zones whose values come from each enemy's own table.
#include <gtest/gtest.h>

#include "episodes/corvane/car/ai/CarAiSpeedModifier.h"
#include "episodes/corvane/car/ai/CarAiSpeedModifierProperties.h"
#include "tests/episodes/corvane/support/TrackWorld.h"

namespace CorvaneTest {
namespace {

using Corvane::Car::Ai::CarAiSpeedModifier;
using Corvane::Car::Ai::CarAiSpeedModifierProperties;
using Engine::Vector3;

// One enemy and the player, both held at a speed by hand instead of their drivers.
class Zones : public TrackWorld {
protected:
    Zones() {
        tuning.enemies = 1;
        tuning.playerDrives = false;
        tuning.enemiesDrive = false;
        setUp = [this](Engine::Scene&) {
            track.playerDriver->SetEnabled(false);
            track.enemies[0].driver->SetEnabled(false);
            playerCruise = &track.player.root->AddComponent<Cruise>();
            enemyCruise = &track.enemies[0].car.root->AddComponent<Cruise>();
            auto* table = track.enemies[0].car.root->GetComponent<CarAiSpeedModifierProperties>();
            table->locationData.farBehind = {3000, 90};
        };
    }
    // Puts the car 8 m before `zone` on the circuit, facing through it, at 20 mph.
    void DriveThrough(Engine::GameObject& car, Cruise& cruise, const Engine::GameObject& zone) {
        cruise.SetMph(20.0f);
        const Vector3 along = zone.GetTransform().Forward();
        Place(car, zone.GetTransform().Position() - along * 8.0f, along);
    }
    Corvane::Car::CarController& EnemyCar() const { return *track.enemies[0].car.controller; }
    Engine::GameObject& Enemy() const { return *track.enemies[0].car.root; }

    Cruise* playerCruise = nullptr;
    Cruise* enemyCruise = nullptr;
};

TEST_F(Zones, TheSpeedZoneEasesTheTopSpeedToTheBoostAndLeavesItThere) {
    Load();
    DriveThrough(*track.player.root, *playerCruise, *track.speedZone);
    RunSeconds(0.6);  // through the gate
    EXPECT_GT(PlayerCar().MaxSpeed(), tuning.car.topspeed);
    EXPECT_LT(PlayerCar().MaxSpeed(), static_cast<float>(tuning.boostSpeed));
    RunSeconds(tuning.car.smoothSpeedDuration);
    EXPECT_FLOAT_EQ(PlayerCar().MaxSpeed(), static_cast<float>(tuning.boostSpeed));
    RunSeconds(3.0);
    EXPECT_FLOAT_EQ(PlayerCar().MaxSpeed(), static_cast<float>(tuning.boostSpeed));
}

TEST_F(Zones, EachPassThroughTheDownForceZoneRestoresTheCreationValueWhenItsOwnTimeIsUp) {
    Load();
    DriveThrough(*track.player.root, *playerCruise, *track.downForceZone);
    RunSeconds(0.6);
    EXPECT_FLOAT_EQ(PlayerCar().downforce, 300.0f);
    RunSeconds(1.0);
    DriveThrough(*track.player.root, *playerCruise, *track.downForceZone);  // again, 1.6 s after the first
    RunSeconds(2.0);  // the first pass's 3 s are up
    EXPECT_FLOAT_EQ(PlayerCar().downforce, tuning.car.downforce);
    RunSeconds(0.5);
    playerCruise->SetMph(0.0f);
    RunSeconds(1.0);  // and so are the second's
    EXPECT_FLOAT_EQ(PlayerCar().downforce, tuning.car.downforce);
}

TEST_F(Zones, AnEnemyZoneSetsTheTorqueAtOnceAndEasesTheTopSpeedFromTheCarsOwnTable) {
    Load();
    const float before = EnemyCar().fullTorqueOverAllWheels;
    DriveThrough(Enemy(), *enemyCruise, *track.enemyZoneBehind);
    // The gate reaches 1.5 m either side of its centre; the body's nose is 2.1 m ahead of its centre.
    ASSERT_TRUE(world.RunUntil([&] { return EnemyCar().fullTorqueOverAllWheels != before; }, 60));
    EXPECT_FLOAT_EQ(EnemyCar().fullTorqueOverAllWheels, 3000.0f);
    EXPECT_GT(EnemyCar().MaxSpeed(), 90.0f);
    RunSeconds(tuning.car.smoothSpeedDuration + 0.1);
    EXPECT_FLOAT_EQ(EnemyCar().MaxSpeed(), 90.0f);

    // The player's car has no such table: the zone changes nothing on it.
    DriveThrough(*track.player.root, *playerCruise, *track.enemyZoneBehind);
    RunSeconds(1.5);
    EXPECT_FLOAT_EQ(PlayerCar().fullTorqueOverAllWheels, tuning.car.fullTorqueOverAllWheels);
    EXPECT_FLOAT_EQ(PlayerCar().MaxSpeed(), tuning.car.topspeed);
}

TEST_F(Zones, LeavingAZoneThatResetsOnExitEasesAnyCarTo145) {
    Load();
    track.enemyZoneAhead->GetComponent<CarAiSpeedModifier>()->resetSpeedOnExit = true;
    DriveThrough(*track.player.root, *playerCruise, *track.enemyZoneAhead);
    RunSeconds(1.0 + tuning.car.smoothSpeedDuration + 0.1);
    EXPECT_FLOAT_EQ(PlayerCar().MaxSpeed(), 145.0f);
}

}  // namespace
}  // namespace CorvaneTest
