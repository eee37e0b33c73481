// The swimmer through the running level: it swims where the head looks at the level's speed, turns by
// the head's roll, dashes on a tap of the preferred hand's pad (refused before play, within the
// cooldown and during a knock-back), is knocked back by hits, and locks on to a dash target it keeps
// looking at while the boss is near.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "episodes/thalvor/boss/BossHitSpotControl.h"
#include "episodes/thalvor/boss/BossHitWeak.h"
#include "episodes/thalvor/boss/BossMovement.h"
#include "episodes/thalvor/boss/DashTarget.h"
#include "episodes/thalvor/eventssystem/BoostPlayerEvent.h"
#include "episodes/thalvor/eventssystem/PlayerWasHitEvent.h"
#include "episodes/thalvor/fx/BoostFX.h"
#include "episodes/thalvor/player/PlayerControl.h"
#include "framework/input/ReticleSystem/PointerAimSolver.h"
#include "tests/episodes/thalvor/support/ThalvorWorld.h"

namespace {

using namespace ThalvorTest;
using Engine::Vector3;
using Thalvor::EventsSystem::BoostPlayerEvent;
using Thalvor::EventsSystem::PlayerWasHitEvent;
using Thalvor::Player::PlayerControl;

// Drives the swimmer inside the full level and checks it from outside. A test first brings the
// level up, then writes the head pose or the pad into the input frame, or raises an event on the
// level's junction, steps the world and reads the outcome from the player component's public
// fields. The derived fixtures add a table of cases or a staged dash target. Swim() follows
// level.player without a check, so it may be called only once the level scene is loaded, whereas
// the pad can be connected before that.
class Swimmer : public ThalvorWorld {
protected:
    PlayerControl& Swim() const { return *level.player->GetComponent<PlayerControl>(); }
    void Connect(Engine::ControllerHandedness hand) {
        Pad().connectionState = Engine::ControllerConnectionState::Connected;
        Pad().handedness = hand;
    }
    // Touch, click, let go within a quarter second: one press-tap.
    void Tap() {
        // The touch gets a frame of its own before the click, and the click is let go a frame
        // before the touch. In all that is 1 + 3 + 1 + 1 = 6 frames, a tenth of a second at 60
        // frames a second.
        Pad().isTouching = true;
        world.Step();
        Pad().clickButtonState = true;
        world.RunFrames(3);
        Pad().clickButtonState = false;
        world.Step();
        Pad().isTouching = false;
        world.Step();
    }
    // Raises the dash request directly, past the pad, so a test using it checks only whether the
    // swimmer accepts the request.
    void Boost() { EventsJunction::instance(world).Raise(BoostPlayerEvent(3.0f, 2.0f, 10.0f)); }
    void Look(float pitch, float yaw, float roll) { Input().Frame().headRotation = Engine::Quat::Euler(pitch, yaw, roll); }
};

TEST_F(Swimmer, BeforePlayNothingSwimsAndADashIsRefused) {
    // LoadLevelScene returns while the manager's HasBegun() is still false; ReachThalvor would
    // wait until the briefing has closed, too late for this test.
    ASSERT_TRUE(LoadLevelScene());
    int dashes = 0;
    Swim().playerDashing.AddListener([&] { ++dashes; });
    const Vector3 at = level.player->GetTransform().Position();
    Boost();
    world.RunFrames(30);
    EXPECT_FALSE(Swim().dashing);
    EXPECT_EQ(dashes, 0);
    EXPECT_EQ(level.player->GetTransform().Position(), at);
}

TEST_F(Swimmer, ItSwimsWhereTheHeadLooksAtTheLevelsSpeed) {
    ASSERT_TRUE(ReachThalvor());
    // A yaw of 10 degrees sets the head's direction apart from the rig's own, so the angle check
    // below can tell which one the swimmer follows. The roll stays 0 to keep the rig from turning.
    Look(0.0f, 10.0f, 0.0f);
    // The first half second lets the speed settle; only the second half is measured.
    ASSERT_TRUE(RunLevelSeconds(0.5));
    const Vector3 from = level.player->GetTransform().Position();
    ASSERT_TRUE(RunLevelSeconds(0.5));
    const Vector3 moved = level.player->GetTransform().Position() - from;
    // Normal speed 1 at phase 1's factor 2, 50 units a second each.
    EXPECT_NEAR(Engine::Vector::Magnitude(moved), 50.0f, 2.0f);
    EXPECT_NEAR(Engine::Vector::Angle(moved, level.head->GetTransform().Forward()), 0.0f, 1.0f);
    EXPECT_FLOAT_EQ(Controller().thalvorSpeed, Swim().actualSpeed);
    // At 100 units a second and 50 physics steps a second one step covers 2 units, so the
    // controller's position may trail by one step, with 0.01 for rounding.
    EXPECT_LE(Engine::Vector::Distance(Controller().thalvorPos, level.player->GetTransform().Position()), 2.01f)
        << "the place of the last step";
}

struct TiltCase {
    const char* what;
    float pitch, roll;
    // Signed against the roll: a roll of +45 gives -0.9. Pitch scales it down evenly to nothing at
    // 90, so 45 down leaves half, -0.45.
    float turnPerStep;  // degrees of yaw
};

class HeadTilt : public Swimmer, public ::testing::WithParamInterface<TiltCase> {};

TEST_P(HeadTilt, TheHeadsRollTurnsTheRigBeyondItsDeadZoneAndLessTheSteeperItLooks) {
    const TiltCase& c = GetParam();
    ASSERT_TRUE(ReachThalvor());
    // With no speed the rig stays in place, and only its yaw changes.
    Swim().normalSpeed = 0.0f;
    Look(c.pitch, 0.0f, c.roll);
    // Lets the new head pose take effect before the starting yaw is read.
    world.RunFrames(3);
    const float before = level.player->GetTransform().EulerAngles().y;
    // Six frames are five physics steps.
    world.RunFrames(6);
    // DeltaAngle keeps the sign across the wrap at 360: from 0 to 355.5 reads as -4.5, which is
    // five steps of -0.9.
    const float turned = Engine::Mathf::DeltaAngle(before, level.player->GetTransform().EulerAngles().y);
    EXPECT_NEAR(turned, 5.0f * c.turnPerStep, 1e-3f) << c.what;
}

// Rolls of 14 degrees either way must give no turn at all, and the 45 degree pair shows that both
// directions turn equally.
INSTANTIATE_TEST_SUITE_P(Rolls, HeadTilt,
                         ::testing::Values(TiltCase{"level", 0.0f, 0.0f, 0.0f}, TiltCase{"inside the dead zone", 0.0f, 14.0f, 0.0f},
                                           TiltCase{"inside it the other way", 0.0f, -14.0f, 0.0f},
                                           TiltCase{"45 degrees", 0.0f, 45.0f, -0.9f}, TiltCase{"45 the other way", 0.0f, -45.0f, 0.9f},
                                           TiltCase{"looking half down", 45.0f, 45.0f, -0.45f},
                                           TiltCase{"looking straight down", 90.0f, 45.0f, 0.0f}),
                         [](const auto& info) {
                             // GoogleTest takes only letters, digits and underscores in a case's
                             // name, so "45 degrees" becomes "45_degrees".
                             std::string name = info.param.what;
                             for (char& ch : name)
                                 if (ch == ' ') ch = '_';
                             return name;
                         });

struct HandCase {
    const char* what;
    Engine::ControllerHandedness hand;
};

class TapToDash : public Swimmer, public ::testing::WithParamInterface<HandCase> {};

TEST_P(TapToDash, ATapOnThePreferredHandsPadDashesOnceAndTheCooldownRefusesTheNext) {
    Connect(GetParam().hand);
    std::vector<std::string> boosts;
    // Counts requests on the bus, while the playerDashing listener counts dashes that started. A
    // refused tap raises the first count and not the second.
    Hear<BoostPlayerEvent>("boost");
    ASSERT_TRUE(ReachThalvor());
    // The boss out of the dash's way: ramming it would end the dash early.
    level.boss->GetComponent<Thalvor::Boss::BossMovement>()->SetEnabled(false);
    // Disabling the movement first keeps the boss from steering back out of the place it is given
    // here.
    level.boss->GetTransform().SetPosition(level.player->GetTransform().Position() + Engine::Vector3(0.0f, 300.0f, 0.0f));
    int dashes = 0;
    Swim().playerDashing.AddListener([&] { ++dashes; });
    Tap();
    EXPECT_EQ(heard, std::vector<std::string>{"boost"}) << "one tap, one request";
    EXPECT_TRUE(Swim().dashing);
    EXPECT_EQ(dashes, 1);
    EXPECT_FLOAT_EQ(Swim().dashingSpeed, 2.0f) << "the boost volume's values";
    EXPECT_TRUE(Swim().boostFX->GetGameObject().ActiveSelf());
    EXPECT_FALSE(Swim().cameraRaycaster->Enabled()) << "no gaze targets while dashing";

    ASSERT_TRUE(RunLevelSeconds(1.0));
    Tap();
    EXPECT_EQ(heard.size(), 2u);
    EXPECT_EQ(dashes, 1) << "within the cooldown";
    // Some 2.3 seconds after the first dash: past the cooldown, yet inside that dash's three
    // seconds, so the next tap meets a dash still running.
    ASSERT_TRUE(RunLevelSeconds(1.2));
    // dashTimeT grows while a dash runs, so a smaller value after the tap shows that the timer
    // began again.
    const float elapsed = Swim().dashTimeT;
    Tap();
    EXPECT_EQ(dashes, 2) << "a dash after the cooldown restarts the running one";
    EXPECT_LT(Swim().dashTimeT, elapsed);
    // The dash ends after its three seconds.
    ASSERT_TRUE(RunLevelSeconds(3.1));
    EXPECT_FALSE(Swim().dashing);
    EXPECT_TRUE(Swim().cameraRaycaster->Enabled());
}

INSTANTIATE_TEST_SUITE_P(Hands, TapToDash,
                         ::testing::Values(HandCase{"Right", Engine::ControllerHandedness::Right},
                                           HandCase{"Left", Engine::ControllerHandedness::Left}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(Swimmer, AHitKnocksBackForItsTimeASecondOnlyLengthensItAndNoDashStartsMeanwhile) {
    ASSERT_TRUE(ReachThalvor());
    // Lets the swimmer get up to speed, since the knock-back's target speed is a fraction of the
    // speed at the moment of the hit.
    ASSERT_TRUE(RunLevelSeconds(1.0));
    const float speed = Swim().actualSpeed;
    EventsJunction::instance(world).Raise(PlayerWasHitEvent(0.5f, false, 0.2f, 100.0f));
    EXPECT_TRUE(Swim().KnockedBack());
    EXPECT_FLOAT_EQ(Swim().targetSpeed, speed * 0.2f);
    // The durations add up, 0.5 + 0.5 = 1.0. This hit's factor of 3 differs plainly from the first
    // one's 0.2, so taking it over would show in the target speed.
    EventsJunction::instance(world).Raise(PlayerWasHitEvent(0.5f, false, 3.0f, 1.0f));
    EXPECT_FLOAT_EQ(Swim().knockBackTimeT, 1.0f);
    EXPECT_FLOAT_EQ(Swim().targetSpeed, speed * 0.2f) << "the first hit's speed stays";
    // No dash has run in this test, so no cooldown can be the reason for the refusal.
    Boost();
    EXPECT_FALSE(Swim().dashing);
    // It ends in the step after its timer reaches 0.
    ASSERT_GT(FramesUntil([&] { return Swim().knockBackTimeT == 0.0f; }), 0);
    EXPECT_TRUE(Swim().KnockedBack());
    // A few frames are allowed because not every frame holds a physics step: six frames hold five.
    ASSERT_GT(FramesUntil([&] { return !Swim().KnockedBack(); }, 3), -1);
    // The target goes back to the normal speed, not to the speed saved before the hit.
    EXPECT_FLOAT_EQ(Swim().targetSpeed, Swim().normalSpeed);

    // A goo hit leaves it alone.
    EventsJunction::instance(world).Raise(PlayerWasHitEvent(1.0f, true, 1.0f, 1.0f));
    EXPECT_FALSE(Swim().KnockedBack());
}

struct WeakPointCase {
    const char* what;
    bool dashing;
};

class WeakPointHit : public Swimmer, public ::testing::WithParamInterface<WeakPointCase> {};

// A weak point the swimmer runs into scores its points; only a dash into it adds the dash points.
TEST_P(WeakPointHit, AWeakPointRunIntoScoresItsDashPointsOnlyDuringADash) {
    const WeakPointCase& c = GetParam();
    ASSERT_TRUE(ReachThalvor());
    level.boss->GetComponent<Thalvor::Boss::BossMovement>()->SetEnabled(false);
    level.bossParts.spots->PhaseOneWeakSpots(true);
    Thalvor::Boss::BossHitWeak& point = *level.bossParts.weakPoints.at(0).at(0);
    // The dash has to be running before the weak point is moved, because the contact decides
    // whether dash points count.
    if (c.dashing) Boost();
    ASSERT_EQ(Swim().dashing, c.dashing);
    // Moving the point onto the rig brings about the contact without any steering.
    point.GetTransform().SetPosition(level.player->GetTransform().Position());
    ASSERT_GT(FramesUntil([&] { return Manager().CurrentPointsAddedPerWeakpoint > 0; }, 10), -1) << "the rig met the weak point";
    // Equal to one award, so a contact scored twice would fail here.
    EXPECT_EQ(Manager().CurrentPointsAddedPerWeakpoint, Manager().pointsAddedPerWeakpoint);
    EXPECT_EQ(Manager().CurrentPointsAddedPerWeakpointDash, c.dashing ? Manager().PointsAddedPerWeakpointDash : 0);
}

INSTANTIATE_TEST_SUITE_P(Swimming, WeakPointHit,
                         ::testing::Values(WeakPointCase{"Dashing", true}, WeakPointCase{"Swimming", false}),
                         [](const auto& info) { return std::string(info.param.what); });

class LockOn : public Swimmer {
protected:
    LockOn() { Connect(Engine::ControllerHandedness::Right); }
    // A dash target on the gaze layer straight ahead, under the controller's pointer and the head's
    // gaze, the boss `bossAhead` units ahead and held there, the swimmer held still.
    void Stage(float bossAhead) {
        // Both speeds must be 0: charging swims at a speed of its own, and the rig would drift
        // towards the target as soon as the gaze lands on it.
        Swim().normalSpeed = 0.0f;
        Swim().chargingSpeed = 0.0f;
        level.boss->GetComponent<Thalvor::Boss::BossMovement>()->SetEnabled(false);
        // The rig comes to rest before its position is read, as the boss, the target and the
        // pointer are all placed from it.
        ASSERT_TRUE(RunLevelSeconds(0.5));
        const Vector3 rig = level.player->GetTransform().Position();
        level.boss->GetTransform().SetPosition(rig + Vector3(0.0f, 0.0f, bossAhead));
        target = &levelScene->CreateGameObject("Weak Point");
        target->SetLayer(world.GetLayers().NameToLayer("Gaze"));
        target->GetTransform().SetPosition(rig + Vector3(0.0f, 0.0f, 60.0f));
        auto& box = target->AddComponent<Engine::BoxCollider>();
        box.SetSize(Vector3(6.0f));
        // As a trigger the box can be met by the gaze without being a solid obstacle.
        box.SetIsTrigger(true);
        target->AddComponent<Thalvor::Boss::DashTarget>();
        Look(0.0f, 0.0f, 0.0f);
        Point(target->GetTransform().Position());
    }
    void Point(const Vector3& at) {
        // The orientation is solved once for the present poses, so call this again after the
        // aimed-at point has moved.
        Pad().orientation = QuorvexVR::Application::Input::ReticleSystem::PointerAimSolver::SolveWorld(*app, at);
    }
    // Null until Stage has run.
    Engine::GameObject* target = nullptr;
};

TEST_F(LockOn, ATargetLookedAtWithTheBossNearIsFoundThenLockedAfterASecondAndLostWhenLookedAway) {
    ASSERT_TRUE(ReachThalvor());
    Stage(150.0f);
    ASSERT_GT(FramesUntil([&] { return Swim().charging; }, 60), -1) << "the gaze came onto the target";
    ASSERT_GT(FramesUntil([&] { return Swim().dashTargetFound; }, 10), -1);
    EXPECT_EQ(Swim().dashTargetXForm.Get(), target);
    const double found = LevelTime();
    ASSERT_GT(FramesUntil([&] { return Swim().dashTargetLocked; }, 120), -1);
    // The tolerance of 0.05 is three frames at 60 frames a second.
    EXPECT_NEAR(LevelTime() - found, 1.0, 0.05);
    // Looking 45 degrees away loses it, pointing there too: the pointer leaves the target.
    Look(0.0f, 45.0f, 0.0f);
    // Equal offsets to the right and ahead lie at 45 degrees, the same way as the head's yaw.
    Point(level.player->GetTransform().Position() + Vector3(60.0f, 0.0f, 60.0f));
    ASSERT_GT(FramesUntil([&] { return !Swim().dashTargetFound; }, 30), -1);
    EXPECT_FALSE(Swim().dashTargetLocked);
    EXPECT_EQ(Swim().dashTargetXForm.Get(), nullptr);
}

TEST_F(LockOn, WithTheBossBeyondTheLockOnDistanceNothingIsFoundThoughItCharges) {
    ASSERT_TRUE(ReachThalvor());
    Stage(220.0f);

    // Charging depends on the gaze and not on the boss's distance. Waiting for it first proves the
    // gaze is on the target, so the missing find below can come only from the distance.
    ASSERT_GT(FramesUntil([&] { return Swim().charging; }, 60), -1);
    world.RunFrames(30);
    EXPECT_FALSE(Swim().dashTargetFound);
}

TEST_F(LockOn, AFoundTargetIsLostOnceTheBossIsFartherThanTheBreakDistance) {
    ASSERT_TRUE(ReachThalvor());
    Stage(150.0f);
    ASSERT_GT(FramesUntil([&] { return Swim().dashTargetFound; }, 60), -1);
    // Only the boss moves, from 150 to 260 units ahead; the gaze and the target stay as they were.
    level.boss->GetTransform().SetPosition(level.player->GetTransform().Position() + Vector3(0.0f, 0.0f, 260.0f));
    ASSERT_GT(FramesUntil([&] { return !Swim().dashTargetFound; }, 5), -1);
    EXPECT_TRUE(Swim().charging) << "charging goes on while the gaze stays";
}

// A dash target asks for no dwell and no delay before the next selection, so the auto-trigger wait
// must hold it to one selection a frame: with a wait ending in the step that began it, the pointer's
// first click would start the next dwell, click and wait again at once, without end.
TEST_F(LockOn, APressOnAWeakPointSelectsItOnceAFrameWhileHeldAndNoMoreOnceReleasedAndLookedAway) {
    ASSERT_TRUE(ReachThalvor());
    Stage(150.0f);
    // The staged target would otherwise stay in the scene as a second thing to select; this test
    // needs a real weak point of the boss.
    target->SetActive(false);
    level.bossParts.spots->PhaseOneWeakSpots(true);
    Thalvor::Boss::BossHitWeak& point = *level.bossParts.weakPoints.at(0).at(0);
    const Vector3 at = point.GetTransform().Position();
    Look(0.0f, 0.0f, 0.0f);
    // Aims from the head, not from the rig's origin, so that the gaze passes through the weak
    // point itself.
    Input().Frame().headRotation = Engine::Quat::LookRotation(at - level.head->GetTransform().Position());
    Point(at);
    std::vector<std::uint64_t> hits;
    Engine::Subscription heardHit = Thalvor::Boss::DashTarget::OnHit.In(world).Subscribe(
        Thalvor::Boss::DashTarget::OnDashTargeted::DelegateType::Make(this, &hits, [&](Thalvor::Boss::DashTarget& hit) {
            // Keeps frame numbers rather than a count: two selections in one frame would differ by
            // 0 and a skipped frame would show as 2.
            if (&hit == point.GetComponent<Thalvor::Boss::DashTarget>()) hits.push_back(Engine::Time::FrameCount());
        }));
    ASSERT_GT(FramesUntil([&] { return Swim().charging; }, 60), -1) << "the pointer came onto the weak point";
    EXPECT_TRUE(hits.empty()) << "a pointer selects only once its trigger is pressed";

    Pad().isTouching = true;
    Pad().clickButtonState = true;
    constexpr int Held = 30;
    world.RunFrames(Held);
    // Up to three frames may pass before the press takes hold, so at least 27 of the 30 must have
    // selected.
    ASSERT_GE(hits.size(), static_cast<std::size_t>(Held - 3)) << "held on the target, it is selected again every frame";
    for (std::size_t i = 1; i < hits.size(); ++i) EXPECT_EQ(hits[i], hits[i - 1] + 1) << "selection " << i;

    Pad().clickButtonState = false;
    Pad().isTouching = false;
    Look(0.0f, 60.0f, 0.0f);
    Point(level.player->GetTransform().Position() + Vector3(80.0f, 0.0f, 20.0f));
    // Lets a selection already under way finish before the count is taken.
    world.RunFrames(5);
    const std::size_t after = hits.size();
    world.RunFrames(30);
    EXPECT_EQ(hits.size(), after) << "away from it, nothing selects it";
}

}  // namespace
