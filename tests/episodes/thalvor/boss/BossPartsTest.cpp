// The boss's parts in the running level: its weak points (spent once, their burst, glow and shrink),
// the target rings on them, its animator's face, the path
// follower at the end of the laid track and through a world shift, and what it breaks on its way.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "episodes/thalvor/boss/BossAnimationTrigger.h"
#include "episodes/thalvor/boss/DashTarget.h"
#include "episodes/thalvor/environment/BreakableRock.h"
#include "episodes/thalvor/environment/LevelBuilder.h"
#include "episodes/thalvor/eventssystem/BossTargetHitEvent.h"
#include "episodes/thalvor/eventssystem/WorldShiftEvent.h"
#include "episodes/thalvor/fx/TargetIndicator.h"
#include "framework/blocks/Pool.h"
#include "tests/episodes/thalvor/boss/BossWorld.h"

namespace {

using namespace ThalvorTest;
using Engine::Vector3;
using Thalvor::Boss::BossHitWeak;
using Thalvor::EventsSystem::BossTargetHitEvent;

// These tests work on single parts of the boss inside the running level. Changes to the level's
// content go into `adjust` before ReachThalvor, which applies them to the built level; after that
// a test lights, touches or switches a part, lets frames pass and reads the part's own state. Hits
// are also heard on the bus from the constructor on, so `kills` shows what the rest of the game is
// told about them.
class BossParts : public BossWorld {
protected:
    BossParts() {
        Hear<BossTargetHitEvent>("hit", [this](BossTargetHitEvent& e) { kills.push_back(e.isKilled); });
        Pad().connectionState = Engine::ControllerConnectionState::Connected;
        Pad().handedness = Engine::ControllerHandedness::Right;
    }
    // Lights the whole first group at once, without waiting for the boss to do it in the course of
    // its phase.
    void LightPhaseOne() { level.bossParts.spots->PhaseOneWeakSpots(true); }
    QuorvexVR::Application::Pools::Pool& Bursts() const { return *level.bossParts.burstPool; }
    // One entry for each hit event, in order: the size tells how many hits were announced, the
    // value whether that hit killed the weak point.
    std::vector<bool> kills;
};

TEST_F(BossParts, AWeakPointIsSpentByItsFirstTouchOnceAndItsBurstGoesBackToItsPoolAfterASecond) {
    ASSERT_TRUE(ReachThalvor());
    BossHitWeak& point = *Points(1)[0];
    Touch(point);
    EXPECT_TRUE(kills.empty()) << "unlit, it cannot be touched";
    LightPhaseOne();
    Touch(point);
    EXPECT_EQ(kills, std::vector<bool>{true});
    EXPECT_EQ(AI().numberOfHitsOnBoss, 1);
    EXPECT_TRUE(point.hittableKilled);
    EXPECT_FALSE(point.GetComponent<Engine::Renderer>()->Enabled());
    EXPECT_FALSE(point.GetComponent<Engine::Collider>()->Enabled());
    EXPECT_FALSE(point.GetComponent<Thalvor::Boss::DashTarget>()->Enabled());
    EXPECT_EQ(Bursts().SpawnedCount(), 1u);
    // Hit is called directly as well as through a touch, because the collider is already off and a
    // touch alone would not show that the weak point itself refuses a second hit.
    point.Hit();
    Touch(point);
    EXPECT_EQ(kills.size(), 1u) << "a spent weak point counts once";
    // Switching on must not bring the collider back, or lighting the group again would make a
    // spent weak point hittable a second time.
    point.ToggleEnableHits(true);
    EXPECT_FALSE(point.GetComponent<Engine::Collider>()->Enabled()) << "switching leaves a spent one alone";
    // A little over a second of frames, so the burst's return is due with a small margin.
    world.RunFrames(62);
    EXPECT_EQ(Bursts().SpawnedCount(), 0u);
    EXPECT_TRUE(point.GetGameObject().ActiveSelf()) << "without a blend shape it is not shrunk away";
}

TEST_F(BossParts, AShrinkingWeakPointGoesAfterHalfASecondAndItsBurstStillGoesBackToItsPool) {
    // The level's own weak point has no blend shape and stays active when spent. Giving it a mesh
    // with one shape, at index 0, is what makes it shrink.
    adjust = [](ThalvorScene::Level& l) {
        BossHitWeak& point = *l.bossParts.weakPoints[0][0];
        auto& mesh = l.boss->AddComponent<Engine::SkinnedMeshRenderer>();
        mesh.SetBlendShapeCount(1);
        point.nodeMesh.Reset(&mesh);
        point.blendshapeIdx = 0;
    };
    ASSERT_TRUE(ReachThalvor());
    BossHitWeak& point = *Points(1)[0];
    LightPhaseOne();
    Touch(point);
    ASSERT_EQ(Bursts().SpawnedCount(), 1u);
    // Halfway through the half second the weight should be somewhere around 50 of 100. The wide
    // limits below leave room for easing and for the frame on which the shrink begins.
    ASSERT_TRUE(RunLevelSeconds(0.25));
    const float half = point.nodeMesh->GetBlendShapeWeight(0);
    EXPECT_GT(half, 20.0f);
    EXPECT_LT(half, 80.0f);
    // Now 0.55 seconds after the touch, just past the end of the shrink: the weight is full and
    // the object is switched off.
    ASSERT_TRUE(RunLevelSeconds(0.3));
    EXPECT_FALSE(point.GetGameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(point.nodeMesh->GetBlendShapeWeight(0), 100.0f);
    // These frames carry the time past the burst's one second while the weak point is already
    // inactive. Were the return tied to the weak point's own running, the burst would stay out of
    // its pool.
    world.RunFrames(30);
    EXPECT_EQ(Bursts().SpawnedCount(), 0u) << "the burst's return does not die with the weak point";
}

TEST_F(BossParts, AWeakPointThatTakesTwoHitsIsSpentByTheFirstButNotCounted) {
    adjust = [](ThalvorScene::Level& l) { l.bossParts.weakPoints[0][0]->numHitsToKill = 2; };
    ASSERT_TRUE(ReachThalvor());
    LightPhaseOne();
    Touch(*Points(1)[0]);
    EXPECT_EQ(kills, std::vector<bool>{false});
    EXPECT_EQ(AI().numberOfHitsOnBoss, 0);
    // Spent and killed are two different things here: any first hit sets hittableKilled, while the
    // event's isKilled and the boss's hit count depend on numHitsToKill.
    EXPECT_TRUE(Points(1)[0]->hittableKilled);
}

TEST_F(BossParts, SwitchingAWeakPointFadesItsGlowOverASecond) {
    ASSERT_TRUE(ReachThalvor());
    BossHitWeak& point = *Points(1)[0];
    EXPECT_NEAR(point.thisMaterial->GetColor("_EmissionColor").r, point.deactiveColor.r, 1e-3f);
    // Each weak point needs a material of its own, because the fade writes the colour into it;
    // with a shared one, switching a single point would change the glow of all that use it. The
    // comparison with the second point below checks the same.
    EXPECT_NE(point.thisMaterial->Name().find("(Instance)"), std::string::npos) << "its own material";
    LightPhaseOne();
    // Half of the one-second fade, so the red lies between the two end colours. The limits are
    // loose on purpose.
    ASSERT_TRUE(RunLevelSeconds(0.5));
    const Engine::Color half = point.thisMaterial->GetColor("_EmissionColor");
    EXPECT_GT(half.r, 0.3f);
    EXPECT_LT(half.r, 0.8f);
    EXPECT_TRUE(point.thisMaterial->IsKeywordEnabled("_EMISSION"));
    // Together 1.1 seconds, enough for the fade to have ended. The way back to the inactive colour
    // is given the same time.
    ASSERT_TRUE(RunLevelSeconds(0.6));
    EXPECT_NEAR(point.thisMaterial->GetColor("_EmissionColor").r, point.activeColor.r, 0.02f);
    EXPECT_NE(Points(1)[1]->thisMaterial, point.thisMaterial);
    level.bossParts.spots->PhaseOneWeakSpots(false);
    ASSERT_TRUE(RunLevelSeconds(1.1));
    EXPECT_NEAR(point.thisMaterial->GetColor("_EmissionColor").r, point.deactiveColor.r, 0.02f);
}

TEST_F(BossParts, ATargetRingShowsItsBullsEyeExactlyWhileItsWeakPointCanBeHitAndSpins) {
    ASSERT_TRUE(ReachThalvor());
    const auto& ring = *Points(1)[0]->GetComponentInChildren<Thalvor::FX::TargetIndicator>();
    LightPhaseOne();
    world.RunFrames(2);
    EXPECT_TRUE(ring.bullsEye->IsPlaying());
    // Two separate conditions: the bull's eye plays because the weak point can be hit, but the
    // ring's `visible` also needs a charging player within reach, and here nobody charges.
    EXPECT_FALSE(ring.visible) << "shown only while the player charges within reach";
    const Engine::Quaternion before = ring.particlesys->GetTransform().LocalRotation();
    world.RunFrames(5);
    // Five frames at 1.2 degrees make 6. The local rotation is compared, so the boss's own turning
    // does not enter into it.
    EXPECT_NEAR(Engine::Quat::Angle(before, ring.particlesys->GetTransform().LocalRotation()), 6.0f, 0.01f) << "1.2 degrees a frame";
    level.bossParts.spots->PhaseOneWeakSpots(false);
    // Stopped, its last particles die out.
    world.RunFrames(60);
    EXPECT_FALSE(ring.bullsEye->IsPlaying());
}

struct FaceCase {
    const char* what;
    void (Thalvor::Boss::BossAnimationControl::*operation)();
    const char* trigger;
    // How many triggers arrive when the operation is called twice: 1 when the first call changes
    // the face and the second finds it done, 0 when the face was already that way.
    int sentTwice;
};

class Face : public BossParts, public ::testing::WithParamInterface<FaceCase> {};

TEST_P(Face, MouthAndEyesSendTheirTriggerOnlyWhenTheyChange) {
    adjust = [this](ThalvorScene::Level& l) { CountTriggers(l); };
    ASSERT_TRUE(ReachThalvor());
    world.RunFrames(2);
    auto& face = *level.boss->GetComponent<Thalvor::Boss::BossAnimationControl>();
    // Taken as a starting value, because triggers sent while the level was starting are in the
    // count as well.
    const int before = Triggered(GetParam().trigger);
    (face.*GetParam().operation)();
    world.RunFrames(2);
    (face.*GetParam().operation)();
    world.RunFrames(2);
    EXPECT_EQ(Triggered(GetParam().trigger) - before, GetParam().sentTwice);
}

// The two cases that expect 0 rely on how the boss arrives: mouth closed and eyes open.
INSTANTIATE_TEST_SUITE_P(
    Boss, Face,
    ::testing::Values(FaceCase{"open_mouth", &Thalvor::Boss::BossAnimationControl::OpenMouth, "mouthOpen", 1},
                      FaceCase{"close_closed_mouth", &Thalvor::Boss::BossAnimationControl::CloseMouth, "mouthClose", 0},
                      FaceCase{"close_eyes", &Thalvor::Boss::BossAnimationControl::CloseEyes, "eyesClose", 1},
                      FaceCase{"open_open_eyes", &Thalvor::Boss::BossAnimationControl::OpenEyes, "eyesOpen", 0}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(BossParts, AtTheEndOfTheLaidTrackTheFollowerWaitsAndGoesOnWithoutAJumpOnceTheNextModuleLinks) {
    // The boss is about to leave the player far behind, and with the usual distance that could
    // count as an escape and end the run.
    tuning.escapeDistance = 1e9f;
    ASSERT_TRUE(ReachThalvor());
    // With the builder off no further module is laid, so the follower is bound to run out of
    // track.
    Builder().SetEnabled(false);
    // The boss runs ahead as fast as it can.
    Movement().setTargetDistance(1e9f, 3.0f, 10.0f, 3.0f, 10.0f);
    ASSERT_TRUE(SwimUntil([&] { return Follower().Waiting(); }, 60.0));
    // A position of 1 is the end of the current stretch. The follower stops there with its next
    // waypoint still set, and so can go on from the same spot once more track is linked.
    EXPECT_FLOAT_EQ(Follower().currentPosition, 1.0f);
    EXPECT_TRUE(Follower().currentWaypoint->nextWaypoint.Get()) << "it never stands on the last waypoint";
    const Vector3 held = Follower().GetTransform().Position();
    world.RunFrames(30);
    // Compared exactly: waiting means no movement at all, not slow drifting.
    EXPECT_EQ(Follower().GetTransform().Position(), held);
    Builder().SetEnabled(true);
    Vector3 last = held;
    // The longest way covered between two looks. A follower that made up for the waiting time in
    // one go would show here as a single large step.
    float longest = 0.0f;
    for (int frame = 0; frame < 600 && Follower().Waiting(); ++frame) {
        SwimStep();
        longest = std::max(longest, Engine::Vector::Distance(last, Follower().GetTransform().Position()));
        last = Follower().GetTransform().Position();
    }
    // Tells the two ends of the loop apart: the follower moved on, or the 600 frames ran out.
    ASSERT_FALSE(Follower().Waiting());
    // Some frames beyond the restart are measured too, in case the jump comes just after the
    // waiting ends.
    for (int frame = 0; frame < 10; ++frame) {
        world.Step();
        longest = std::max(longest, Engine::Vector::Distance(last, Follower().GetTransform().Position()));
        last = Follower().GetTransform().Position();
    }
    // Three units a physics step at most, one or two steps a frame.
    EXPECT_LT(longest, 3.0f * Controller().currentPhaseSpeed * 2.0f + 0.5f);
}

TEST_F(BossParts, AWorldShiftTakesTheBossAndItsFollowerAlongAlsoOnceTheBossHasStopped) {
    ASSERT_TRUE(ReachThalvor());
    world.RunFrames(30);
    const Vector3 shift(0.0f, 0.0f, -1000.0f);
    // The second round switches the movement component off, as when the boss has stopped. The
    // shift must still reach both objects, or they would be left behind by the rest of the world.
    for (bool stopped : {false, true}) {
        Movement().SetEnabled(!stopped);
        world.Step();
        // Read after the step and right before the event, with no frame in between, so the shift
        // is the only thing that can move them and the exact comparison holds. It also requires
        // the event to be handled before Raise returns.
        const Vector3 boss = level.boss->GetTransform().Position();
        const Vector3 follower = Follower().GetTransform().Position();
        EventsJunction::instance(world).Raise(Thalvor::EventsSystem::WorldShiftEvent(shift));
        EXPECT_EQ(level.boss->GetTransform().Position(), boss + shift) << stopped;
        EXPECT_EQ(Follower().GetTransform().Position(), follower + shift) << stopped;
    }
}

TEST_F(BossParts, TheBossBreaksABreakableRockInItsWayAndPassesThroughAnyOther) {
    // Both rocks stand 80 units ahead on the same layer and differ only in the BreakableRock
    // component. At 3 units to either side and 4 units wide they cover -5 to -1 and 1 to 5 across
    // the boss's line, so they do not overlap and the boss meets both.
    adjust = [](ThalvorScene::Level& l) {
        for (bool breakable : {true, false}) {
            Engine::GameObject& rock = l.boss->GetScene().CreateGameObject(breakable ? "Breakable" : "Solid");
            rock.SetLayer(l.boss->GetWorld().GetLayers().NameToLayer(Thalvor::ThalvorGameManager::ObstacleLayerName));
            rock.GetTransform().SetPosition(l.boss->GetTransform().Position() + Vector3(breakable ? -3.0f : 3.0f, 0.0f, 80.0f));
            rock.AddComponent<Engine::BoxCollider>().SetSize(Vector3(4.0f));
            if (breakable) rock.AddComponent<Thalvor::Environment::BreakableRock>();
        }
    };
    ASSERT_TRUE(ReachThalvor());
    // Both are looked up before the swim, while they are still active, since the breakable one is
    // switched off on the way.
    Engine::GameObject* breakable = world.Find("Breakable");
    Engine::GameObject* solid = world.Find("Solid");
    ASSERT_TRUE(breakable && solid);
    // Passing the rock by 40 units also proves that the solid one did not hold the boss up.
    ASSERT_TRUE(SwimUntil([&] { return level.boss->GetTransform().Position().z > breakable->GetTransform().Position().z + 40.0f; }, 20.0));
    EXPECT_FALSE(breakable->ActiveSelf());
    EXPECT_TRUE(solid->ActiveSelf());
}

TEST_F(BossParts, AnAnimationVolumeFiresOnceForTheBossAndNeverForThePlayer) {
    int fired = 0;
    Engine::GameObject* volume = nullptr;
    adjust = [&](ThalvorScene::Level& l) {
        volume = &l.boss->GetScene().CreateGameObject("Animation Volume");
        // Far enough ahead that the boss has not reached it at the start, and 200 units wide and
        // high so that it cannot swim around it.
        volume->GetTransform().SetPosition({0.0f, 0.0f, ThalvorScene::StartDepth + 600.0f});
        auto& box = volume->AddComponent<Engine::BoxCollider>();
        box.SetSize({200.0f, 200.0f, 10.0f});
        box.SetIsTrigger(true);
        volume->AddComponent<Thalvor::Boss::BossAnimationTrigger>().animEvent.AddListener([&] { ++fired; });
    };
    ASSERT_TRUE(ReachThalvor());
    // The player put into it ahead of the boss.
    const Vector3 swum = level.player->GetTransform().Position();
    level.player->GetTransform().SetPosition(volume->GetTransform().Position());
    world.RunFrames(2);
    EXPECT_EQ(fired, 0);
    // Back to the old place before the chase, so that the boss is followed from behind as usual
    // and the player is out of the volume when the boss arrives.
    level.player->GetTransform().SetPosition(swum);
    ASSERT_TRUE(SwimUntil([&] { return fired > 0; }, 20.0));
    // More frames after the first firing give a second one the chance to show. The volume switches
    // itself off, so there is none.
    world.RunFrames(10);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(volume->ActiveSelf());
}

}  // namespace
