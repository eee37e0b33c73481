// The track's respawns: a car held against an obstacle, a car crawling in a volume, the wrong-way
// catch gate and the teleport gate, each putting the car on the respawn point at the start, and the
// black screen around the move.
#include <gtest/gtest.h>

#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"
#include "episodes/corvane/CorvaneGameManager.h"
#include "episodes/corvane/car/CarRespawn.h"
#include "episodes/corvane/car/ai/CarAiControl.h"
#include "tests/episodes/corvane/support/TrackWorld.h"

namespace CorvaneTest {
namespace {

using Corvane::Car::CarRespawn;
using Engine::Vector3;

class Respawns : public TrackWorld {
protected:
    Respawns() {
        tuning.enemies = 0;
        tuning.playerDrives = false;
        setUp = [this](Engine::Scene&) {
            track.playerDriver->SetEnabled(false);
            cruise = &track.player.root->AddComponent<Cruise>();
        };
    }
    // Puts the player's car at `place` heading along `heading`, holding `mph`.
    void Drive(const Vector3& place, const Vector3& heading, float mph) {
        cruise->SetMph(mph);
        Place(*track.player.root, place, heading);
    }
    float FromRespawn() const {
        return Engine::Vector::Distance(track.player.root->GetTransform().Position(),
                                        track.respawnStart->GetTransform().Position());
    }
    bool AtRespawn() const { return FromRespawn() < 3.0f; }
    static Vector3 Ground(const Engine::GameObject& o) { return o.GetTransform().Position(); }
    float ScreenAlpha() const { return track.blackScreen->RendererAlpha(); }

    Cruise* cruise = nullptr;
};

TEST_F(Respawns, ACrawlingCarInTheVolumeIsMovedBehindTheBlackScreenOnceAndAFastOneIsNot) {
    struct Case {
        float mph;
        bool moved;
    };
    for (const Case c : {Case{5.0f, true}, Case{5.1f, false}}) {
        SCOPED_TRACE(c.mph);
        Load();
        Drive(Ground(*track.stuckVolume) + Vector3(0, 0, -4), Vector3(0, 0, 1), c.mph);
        world.RunFrames(12);  // 0.2 s: inside, and waiting behind the screen
        EXPECT_FALSE(AtRespawn());
        auto* respawn = track.stuckVolume->GetComponent<CarRespawn>();
        EXPECT_EQ(respawn->PendingRespawns(), c.moved ? 1u : 0u);  // one at a time, however many steps
        if (c.moved) {
            EXPECT_GT(ScreenAlpha(), 0.5f);
        }
        world.RunFrames(12);
        EXPECT_EQ(AtRespawn(), c.moved);
        if (c.moved) {
            cruise->metresPerSecond = 0.0f;
            RunSeconds(0.5);
            EXPECT_FLOAT_EQ(ScreenAlpha(), 0.0f);
        }
        Unload();
    }
}

// Each crawl is a respawn of its own: the car moved once can crawl into the volume again in the same
// load and is moved again.
TEST_F(Respawns, ACarCrawlingIntoTheVolumeAgainIsMovedAgain) {
    Load();
    auto* respawn = track.stuckVolume->GetComponent<CarRespawn>();
    for (int crawl = 1; crawl <= 2; ++crawl) {
        SCOPED_TRACE(crawl);
        Drive(Ground(*track.stuckVolume) + Vector3(0, 0, -4), Vector3(0, 0, 1), 5.0f);
        world.RunFrames(12);
        EXPECT_EQ(respawn->PendingRespawns(), 1u);
        EXPECT_FALSE(AtRespawn());
        world.RunFrames(12);
        EXPECT_TRUE(AtRespawn());
        EXPECT_EQ(respawn->PendingRespawns(), 0u);
        cruise->metresPerSecond = 0.0f;
        RunSeconds(0.5);
        EXPECT_FLOAT_EQ(ScreenAlpha(), 0.0f);
    }
}

// Switched off while a car waits behind the black screen, the volume forgets it: switched on again,
// it moves the same car still crawling inside.
TEST_F(Respawns, AVolumeSwitchedOffWhileACarWaitsTakesItAgainOnceOn) {
    Load();
    auto* respawn = track.stuckVolume->GetComponent<CarRespawn>();
    Drive(Ground(*track.stuckVolume) + Vector3(0, 0, -4), Vector3(0, 0, 1), 5.0f);
    ASSERT_TRUE(world.RunUntil([&] { return respawn->PendingRespawns() == 1; }, 30));
    track.stuckVolume->SetActive(false);
    world.RunFrames(30);
    EXPECT_FALSE(AtRespawn()) << "its wait ended with it";
    EXPECT_EQ(respawn->PendingRespawns(), 0u);
    track.stuckVolume->SetActive(true);
    world.RunFrames(30);
    EXPECT_TRUE(AtRespawn());
}

TEST_F(Respawns, NoRespawnStartsWhileTheGameIsPaused) {
    Load();
    track.manager->SetIsPaused(true);
    Drive(Ground(*track.stuckVolume), Vector3(0, 0, 1), 0.0f);
    RunSeconds(1.0);
    EXPECT_EQ(track.stuckVolume->GetComponent<CarRespawn>()->PendingRespawns(), 0u);
    EXPECT_FALSE(AtRespawn());
    EXPECT_FLOAT_EQ(ScreenAlpha(), 0.0f);
    track.manager->SetIsPaused(false);
    RunSeconds(0.5);
    EXPECT_TRUE(AtRespawn());
}

TEST_F(Respawns, ACarHeldAgainstTheObstacleIsMovedOnceHalfASecondHasPassed) {
    struct Case {
        double seconds;
        bool moved;
    };
    for (const Case c : {Case{0.4, false}, Case{0.7, true}}) {
        SCOPED_TRACE(c.seconds);
        Load();
        // Just short of the block's near face, pushing into it.
        Drive(Ground(*track.crashBlock) + Vector3(0, 0, -3.3f), Vector3(0, 0, 1), 4.0f);
        RunSeconds(c.seconds);
        EXPECT_EQ(AtRespawn(), c.moved);
        Unload();
    }
}

TEST_F(Respawns, TheWrongWayGateCatchesOnlyACarDrivingAgainstIt) {
    struct Case {
        float heading;  // along the gate's forward (+z) or against it
        bool moved;
    };
    for (const Case c : {Case{1.0f, false}, Case{-1.0f, true}}) {
        SCOPED_TRACE(c.heading);
        Load();
        Drive(Ground(*track.wrongWayGate) - Vector3(0, 0, 6.0f * c.heading), Vector3(0, 0, c.heading), 20.0f);
        RunSeconds(0.4);
        cruise->metresPerSecond = 0.0f;
        RunSeconds(0.3);
        EXPECT_EQ(AtRespawn(), c.moved);
        Unload();
    }
}

TEST_F(Respawns, TheTeleportGateMovesTheCarInTheStepItEntersThenFadesFromBlack) {
    Load();
    Drive(Ground(*track.teleportGate) - Vector3(0, 0, 4.0f), Vector3(0, 0, 1), 20.0f);
    const int frames = [&] {
        for (int frame = 1; frame <= 30; ++frame) {
            world.Step();
            if (AtRespawn()) return frame;
        }
        return -1;
    }();
    ASSERT_GT(frames, 0);
    cruise->metresPerSecond = 0.0f;
    EXPECT_FLOAT_EQ(ScreenAlpha(), 1.0f);  // black at once
    RunSeconds(0.8);
    EXPECT_FLOAT_EQ(ScreenAlpha(), 0.0f);
    EXPECT_TRUE(AtRespawn());
}

TEST_F(Respawns, ACarFallingOutOfTheWorldIsCaughtBelow) {
    Load();
    cruise->SetEnabled(false);
    track.player.root->GetTransform().SetPosition(Vector3(0, -20, 0));
    EXPECT_TRUE(world.RunUntil([&] { return AtRespawn(); }, 180));
}

}  // namespace
}  // namespace CorvaneTest
