// What hits the swimmer and how the level ends from its side, through the running level: the boss's
// tail and the rocket fish, the boss's stun and escape, the boss-distance indicator's loss (armed or
// not), the ram that stuns the boss and the recorder of safe places.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/timecontrol/GlobalClock.h"
#include "episodes/thalvor/boss/BossMovement.h"
#include "episodes/thalvor/boss/TailCollider.h"
#include "common/PostProcessVignetteFadeController.h"
#include "common/game/VelmoraScore.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "episodes/thalvor/eventssystem/BoostPlayerEvent.h"
#include "episodes/thalvor/eventssystem/BossEscapeEvent.h"
#include "episodes/thalvor/eventssystem/PlayerWasHitEvent.h"
#include "episodes/thalvor/fx/BoostFX.h"
#include "episodes/thalvor/eventssystem/BossStunEffectEvent.h"
#include "episodes/thalvor/eventssystem/EndDemoSequenceEvent.h"
#include "episodes/thalvor/player/ObstacleRam.h"
#include "episodes/thalvor/player/PlayerBossIndicator.h"
#include "episodes/thalvor/player/PlayerControl.h"
#include "episodes/thalvor/player/PlayerResetController.h"
#include "tests/episodes/thalvor/support/ThalvorWorld.h"

namespace {

using namespace ThalvorTest;
using Engine::Vector3;
using Thalvor::EventsSystem::EndDemoSequenceEvent;
using Thalvor::Player::PlayerControl;

// Puts things in the swimmer's way or raises the events that hits cause, then reads the effect
// from the swimmer, the manager's points and the log. The helpers place objects relative to where
// the rig is at that moment, so they are called once the level has been reached.
class Hits : public ThalvorWorld {
protected:
    PlayerControl& Swim() const { return *level.player->GetComponent<PlayerControl>(); }
    Thalvor::Player::PlayerBossIndicator& Indicator() const {
        return *level.player->GetComponentInChildren<Thalvor::Player::PlayerBossIndicator>();
    }
    // A volume on `layer` swum into at once: put over the rig.
    Engine::GameObject& VolumeOnRig(const char* layer) {
        Engine::GameObject& volume = levelScene->CreateGameObject(std::string(layer) + " Volume");
        volume.SetLayer(world.GetLayers().NameToLayer(layer));
        volume.GetTransform().SetPosition(level.player->GetTransform().Position());
        auto& box = volume.AddComponent<Engine::BoxCollider>();
        box.SetSize(Vector3(8.0f));
        box.SetIsTrigger(true);
        return volume;
    }
    // The boss held `ahead` units in front of the swimmer.
    void HoldBoss(float ahead) {
        // The boss's own movement would carry it off again, so it is switched off first. The place
        // is computed once and does not follow the swimmer, which closes in on it as it swims.
        level.boss->GetComponent<Thalvor::Boss::BossMovement>()->SetEnabled(false);
        level.boss->GetTransform().SetPosition(level.player->GetTransform().Position() + Vector3(0.0f, 0.0f, ahead));
    }
};

struct TailCase {
    const char* what;
    bool tailMarker;
    bool sparks;
};

class TailHit : public Hits, public ::testing::WithParamInterface<TailCase> {};

TEST_P(TailHit, TheBossKnocksTheSwimmerBackAndCostsThePenaltyOnceTheSparksNeedTheTail) {
    ASSERT_TRUE(ReachThalvor());
    ASSERT_TRUE(RunLevelSeconds(1.0));
    int hits = 0;
    Swim().tailHitPlayer.AddListener([&] { ++hits; });
    // Kept from before the hit, because the new target speed is a tenth of it: a swimmer going at
    // 20 would be slowed towards 2.
    const float speed = Swim().actualSpeed;
    Engine::GameObject& tail = VolumeOnRig("Boss");
    // Added before the next step, so the marker is already there when the contact is reported.
    if (GetParam().tailMarker) tail.AddComponent<Thalvor::Boss::TailCollider>();
    world.RunFrames(2);
    EXPECT_TRUE(Swim().KnockedBack());
    EXPECT_NEAR(Swim().targetSpeed, speed * 0.1f, 0.05f);
    EXPECT_EQ(hits, 1);
    EXPECT_TRUE(Swim().hitFxActive);
    EXPECT_EQ(Manager().CurrentPointsDeductedPerCollidingWithTail, 5);
    // The knock, the notice and the penalty come from the boss's layer alone; the electric sparks
    // also need the tail marker.
    EXPECT_EQ(Swim().particleFXElectricDamage->PlayCount() > 0, GetParam().sparks);

    // Swum into again while knocked back: nothing.
    tail.SetActive(false);
    world.Step();
    tail.SetActive(true);
    world.RunFrames(2);
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(Manager().CurrentPointsDeductedPerCollidingWithTail, 5);
}

INSTANTIATE_TEST_SUITE_P(Marker, TailHit,
                         ::testing::Values(TailCase{"Tail", true, true}, TailCase{"OtherBossPart", false, false}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(Hits, AFishVolumeShowsTheVignetteWithoutKnockingBackAndADashHitEndsTheDash) {
    ASSERT_TRUE(ReachThalvor());
    int fish = 0;
    Swim().fishHitPlayer.AddListener([&] { ++fish; });
    EventsJunction::instance(world).Raise(Thalvor::EventsSystem::BoostPlayerEvent(3.0f, 2.0f, 10.0f));
    ASSERT_TRUE(Swim().dashing);
    // A bare volume on the layer, with no fish component: it brings up the vignette and the
    // notice, while the knock back comes only with the event raised further down.
    VolumeOnRig("Damage");
    world.RunFrames(2);
    EXPECT_EQ(fish, 1);
    EXPECT_TRUE(Swim().hitFxActive);
    EXPECT_TRUE(Swim().hitEffect->Enabled());
    EXPECT_FALSE(Swim().KnockedBack());
    // The fish's own hit event knocks back, ending the dash and shrinking the streak at once.
    EventsJunction::instance(world).Raise(Thalvor::EventsSystem::PlayerWasHitEvent(1.0f, false, 1.0f, 1.0f));
    EXPECT_TRUE(Swim().KnockedBack());
    world.RunFrames(2);
    EXPECT_FALSE(Swim().dashing);
    // Full length is 7.5, so a smaller value shows that the streak has begun to shrink instead of
    // staying at its full length.
    EXPECT_LT(Swim().boostFX->GetTransform().LocalScale().z, 7.5f);
    // The vignette's half second (the fish's: a hit while it shows adds none) is not stretched by a
    // slowed engine.
    Engine::Time::SetTimeScale(0.5f);
    const int shown = FramesUntil([&] { return !Swim().hitFxActive; }, 90);
    Engine::Time::SetTimeScale(1.0f);
    // Half a second is 30 frames, a few of which had passed before the count began. Timed by the
    // slowed engine, it would last close to 60 and break the upper bound.
    EXPECT_GE(shown, 24);
    EXPECT_LE(shown, 32) << "slowed, it would take twice as long";
    EXPECT_FALSE(Swim().hitEffect->Enabled());
}

TEST_F(Hits, TheBossGettingAwayLosesTheLevelWithTheEscapePenalty) {
    ASSERT_TRUE(ReachThalvor());
    // Nothing is stepped afterwards, so the loss, the penalty, the saved score and the quit all
    // happen within this Raise. The penalty may take the total below zero.
    EventsJunction::instance(world).Raise(Thalvor::EventsSystem::BossEscapeEvent());
    EXPECT_TRUE(Thalvor::ThalvorGameManager::isDemoComplete.In(world));
    EXPECT_FALSE(Manager().GetScore<Common::Game::VelmoraScore>().Win);
    EXPECT_EQ(Engine::Log::Count("Final score -5 of Thalvor did not enter the hero's table."), 1u);
    EXPECT_TRUE(Engine::Log::Contains("Level quit: Thalvor"));
}

TEST_F(Hits, ASecondBossStunWhileOneRunsIsIgnored) {
    ASSERT_TRUE(ReachThalvor());
    EventsJunction::instance(world).Raise(Thalvor::EventsSystem::BossStunEffectEvent(2.0f));
    EXPECT_TRUE(Swim().bossStunned);
    ASSERT_TRUE(RunLevelSeconds(1.0));
    // If this replaced the running stun or added to it, the swimmer would still count the boss as
    // stunned at 2.1 s. It ends on time because the first one's two seconds stand.
    EventsJunction::instance(world).Raise(Thalvor::EventsSystem::BossStunEffectEvent(10.0f));
    ASSERT_TRUE(RunLevelSeconds(1.1));
    EXPECT_FALSE(Swim().bossStunned) << "the first stun's two seconds";
}

TEST_F(Hits, TheRamStunsTheBossForItsTimeThroughTheBus) {
    std::vector<float> stuns;
    Hear<Thalvor::EventsSystem::BossStunEffectEvent>("stun", [&](auto& e) { stuns.push_back(e.timeStun); });
    // Set before the level is reached, because it adds the component to the player as the level is
    // put together.
    adjust = [](ThalvorScene::Level& l) { l.player->AddComponent<Thalvor::Player::ObstacleRam>(); };
    ASSERT_TRUE(ReachThalvor());
    level.player->GetComponent<Thalvor::Player::ObstacleRam>()->PlayerStunsBoss();
    EXPECT_TRUE(Engine::Log::Contains("Player stuns Boss!"));
    // One event carrying four seconds. The swimmer learns of the stun from that same event, which
    // is why its flag is already up without a frame in between.
    EXPECT_EQ(stuns, std::vector<float>{4.0f});
    EXPECT_TRUE(Swim().bossStunned);
}

TEST_F(Hits, UnarmedTheIndicatorNeverEndsTheLevelHoweverFarTheBossGets) {
    // Taking Info away is what disarms the indicator. The distance used here, 5000, is well past
    // the 2100 that ends the level in the armed test.
    adjust = [](ThalvorScene::Level& l) { l.player->GetComponentInChildren<Thalvor::Player::PlayerBossIndicator>()->Info.Reset(); };
    Hear<EndDemoSequenceEvent>("end");
    ASSERT_TRUE(ReachThalvor());
    HoldBoss(5000.0f);
    ASSERT_TRUE(RunLevelSeconds(3.0));
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(Thalvor::ThalvorGameManager::isDemoComplete.In(world));
    EXPECT_FLOAT_EQ(Indicator().alphaTarget, 1.0f) << "far beyond the cone's reach, the trail shows";
}

TEST_F(Hits, ArmedTheIndicatorLosesTheLevelOnceAtTheEscapeDistanceAndTheScoreIsSavedOnce) {
    std::vector<int> steps;
    Hear<EndDemoSequenceEvent>("end", [&](EndDemoSequenceEvent& e) { steps.push_back(e.sequenceStep); });
    ASSERT_TRUE(ReachThalvor());
    HoldBoss(1500.0f);
    world.RunFrames(5);
    EXPECT_TRUE(steps.empty());
    // 1500 was still tolerated and 2100 is not. The indicator then switches itself off, so the
    // same distance in later frames does not raise the ending again.
    HoldBoss(2100.0f);
    world.RunFrames(5);
    EXPECT_EQ(steps, (std::vector<int>{0, 2}));
    EXPECT_TRUE(Thalvor::ThalvorGameManager::isDemoComplete.In(world));
    EXPECT_FALSE(Indicator().Enabled());
    EXPECT_FLOAT_EQ(Thalvor::ThalvorGameManager::LevelClock()->LocalTimeScale(), 0.25f) << "the lost outro slows the level";
    // 2.5 s of the rig's timeline at a quarter speed: ten seconds.
    world.RunFrames(9 * 60);
    EXPECT_EQ(Engine::Log::Count("Final score 0 of Thalvor did not enter the hero's table."), 0u);
    ASSERT_GT(FramesUntilLogged("Level quit: Thalvor", 3 * 60), -1);
    EXPECT_EQ(Engine::Log::Count("Final score 0 of Thalvor did not enter the hero's table."), 1u);
    EXPECT_FALSE(Manager().GetScore<Common::Game::VelmoraScore>().Win);
    EXPECT_EQ(steps.size(), 2u);
}

TEST_F(Hits, TheSafePlaceIsWhereTheRigLastStoodClearOfTheWalls) {
    ASSERT_TRUE(ReachThalvor());
    auto& reset = *level.player->GetComponentInChildren<Thalvor::Player::PlayerResetController>();
    ASSERT_TRUE(RunLevelSeconds(1.2));
    // A copy, so later recordings do not change it.
    const Vector3 saved = reset.lastSavedPosition;
    EXPECT_GT(saved.z, ThalvorScene::StartDepth) << "recorded as it swam";
    // A rock around the rig: nothing new is recorded while it stays.
    Engine::GameObject& rock = levelScene->CreateGameObject("Rock");
    rock.SetLayer(world.GetLayers().NameToLayer("Obstacle"));
    rock.GetTransform().SetPosition(level.player->GetTransform().Position());
    auto& box = rock.AddComponent<Engine::BoxCollider>();
    box.SetSize(Vector3(30.0f));
    box.SetIsTrigger(true);
    // Holds the rig inside the rock, as otherwise it might swim out of the box and record a new
    // place.
    Swim().isResetting = true;
    level.player->GetComponent<Engine::Rigidbody>()->SetVelocity(Vector3(0.0f));
    // Read once the rock is there but before any further frame, so it holds the last place
    // recorded in open water.
    const Vector3 before = reset.lastSavedPosition;
    // Longer than the 1.2 s within which the first place was recorded, so there was time for
    // another. The hits found below show that the rock held it back, not merely the rig standing
    // still.
    ASSERT_TRUE(RunLevelSeconds(2.1));
    EXPECT_EQ(reset.lastSavedPosition, before);
    EXPECT_FALSE(reset.collisionHits.empty());
}

}  // namespace
