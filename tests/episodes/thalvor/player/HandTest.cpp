// The hand with the trident and the finale, through the running level and the simulated controller:
// the outro hand ignores taps, the trident scrapes walls, breaks rocks (at a cost) and kills fish and
// rests after a hit on the boss, the left hand blends into its dash pose, and the swipe up once the
// outro hand is out wins the level, with either hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/game/VelmoraScore.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "episodes/thalvor/boss/HomingFishControl.h"
#include "episodes/thalvor/environment/BreakableRock.h"
#include "episodes/thalvor/eventssystem/BoostPlayerEvent.h"
#include "episodes/thalvor/eventssystem/BossTargetHitEvent.h"
#include "episodes/thalvor/player/PlayerControl.h"
#include "episodes/thalvor/prototype/DeviceController.h"
#include "episodes/thalvor/prototype/OutroShockwave.h"
#include "episodes/thalvor/prototype/Trident.h"
#include "tests/episodes/thalvor/support/ThalvorWorld.h"

namespace {

using namespace ThalvorTest;
using Engine::Vector3;
using Thalvor::EventsSystem::BoostPlayerEvent;
using Thalvor::Prototype::Trident;

// Drives the hand through simulated pad input in the running level. The accessors reach through
// level.player and dereference what they find at once, so they can be used only after ReachThalvor
// has succeeded. Tap and SwipeUp step the world themselves, which means time passes during them.
class Hand : public ThalvorWorld {
protected:
    Hand() { Connect(Engine::ControllerHandedness::Right); }
    // May be called again to change hands: the constructor connects the right one, and the finale
    // tests replace it before the level is reached.
    void Connect(Engine::ControllerHandedness hand) {
        Pad().connectionState = Engine::ControllerConnectionState::Connected;
        Pad().handedness = hand;
    }
    Thalvor::Player::PlayerControl& Swim() const { return *level.player->GetComponent<Thalvor::Player::PlayerControl>(); }
    Trident& Prongs() const { return *level.player->GetComponentInChildren<Trident>(); }
    Engine::GameObject& GameplayHand() const { return level.player->GetTransform().Find("Gameplay Hand")->GetGameObject(); }
    Engine::GameObject& OutroHand() const { return level.player->GetTransform().Find("Outro Hand")->GetGameObject(); }
    // Touch, press, release and lift each last at least one frame, so the press and the release
    // are both seen as changes between frames. The whole tap takes six frames.
    void Tap() {
        Pad().isTouching = true;
        world.Step();
        Pad().clickButtonState = true;
        world.RunFrames(3);
        Pad().clickButtonState = false;
        world.Step();
        Pad().isTouching = false;
        world.Step();
    }
    // A touch drawn from low on the pad to high (pad y runs downwards) in a sixth of a second.
    void SwipeUp() {
        Pad().isTouching = true;
        // Eleven samples take y from 0.75 to 0.25 in steps of 0.05. The finger is lifted in a
        // frame of its own, after the highest point has been seen.
        for (int i = 0; i <= 10; ++i) {
            Pad().touchPos = {0.5f, 0.75f - 0.05f * static_cast<float>(i)};
            world.Step();
        }
        Pad().isTouching = false;
        world.Step();
    }
    // What the outro does for the finale: play over, the gameplay hand gives way to the outro hand.
    void HandOver() {
        Thalvor::ThalvorGameManager::isDemoComplete.In(world) = true;
        GameplayHand().SetActive(false);
        OutroHand().SetActive(true);
        // Shown here so that its disappearing a second after the swipe can be observed.
        OutroHand().GetComponent<Thalvor::Prototype::OutroShockwave>()->tridentUI->SetActive(true);
    }
    // Something on `layer` put where the trident is, still, so it swims into it at once.
    Engine::GameObject& AtTrident(const char* layer) {
        // Resetting and zero velocity hold the swimmer in place; otherwise it would swim on past
        // the small box, whose sides are only 0.4.
        Swim().isResetting = true;
        level.player->GetComponent<Engine::Rigidbody>()->SetVelocity(Vector3(0.0f));
        Engine::GameObject& thing = levelScene->CreateGameObject(std::string(layer) + " Thing");
        thing.SetLayer(world.GetLayers().NameToLayer(layer));
        // Placed before the collider is added, so the box does not first exist at the origin. The
        // object is returned so that a test can add what makes it a rock or a fish before the next
        // frame brings the contact.
        thing.GetTransform().SetPosition(Prongs().GetTransform().Position());
        auto& box = thing.AddComponent<Engine::BoxCollider>();
        box.SetSize(Vector3(0.4f));
        box.SetIsTrigger(true);
        return thing;
    }
};

TEST_F(Hand, TheOutroHandIgnoresTapsAndTheGameplayHandHearsEachOnce) {
    Hear<BoostPlayerEvent>("boost");
    ASSERT_TRUE(ReachThalvor());
    Tap();
    EXPECT_EQ(heard.size(), 1u);
    // Only the flag changes, the hand itself stays active, so the silence after the second tap
    // comes from the flag. The count remains at 1 because it covers both taps.
    GameplayHand().GetComponent<Thalvor::Prototype::DeviceController>()->isOutro = true;
    // Without this pause, the second tap could also go unheard because the first dash was still
    // under way.
    ASSERT_TRUE(RunLevelSeconds(2.5));
    Tap();
    EXPECT_EQ(heard.size(), 1u);
}

// The two flags after the layer choose which component the thing gets, and the rest is what is
// expected of it. The name becomes part of the test's name, so it must be unique and made of
// letters, digits or underscores.
struct TridentCase {
    const char* what;
    const char* layer;
    bool breakable, fish;
    bool scrapes, thingStays, dust;
    int destructiblePoints;
};

class TridentHits : public Hand, public ::testing::WithParamInterface<TridentCase> {};

TEST_P(TridentHits, WhatTheTridentSwimsInto) {
    const TridentCase& c = GetParam();
    ASSERT_TRUE(ReachThalvor());
    world.RunFrames(2);
    Engine::GameObject& thing = AtTrident(c.layer);
    if (c.breakable) thing.AddComponent<Thalvor::Environment::BreakableRock>();
    Thalvor::Boss::HomingFishControl* fish = c.fish ? &thing.AddComponent<Thalvor::Boss::HomingFishControl>() : nullptr;
    world.RunFrames(3);
    // Asks only whether the effect played, since contact over several frames may start it more
    // than once.
    EXPECT_EQ(Prongs().particleFXWallScrape->PlayCount() > 0, c.scrapes);
    // A broken rock is switched off, not destroyed, so the reference can still be read here.
    EXPECT_EQ(thing.ActiveSelf(), c.thingStays);
    EXPECT_EQ(Prongs().particleFXRockDash->PlayCount() > 0, c.dust);
    EXPECT_EQ(Manager().CurrentPointsAddedPerDestructible, c.destructiblePoints);
    // A killed fish is still active in the scene, as its row expects, so its death has to be read
    // from the fish itself.
    if (fish) {
        EXPECT_TRUE(fish->Killed());
    }
}

// The two obstacles share a layer and differ only in the rock component: with it the thing breaks,
// raises dust and costs 5 points, without it the thing stays and costs nothing.
INSTANTIATE_TEST_SUITE_P(Things, TridentHits,
                         ::testing::Values(TridentCase{"Wall", "Environment", false, false, true, true, false, 0},
                                           TridentCase{"BreakableRock", "Obstacle", true, false, false, false, true, -5},
                                           TridentCase{"PlainObstacle", "Obstacle", false, false, false, true, false, 0},
                                           TridentCase{"RocketFish", "Damage", false, true, false, true, false, 0}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(Hand, AfterAHitOnTheBossTheTridentRestsForASecondOfItsTimeline) {
    ASSERT_TRUE(ReachThalvor());
    EventsJunction::instance(world).Raise(Thalvor::EventsSystem::BossTargetHitEvent("Weak Point", Vector3(0.0f), false));
    // Read with no frame in between, so the collider is switched off during the Raise. The checks
    // at 0.95 s and 1.05 s then close in on one second from both sides.
    EXPECT_FALSE(Prongs().hitCollider->Enabled());
    ASSERT_TRUE(RunLevelSeconds(0.95));
    EXPECT_FALSE(Prongs().hitCollider->Enabled());
    ASSERT_TRUE(RunLevelSeconds(0.1));
    EXPECT_TRUE(Prongs().hitCollider->Enabled());
}

TEST_F(Hand, EveryDashRequestBlendsTheLeftHandAndASwitchedOffHandHearsNone) {
    ASSERT_TRUE(ReachThalvor());
    Engine::GameObject& left = level.player->GetTransform().Find("Left Hand")->GetGameObject();
    auto& mesh = *left.GetComponent<Engine::SkinnedMeshRenderer>();
    // Counted relative to what the level has already subscribed, so other listeners do not matter.
    // Switching the hand off must remove exactly one, and switching it on must add exactly one
    // back; a second subscription would blend twice for each event.
    const std::size_t listeners = EventsJunction::instance(world).ListenerCount<BoostPlayerEvent>();
    left.SetActive(false);
    EXPECT_EQ(EventsJunction::instance(world).ListenerCount<BoostPlayerEvent>(), listeners - 1);
    left.SetActive(true);
    EXPECT_EQ(EventsJunction::instance(world).ListenerCount<BoostPlayerEvent>(), listeners) << "once, after off and on";
    // Two seconds are 120 frames, so the weight falls by 100 / 120, about 0.83, a frame. The first
    // fall happens within the Raise and leaves about 99.17.
    EventsJunction::instance(world).Raise(BoostPlayerEvent(2.0f, 2.0f, 10.0f));
    EXPECT_FLOAT_EQ(mesh.GetBlendShapeWeight(0), 100.0f * (1.0f - 1.0f / 120.0f)) << "the first step at once";
    ASSERT_TRUE(RunLevelSeconds(1.0));
    EXPECT_NEAR(mesh.GetBlendShapeWeight(0), 50.0f, 1.5f);
    ASSERT_TRUE(RunLevelSeconds(1.1));
    // 2.1 s is past the end of the blend, and the exact 0 shows that the weight stops there
    // instead of going negative.
    EXPECT_FLOAT_EQ(mesh.GetBlendShapeWeight(0), 0.0f);
}

struct FinaleCase {
    const char* what;
    Engine::ControllerHandedness hand;
};

class Finale : public Hand, public ::testing::WithParamInterface<FinaleCase> {};

TEST_P(Finale, TheSwipeUpOnceTheOutroHandIsOutWinsWithTheShockwaveSevenPointSevenSecondsLater) {
    // Changed before the level is reached, so the whole run takes place with the hand being
    // tested.
    Connect(GetParam().hand);
    ASSERT_TRUE(ReachThalvor());
    auto& finale = *OutroHand().GetComponent<Thalvor::Prototype::OutroShockwave>();
    int started = 0;
    finale.OutroShockwaveEvent.AddListener([&] { ++started; });
    SwipeUp();
    EXPECT_EQ(started, 0) << "during play the outro hand is not out";

    HandOver();
    // Gives the outro hand, only just switched on, a frame of its own before the touch begins.
    world.Step();
    SwipeUp();
    EXPECT_EQ(started, 1);
    // Taken after the swipe has been made. The waits below subtract the time gone since this mark,
    // so the second swipe, itself about 0.2 s long, does not push the checks later.
    const double swiped = LevelTime();
    SwipeUp();
    EXPECT_EQ(started, 1) << "it runs once";
    ASSERT_TRUE(RunLevelSeconds(1.05 - (LevelTime() - swiped)));
    EXPECT_FALSE(finale.tridentUI->ActiveSelf());
    EXPECT_TRUE(finale.shockwaveEffect->ActiveSelf());
    // At 7.6 s the rocks have fallen and the level is still running; another 0.15 s takes it past
    // 7.7 s, and by then it has quit.
    ASSERT_TRUE(RunLevelSeconds(7.6 - (LevelTime() - swiped)));
    EXPECT_TRUE(finale.fallingRocksBottom->ActiveSelf());
    EXPECT_FALSE(Engine::Log::Contains("Level quit: Thalvor"));
    ASSERT_TRUE(RunLevelSeconds(0.15));
    EXPECT_TRUE(Engine::Log::Contains("Level quit: Thalvor"));
    EXPECT_TRUE(Manager().GetScore<Common::Game::VelmoraScore>().Win);
    EXPECT_EQ(Manager().CurrentPointsForShockwave, 5);
    // The five points for the shockwave are the whole score here, and a count of exactly one shows
    // that the result was saved a single time.
    EXPECT_EQ(Engine::Log::Count("Final score 5 of Thalvor entered the hero's table at place 1."), 1u);
}

INSTANTIATE_TEST_SUITE_P(Hands, Finale,
                         ::testing::Values(FinaleCase{"Right", Engine::ControllerHandedness::Right},
                                           FinaleCase{"Left", Engine::ControllerHandedness::Left}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
