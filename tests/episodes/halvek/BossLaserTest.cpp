// The boss lasers against the player's head and shield, through the level's physics: the volume
// laser's blinks space its hits and a shield silences it, both on the episode's timeline; the line
// laser ends where its ray meets a collider and hurts the player through any collider but the shield.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/LineRenderer.h"
#include "episodes/halvek/LaserCollisionCheck.h"
#include "episodes/halvek/LineRenderLaser.h"
#include "tests/episodes/halvek/support/TurretWorld.h"

namespace {

using namespace HalvekTest;
using Engine::GameObject;
using Halvek::LaserCollisionCheck;
using Halvek::LineRenderLaser;

// Builds lasers by hand inside the running turret level and watches what they do to the player's
// health, their own collider or their drawn line. Each test calls ReachTurret first, because the
// helpers build into that level and use its player and hub. Volume lasers are left to the physics:
// a test steps frames until Live or CurrentHp changes and measures the gap in LevelTime. LineLaser
// extends the fixture for the ray laser, which the tests drive through FireBeam, StopBeam and
// CheckForHit.
class BossLaser : public TurretWorld {
protected:
    Engine::Vector3 Head() const { return level.head->GetTransform().Find("HeadCollider")->Position(); }
    // A laser volume round `at` that blinks its own collider.
    LaserCollisionCheck& Laser(const Engine::Vector3& at) {
        GameObject& beam = level.gameplay->GetScene().CreateGameObject("Boss Laser");
        beam.GetTransform().SetPosition(at);
        beam.AddComponent<Engine::Rigidbody>().SetIsKinematic(true);
        auto& box = beam.AddComponent<Engine::BoxCollider>();
        box.SetSize(Engine::Vector3(0.6f, 0.6f, 6.0f));
        box.SetIsTrigger(true);
        auto& laser = beam.AddComponent<LaserCollisionCheck>();
        laser.timeline.Reset(Hub().GetTimeline());
        // The beam lists itself, so a blink shows on its own BoxCollider, which is what Live
        // reads.
        laser.hideOnShieldHit = {Engine::Ref<GameObject>(&beam)};
        return laser;
    }
    // A shield piece the laser knows, held at `at`.
    GameObject& LaserShield(const Engine::Vector3& at) {
        GameObject& shield = level.player->CreateChild(LaserCollisionCheck::LaserShieldName);
        shield.GetTransform().SetPosition(at);
        auto& box = shield.AddComponent<Engine::BoxCollider>();
        box.SetSize(Engine::Vector3(0.5f));
        box.SetIsTrigger(true);
        return shield;
    }
    static bool Live(const LaserCollisionCheck& laser) { return laser.GetGameObject().GetComponent<Engine::BoxCollider>()->Enabled(); }
    // Level seconds until the head has lost `hp` more, or a large number.
    double SecondsUntilHp(int hp, double within) {
        // `hp` is the health value to reach, not an amount to lose. On a timeout the result is
        // just over `within`, which fails the callers' upper bounds. The frame cap (120 frames for
        // 1.0) ends the wait even if level time stands still.
        const double start = LevelTime();
        world.RunUntil([&] { return Player().CurrentHp <= hp || LevelTime() - start > within; },
                       static_cast<int>(within * 60.0) + 60);
        return LevelTime() - start;
    }
};

TEST_F(BossLaser, AHeadInTheBeamIsHurtOnceAThirdOfASecond) {
    ASSERT_TRUE(ReachTurret());
    LaserCollisionCheck& laser = Laser(Head());
    ASSERT_LT(SecondsUntilHp(90, 1.0), 0.1);
    EXPECT_EQ(Player().CurrentHp, 90);
    EXPECT_FALSE(Live(laser)) << "blinking";
    EXPECT_TRUE(Player().hapticRightBossShotMe->IsPlaying());
    // Counting starts at the first hit, where the previous wait returned, so the gap is the time
    // from hit to hit.
    const double gap = SecondsUntilHp(80, 2.0);
    EXPECT_GE(gap, 0.3 - 1e-6);
    EXPECT_LT(gap, 0.3 + 0.05) << "a step after the blink ends";
}

TEST_F(BossLaser, AShieldInTheBeamSilencesItForTwoSecondsWithoutHurting) {
    ASSERT_TRUE(ReachTurret());
    // Two units sideways clears the beam, whose half-width is 0.3, so only the shield is inside it
    // and health can stay at 100.
    const Engine::Vector3 aside = Head() + Engine::Vector3(2.0f, 0.0f, 1.0f);
    LaserShield(aside);
    LaserCollisionCheck& laser = Laser(aside);
    ASSERT_TRUE(world.RunUntil([&] { return !Live(laser); }, 30));
    const double start = LevelTime();
    ASSERT_TRUE(world.RunUntil([&] { return Live(laser); }, 200));
    EXPECT_NEAR(LevelTime() - start, 2.0, 0.05);
    EXPECT_EQ(Player().CurrentHp, 100);
}

TEST_F(BossLaser, APauseHoldsABlinkAndSwitchingTheLaserOffEndsIt) {
    ASSERT_TRUE(ReachTurret());
    const Engine::Vector3 aside = Head() + Engine::Vector3(2.0f, 0.0f, 1.0f);
    LaserShield(aside);
    LaserCollisionCheck& laser = Laser(aside);
    ASSERT_TRUE(world.RunUntil([&] { return !Live(laser); }, 30));
    Game().PauseGame(true);
    // Four seconds of frames is twice the two-second silence, so a collider that is still off
    // shows the countdown stood still.
    world.RunFrames(4 * 60);
    EXPECT_FALSE(Live(laser)) << "frozen with the timeline";
    Game().PauseGame(false);
    EXPECT_TRUE(world.RunUntil([&] { return Live(laser); }, 4 * 60));
    // Switched off mid-blink, it comes back armed.
    ASSERT_TRUE(world.RunUntil([&] { return !Live(laser); }, 30));
    laser.GetGameObject().SetActive(false);
    // No frame is stepped after SetActive, so the collider has to be back on as part of the
    // deactivation itself.
    EXPECT_TRUE(Live(laser));
    laser.GetGameObject().SetActive(true);
    EXPECT_TRUE(world.RunUntil([&] { return !Live(laser); }, 30)) << "blinks at the shield again";
}

class LineLaser : public BossLaser {
protected:
    LineRenderLaser& Line(GameObject*& emitter) {
        GameObject& object = level.gameplay->GetScene().CreateGameObject("Line Laser");
        object.GetTransform().SetPosition(Engine::Vector3(0.0f, 10.0f, 0.0f));
        auto& line = object.AddComponent<Engine::LineRenderer>();
        // Starts disabled, so finding it enabled later shows that FireBeam switched it on.
        line.SetEnabled(false);
        auto& laser = object.AddComponent<LineRenderLaser>();
        laser.lineRenderer.Reset(&line);
        emitter = &object;
        return laser;
    }
    GameObject& Wall(const Engine::Vector3& at) {
        GameObject& wall = level.gameplay->GetScene().CreateGameObject("Wall");
        wall.GetTransform().SetPosition(at);
        wall.AddComponent<Engine::BoxCollider>().SetSize(Engine::Vector3(4.0f, 4.0f, 1.0f));
        return wall;
    }
    // The emitter stands at z = 0 and fires along +z, so the z of the line's end point is the
    // beam's length.
    static float Reach(const LineRenderLaser& laser) { return laser.lineRenderer->GetPosition(1).z; }
};

TEST_F(LineLaser, TheBeamEndsOnWhatItMeetsAndReachesItsRangeOtherwise) {
    ASSERT_TRUE(ReachTurret());
    GameObject* emitter = nullptr;
    LineRenderLaser& laser = Line(emitter);
    GameObject& wall = Wall(Engine::Vector3(0.0f, 10.0f, 12.5f));
    world.Step();
    laser.FireBeam();
    world.RunFrames(3);
    EXPECT_TRUE(laser.lineRenderer->Enabled());
    // The wall is centred at 12.5 and is 1 thick, so its near face is at 12.5 - 0.5 = 12.
    EXPECT_NEAR(Reach(laser), 12.0f, 1e-3f);
    EXPECT_EQ(laser.HitCollider(), wall.GetComponent<Engine::BoxCollider>());
    // Drops the wall far below the ray's height of 10, so nothing is left to meet and the hit
    // collider must clear too.
    wall.GetTransform().SetPosition(Engine::Vector3(0.0f, -50.0f, 0.0f));
    world.RunFrames(3);
    EXPECT_FLOAT_EQ(Reach(laser), 1000.0f);
    EXPECT_EQ(laser.HitCollider(), nullptr);
    laser.StopBeam();
    world.RunFrames(3);
    EXPECT_FLOAT_EQ(Reach(laser), 0.0f);
    EXPECT_TRUE(laser.lineRenderer->Enabled()) << "a zero-length beam";
    // Stopped while switched off: the routine ends and the line stays as it was.
    laser.FireBeam();
    world.RunFrames(2);
    emitter->SetActive(false);
    laser.StopBeam();
    // The same StopBeam call shrank the line to 0 while the object was active; here it keeps its
    // full 1000.
    EXPECT_FLOAT_EQ(Reach(laser), 1000.0f);
}

TEST_F(LineLaser, ItsDamageStepHurtsThroughAnyPlayerColliderButTheShield) {
    ASSERT_TRUE(ReachTurret());
    GameObject* emitter = nullptr;
    LineRenderLaser& laser = Line(emitter);
    struct Case {
        const char* name;
        int hpAfter;
    };
    int hp = Player().CurrentHp;
    // The parts differ only in name, so the name decides the damage. `hp` accumulates over the
    // cases: from 100 it goes 100, 90, 80. No frame passes between the calls and both hits count,
    // so CheckForHit does not space its own damage.
    for (const Case c : {Case{"ShieldCollider", 0}, Case{"DodgeCollider", -10}, Case{"HeadCollider", -10}}) {
        GameObject& part = level.player->CreateChild(c.name);
        auto& collider = part.AddComponent<Engine::SphereCollider>();
        laser.CheckForHit(&collider);
        hp += c.hpAfter;
        EXPECT_EQ(Player().CurrentHp, hp) << c.name;
    }
    // The crate is not under the player, so its collider costs no health, and neither does a null
    // one, which stands for a ray that met nothing.
    GameObject& stranger = level.gameplay->GetScene().CreateGameObject("Crate");
    laser.CheckForHit(&stranger.AddComponent<Engine::SphereCollider>());
    laser.CheckForHit(nullptr);
    EXPECT_EQ(Player().CurrentHp, hp);
}

}  // namespace
