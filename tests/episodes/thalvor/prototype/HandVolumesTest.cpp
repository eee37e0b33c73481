// The two-controller layout's arm-swing volumes, the shockwave's top volume, the offset follower and
// the trident test bench, on a small stage: which hand collider each volume answers, what a swing arms
// and spends, and the trident's ramps out and back.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/fx/MaterialSwapOnEnable.h"
#include "engine/core/Log.h"
#include "engine/physics/SphereCollider.h"
#include "engine/timecontrol/GlobalClock.h"
#include "engine/timecontrol/Timeline.h"
#include "episodes/thalvor/player/PlayerControl.h"
#include "episodes/thalvor/player/TridentStrike.h"
#include "episodes/thalvor/prototype/EnableDisableDashBehind.h"
#include "episodes/thalvor/prototype/EnableDisableDashFront.h"
#include "episodes/thalvor/prototype/EnableShockwaveBottom.h"
#include "episodes/thalvor/prototype/InheritPosition.h"
#include "tests/engine/support/EngineFixture.h"

namespace {

using Engine::GameObject;
using Engine::Vector3;
namespace Proto = Thalvor::Prototype;

// Checks small prototype components on an otherwise empty stage, each wired by hand to the objects
// it switches. The volume tests call OnVolumeEnter directly with a chosen collider, so no physics
// contact is needed, and then read which objects are active. The follower and the trident bench
// instead need the world stepped, because their results build up over time. In the arm-swing test
// both volumes share the same dash objects, front collider, material swap and player, so what one
// arms the other can spend.
class HandVolumes : public EngineTest::WorldTest {
protected:
    // The clock's key must stay "Level", since the trident bench's timeline looks up its global
    // clock by that name.
    HandVolumes() {
        world.CreateGameObject("Clocks").AddComponent<Engine::GlobalClock>().SetKey("Level");
        player = &world.CreateGameObject("Player").AddComponent<Thalvor::Player::PlayerControl>();
    }
    // Returns the collider because that is what OnVolumeEnter takes; its game object serves as the
    // reference a volume compares with or switches.
    Engine::Collider& Hand(const char* name, bool active = true) {
        GameObject& hand = world.CreateGameObject(name);
        auto& collider = hand.AddComponent<Engine::SphereCollider>();
        hand.SetActive(active);
        return collider;
    }
    // Starts inactive, so finding it active later proves that a volume switched it on.
    GameObject& Off(const char* name) {
        GameObject& object = world.CreateGameObject(name);
        object.SetActive(false);
        return object;
    }
    Thalvor::Player::PlayerControl* player = nullptr;
};

TEST_F(HandVolumes, SwingingTheLeftHandBackArmsTheFrontVolumesAndBringingItForwardSpendsThem) {
    Engine::Collider& behind = Hand("Left Behind");
    // Inactive like the dash objects: the front collider is itself one of the things the backward
    // swing arms.
    Engine::Collider& front = Hand("Left Front", false);
    Engine::Collider& other = Hand("Right Hand");
    GameObject& dash = Off("Dash Front");
    GameObject& top = Off("Dash Top");
    GameObject& bottom = Off("Dash Bottom");
    auto& swap = world.CreateGameObject("Left Hand Mesh").AddComponent<Common::FX::MaterialSwapOnEnable>();
    // Off at the start, so that its being enabled later can only come from the volume behind.
    swap.SetEnabled(false);
    auto& back = world.CreateGameObject("Behind Volume").AddComponent<Proto::EnableDisableDashBehind>();
    back.dashInFront.Reset(&dash);
    back.dashInFront_Top.Reset(&top);
    back.dashInFront_Bottom.Reset(&bottom);
    back.leftBehindCollider.Reset(&behind.GetGameObject());
    back.leftFrontCollider.Reset(&front.GetGameObject());
    back.materialSwap.Reset(&swap);
    back.playerControl.Reset(player);
    auto& ahead = world.CreateGameObject("Front Volume").AddComponent<Proto::EnableDisableDashFront>();
    ahead.leftFrontCollider.Reset(&front.GetGameObject());
    ahead.frontDashTrigger.Reset(&dash);
    ahead.frontTopDashTrigger.Reset(&top);
    ahead.frontBottomDashTrigger.Reset(&bottom);
    ahead.materialSwap.Reset(&swap);
    ahead.playerControl.Reset(player);

    // No dash allowed yet, or the wrong hand: nothing is armed.
    back.OnVolumeEnter(behind);
    // Set between the two entries so that each is refused for one reason alone: the first had the
    // right hand but no permission, the next has permission but the wrong hand. One check after
    // both is enough, as nothing in between switches anything off.
    player->bCanDash = true;
    back.OnVolumeEnter(other);
    EXPECT_FALSE(dash.ActiveSelf());
    EXPECT_FALSE(swap.Enabled());

    back.OnVolumeEnter(behind);
    for (GameObject* armed : {&dash, &top, &bottom, &front.GetGameObject()}) EXPECT_TRUE(armed->ActiveSelf()) << armed->Name();
    EXPECT_TRUE(swap.Enabled()) << "the hand's charged look";

    // The wrong hand comes first, while everything is still armed, to show that the charged look
    // and the armed volumes end under different conditions.
    ahead.OnVolumeEnter(other);
    EXPECT_TRUE(dash.ActiveSelf()) << "only the left hand's front collider spends them";
    EXPECT_FALSE(swap.Enabled()) << "any entry ends the charged look";
    ahead.OnVolumeEnter(front);
    for (GameObject* spent : {&dash, &top, &bottom, &front.GetGameObject()}) EXPECT_FALSE(spent->ActiveSelf()) << spent->Name();
}

TEST_F(HandVolumes, TheTopShockwaveVolumeHandsOverToTheBottomOnceTheTridentsTopEnters) {
    Engine::Collider& topCollider = Hand("Trident Top");
    Engine::Collider& other = Hand("Something");
    GameObject& bottomVolume = Off("Bottom Volume");
    GameObject& bottomCollider = Off("Trident Bottom");
    auto& top = world.CreateGameObject("Top Volume").AddComponent<Proto::EnableShockwaveBottom>();
    top.bottomShockwaveTrigger.Reset(&bottomVolume);
    top.topTridentCollider.Reset(&topCollider.GetGameObject());
    top.bottomTridentCollider.Reset(&bottomCollider);
    // A stranger's entry must leave the top volume active, or the trident could no longer trigger
    // it.
    top.OnVolumeEnter(other);
    EXPECT_TRUE(top.GetGameObject().ActiveSelf());
    top.OnVolumeEnter(topCollider);
    EXPECT_TRUE(bottomVolume.ActiveSelf());
    EXPECT_TRUE(bottomCollider.ActiveSelf());
    // The volume switches off its own object, leaving only the bottom one to answer next.
    EXPECT_FALSE(top.GetGameObject().ActiveSelf());
}

TEST_F(HandVolumes, AnInheritedPositionKeepsItsOffsetEveryPhysicsStep) {
    GameObject& parent = world.CreateGameObject("Hand");
    auto& follower = world.CreateGameObject("Follower").AddComponent<Proto::InheritPosition>();
    follower.parentTransform.Reset(&parent);
    follower.offsetVector3 = {0.0f, 1.0f, 2.0f};
    // The parent moves after the follower is wired, so the result must come from following: (5, 0,
    // 0) plus the offset (0, 1, 2) gives (5, 1, 2).
    parent.GetTransform().SetPosition({5.0f, 0.0f, 0.0f});
    world.RunFrames(3);
    EXPECT_EQ(follower.GetTransform().Position(), Vector3(5.0f, 1.0f, 2.0f));
}

TEST_F(HandVolumes, TheTridentBenchStrikesOutAndBackAndDrawsIn) {
    GameObject& object = world.CreateGameObject("Trident");
    auto& clock = object.AddComponent<Engine::Timeline>();
    clock.SetGlobalClockKey("Level");
    auto& bench = object.AddComponent<Thalvor::Player::TridentStrike>();
    bench.timeline.Reset(&clock);
    // The resting depth, to which the strike returns.
    bench.tridentZ = 0.1f;
    // One step before the strike lets the new components start up.
    world.Step();
    bench.strike();
    std::vector<float> depths;
    // Runs while either ramp is active, out or back, and the limit of 30 frames stops a ramp that
    // never ends from hanging the test. Each depth is kept because the peak is passed on the way
    // and can't be read afterwards.
    for (int i = 0; i < 30 && (bench.strikeTridentBool || bench.UnstrikeTridentBool); ++i) {
        world.Step();
        depths.push_back(bench.tridentPosition);
    }
    // An empty list would mean that strike() started no ramp, and max_element would then have
    // nothing to point at.
    ASSERT_FALSE(depths.empty());
    EXPECT_FLOAT_EQ(*std::max_element(depths.begin(), depths.end()), 2.5f) << "out to its bound exactly";
    EXPECT_FLOAT_EQ(bench.tridentPosition, 0.1f) << "and back";
    // The transform gets the depth one frame after tridentPosition does, so it needs one step
    // more.
    world.Step();
    EXPECT_NEAR(bench.GetTransform().LocalPosition().z, 0.1f, 1e-5f) << "the depth follows a frame later";

    bench.holdFunction();
    for (int i = 0; i < 60 && bench.drawTridentBool; ++i) world.Step();
    // Drawing in goes beyond the resting depth, from 0.1 to -0.1.
    EXPECT_FLOAT_EQ(bench.tridentPosition, -0.1f);
    EXPECT_TRUE(Engine::Log::Contains("Trident Drawn"));
}

}  // namespace
