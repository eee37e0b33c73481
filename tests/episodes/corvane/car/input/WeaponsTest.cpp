// The player car's machine gun and cannon on the test track inside the game, fed by the simulated
// controller (one controller: swipes switch, the click fires) or by the two-controller layout's
// controls (the left touchpad's click switches, either trigger fires): switching, firing, the hold
// across a switch, the cannon's pace, the manager's hold on the weapons, kills by both weapons, the
// gun turning with the head, and the reload ring.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Camera.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/timecontrol/GlobalClock.h"
#include "engine/timecontrol/Timeline.h"
#include "engine/ui/Image.h"
#include "episodes/corvane/CannonReticleCooldown.h"
#include "episodes/corvane/CorvaneGameManager.h"
#include "episodes/corvane/SVraycast.h"
#include "episodes/corvane/car/CarUserControl.h"
#include "episodes/corvane/car/input/CorvaneGazeHandler.h"
#include "episodes/corvane/car/input/CorvaneWeaponToggle.h"
#include "framework/blocks/ObjectHealth.h"
#include "framework/blocks/PhysicalProjectileEmitter.h"
#include "framework/blocks/Pool.h"
#include "framework/blocks/RayBasedProjectile.h"
#include "framework/input/ControllerInputs/TouchpadB.h"
#include "framework/input/ControllerInputs/TriggerA.h"
#include "framework/input/ControllerInputs/TriggerB.h"
#include "framework/input/Providers/PressedInput.h"
#include "framework/input/Providers/TouchpadInput.h"
#include "tests/episodes/corvane/support/TrackInGame.h"

namespace CorvaneTest {
namespace {

using Corvane::Car::Input::CorvaneGazeHandler;
using Corvane::Car::Input::CorvaneWeaponToggle;
namespace Controls = QuorvexVR::Application::Input::ControllerInputs;

// Fixture for both weapons. A test calls Play, works the controls through Click and Swipe or, with
// two controllers, Press, and then reads the weapons, the manager's counters and the recorded
// events. Gun and cannon events go into one list, so their order relative to each other can be
// checked.
class CarWeapons : public TrackInGame {
protected:
    // The controller's state is set and stepped first so that the input knows the hand when
    // LoadTrack builds the car. The tuning must also precede LoadTrack, while EnemyAhead and the
    // listeners need the loaded track.
    explicit CarWeapons(bool singleController = true, Engine::ControllerHandedness hand = Engine::ControllerHandedness::Right)
        : TrackInGame(singleController) {
        Pad().connectionState = Engine::ControllerConnectionState::Connected;
        Pad().handedness = hand;
        world.Step();
        tuning.enemies = 1;
        tuning.enemiesDrive = false;
        LoadTrack();
        // Parked well aside until a test puts it in the line of fire.
        EnemyAhead(0.0f, 60.0f);
        listen(Gun().firingStart, "gun started");
        listen(Gun().firingStop, "gun stopped");
        listen(Cannon().startFiring, "shell fired");
    }
    // Appends the name to events whenever e is raised. The handler keeps the bare pointer, so name
    // has to outlive the fixture; the callers pass literals.
    void listen(Engine::BindableEvent<>& e, const char* name) {
        heard.push_back(e.Subscribe(Engine::Delegate<>::Make(this, name, [this, name] { events.emplace_back(name); })));
    }
    // Hands over the events recorded since the last call and empties the list, so each check sees
    // only what happened after the one before. Calling it without using the result discards
    // earlier events.
    std::vector<std::string> Heard() {
        std::vector<std::string> out;
        out.swap(events);
        return out;
    }

    // Play begins; the car is held where it stands, so what it aims at stays put.
    void Play() {
        track.manager->BeginGame();
        // Comes after BeginGame so that the hold is what remains in force once play has begun.
        track.manager->CarUserControl->SetDriving(false);
    }

    Engine::ControllerState& Pad() { return world.GetSubsystem<Engine::InputSystem>().Frame().controller; }
    // Sets the button and the touch together and runs one step. The finger stays at the centre of
    // the pad, so a click has no movement that could pass for a swipe. The state persists:
    // Click(true) holds until Click(false).
    void Click(bool down) {
        Pad().isTouching = down;
        Pad().touchPos = Engine::Vector2(0.5f, 0.5f);
        Pad().clickButtonState = down;
        world.Step();
    }
    // A quick stroke across the pad, lifted at its end.
    void Swipe(bool right) {
        Pad().isTouching = true;
        Pad().touchPos = Engine::Vector2(right ? 0.2f : 0.8f, 0.5f);
        world.Step();
        Pad().touchPos = Engine::Vector2(right ? 0.8f : 0.2f, 0.5f);
        world.RunFrames(2);
        Pad().isTouching = false;
        world.Step();
    }
    // The two-controller layout's controls, raised as their press updates.
    template <class Control>
    void Press(bool pressed) {
        QuorvexVR::Application::Input::PressArgs args;
        args.IsPressed = pressed;
        Input<Control>().PressedUpdated.Raise(Input<Control>(), args);
    }

    CorvaneGazeHandler& Gun() const { return *track.weapons.machineGun; }
    QuorvexVR::Application::Game::PhysicalProjectileEmitter& Cannon() const { return *track.weapons.cannon; }
    // Read from the machine gun's toggle: true means that the cannon is chosen. The gun and the
    // cannon each keep a toggle of their own, and the first swipe test checks that the two agree.
    bool CannonMode() const { return track.weapons.machineGunToggle->LocalToggle(); }
    float Spin() const { return Gun().animator->GetFloat("Spin"); }
    bool GunReticleShown() const { return track.weapons.machineGunReticle->GetComponent<Engine::MeshRenderer>()->Enabled(); }
    bool CannonReticleShown() const { return track.weapons.cannonReticle->GetComponent<Engine::MeshRenderer>()->Enabled(); }
    // Finds the clock by its key, so that a test can freeze the level's time while the world keeps
    // stepping. Throws rather than returning a wrong clock when there is none.
    Engine::GlobalClock& LevelClock() const {
        std::vector<Engine::GlobalClock*> clocks;
        world.FindObjectsOfType(clocks, true);
        for (auto* clock : clocks)
            if (clock->Key() == "Level") return *clock;
        throw std::runtime_error("no level clock");
    }
    // Time on the player car's timeline, for measuring pauses between shots by the game's clock
    // and not by counting frames.
    double LevelTime() const { return track.player.root->GetComponent<Engine::Timeline>()->Time(); }

    // An enemy car parked `metres` ahead of the player's and `across` to its right.
    QuorvexVR::Application::Game::ObjectHealth& EnemyAhead(float metres, float across = 0.0f) {
        Engine::GameObject& enemy = *track.enemies.at(0).car.root;
        const Engine::Transform& player = track.player.root->GetTransform();
        enemy.GetTransform().SetPositionAndRotation(player.Position() + player.Forward() * metres + player.Right() * across,
                                                    player.Rotation());
        // Clears the speed left from before the move, so the car stays where it is put.
        enemy.GetComponent<Engine::Rigidbody>()->SetVelocity(Engine::Vector3(0.0f));
        return *enemy.GetComponent<QuorvexVR::Application::Game::ObjectHealth>();
    }

    // Counts the car's deaths in `deaths`.
    void WatchDeaths(QuorvexVR::Application::Game::ObjectHealth& car) {
        heard.push_back(car.Death().Subscribe(
            Engine::Delegate<Engine::GameObject&>::Make(this, &deaths, [this](Engine::GameObject&) { ++deaths; })));
    }

    std::vector<std::string> events;
    std::vector<Engine::Subscription> heard;
    int deaths = 0;
};

using Lines = std::vector<std::string>;

TEST_F(CarWeapons, EachSwipeSwitchesBothWeaponsOnceAndTheReticlesSwap) {
    Play();
    EXPECT_FALSE(CannonMode());
    EXPECT_TRUE(GunReticleShown());
    EXPECT_FALSE(CannonReticleShown());
    EXPECT_FALSE(track.weapons.reloadRing->ActiveSelf());

    // One stroke must flip both toggles exactly once; a second flip from the same stroke would
    // bring them back to false.
    Swipe(true);
    EXPECT_TRUE(track.weapons.machineGunToggle->LocalToggle());
    EXPECT_TRUE(track.weapons.cannonToggle->LocalToggle());
    EXPECT_FALSE(GunReticleShown());
    EXPECT_TRUE(CannonReticleShown());
    EXPECT_TRUE(track.weapons.reloadRing->ActiveSelf());

    Swipe(false);
    EXPECT_FALSE(track.weapons.machineGunToggle->LocalToggle());
    EXPECT_FALSE(track.weapons.cannonToggle->LocalToggle());
    EXPECT_TRUE(GunReticleShown());
    EXPECT_FALSE(track.weapons.reloadRing->ActiveSelf());
    // Switching fires nothing.
    EXPECT_EQ(Heard(), Lines{});
}

TEST_F(CarWeapons, HoldingTheClickFiresTheMachineGunAndLettingGoStopsIt) {
    Play();
    Click(true);
    world.RunFrames(3);
    EXPECT_TRUE(Gun().IsFiring());
    EXPECT_TRUE(track.weapons.barrelLeft->IsFiringContinuously());
    EXPECT_TRUE(track.weapons.barrelRight->IsFiringContinuously());
    // While firing, the animator's Spin stands at the full spinSpeed; letting go returns it to 0.
    EXPECT_FLOAT_EQ(Spin(), Gun().spinSpeed);
    EXPECT_TRUE(track.weapons.hitRay->Enabled());
    EXPECT_TRUE(track.weapons.machineGunSound->IsPlaying());
    // The barrels' flashes come from their pool.
    EXPECT_GT(track.weapons.muzzleFlashes->SpawnedCount(), 0u);

    Click(false);
    EXPECT_FALSE(Gun().IsFiring());
    EXPECT_FALSE(track.weapons.barrelLeft->IsFiringContinuously());
    EXPECT_FLOAT_EQ(Spin(), 0.0f);
    EXPECT_FALSE(track.weapons.hitRay->Enabled());
    EXPECT_FALSE(track.weapons.machineGunSound->IsPlaying());
    // No shell left the pool: in machine gun mode the click does not reach the cannon.
    EXPECT_EQ(track.weapons.shells->SpawnedCount(), 0u);
    // Only the first and last entries are compared, because a held click repeats the start event
    // at the fire rate.
    const Lines heardOnce = Heard();
    // front and back are undefined on an empty list, so the test stops here if nothing was heard.
    ASSERT_FALSE(heardOnce.empty());
    EXPECT_EQ(heardOnce.front(), "gun started");
    EXPECT_EQ(heardOnce.back(), "gun stopped");
}

TEST_F(CarWeapons, TheBarrelsSpinEasesOverItsDelayOfTheLevelsTimelineThenRests) {
    Gun().delay = 1.0f;
    // The routine eases from 0 to 2 over the delay of 1 s, so after 0.5 s it stands at 1. The
    // tolerance of 0.05 equals 0.025 s at that pace.
    Gun().StartRoutine(Gun().Spin(0.0f, 2.0f));
    RunSeconds(0.5);
    EXPECT_NEAR(Spin(), 1.0f, 0.05f);
    // With the level's clock stopped, another half second of steps must leave the spin where it
    // was.
    LevelClock().SetLocalTimeScale(0.0f);
    RunSeconds(0.5);
    EXPECT_NEAR(Spin(), 1.0f, 0.05f);
    LevelClock().SetLocalTimeScale(1.0f);
    RunSeconds(0.6);
    // 0.5 s and 0.6 s of running time exceed the delay of 1 s. The spin then drops to 0 and does
    // not stay at the target of 2.
    EXPECT_FLOAT_EQ(Spin(), 0.0f);
}

TEST_F(CarWeapons, HeldAtTheGunTheStartComesBackOncePerFireRate) {
    Play();
    Click(true);
    RunSeconds(1.0);
    Click(false);
    int starts = 0;
    for (const std::string& line : Heard()) starts += line == "gun started" ? 1 : 0;
    // About ten in a second at a tenth of a second each: never more.
    const float rate = track.weapons.barrelLeft->FireRate;
    // With a rate of 0.1 this allows 8 to 11 starts. The extra one is the start at the press
    // itself; the slack below is there because each wait can end only on a frame, which stretches
    // it a little.
    EXPECT_LE(starts, static_cast<int>(1.0f / rate) + 1);
    EXPECT_GE(starts, static_cast<int>(1.0f / rate) - 2);
}

TEST_F(CarWeapons, BeforePlayAndUnderThePauseMenuNothingFiresAndTheReleaseDoesNothing) {
    Click(true);
    world.RunFrames(10);
    Click(false);
    Swipe(true);
    EXPECT_EQ(Heard(), Lines{});
    // The swipe before play must leave the mode alone too, not merely fire nothing.
    EXPECT_FALSE(CannonMode());

    Play();
    track.manager->SetIsPaused(true);
    EXPECT_TRUE(track.weapons.machineGunToggle->DisableInput);
    EXPECT_TRUE(track.weapons.cannonToggle->DisableInput);
    Click(true);
    world.RunFrames(10);
    Click(false);
    Swipe(true);
    EXPECT_EQ(Heard(), Lines{});

    track.manager->SetIsPaused(false);
    // A fresh press after the pause fires again, so the presses ignored under the menu have left
    // nothing blocked.
    Click(true);
    world.RunFrames(2);
    EXPECT_TRUE(Gun().IsFiring());
}

TEST_F(CarWeapons, UnderThePauseMenuTheGunStopsAndScoresNothingAndATriggerLetGoOfThereStaysUp) {
    Play();
    QuorvexVR::Application::Game::ObjectHealth& enemy = EnemyAhead(25.0f);
    WatchDeaths(enemy);
    Click(true);
    world.RunFrames(2);
    ASSERT_TRUE(Gun().IsFiring());
    // Makes sure that the gun really was hitting the car before the pause. Otherwise the unchanged
    // health checked below would prove nothing.
    ASSERT_LT(enemy.Health(), enemy.totalHealth);

    // The click is still held here, so it is the pause and not a release that has to stop the gun.
    track.manager->SetIsPaused(true);
    world.RunFrames(2);
    EXPECT_FALSE(Gun().IsFiring());
    EXPECT_FALSE(track.weapons.hitRay->Enabled());
    EXPECT_FALSE(track.weapons.machineGunSound->IsPlaying());
    // Read after the pause has taken effect, so hits from before it do not count against the
    // check.
    const int health = enemy.Health();
    world.RunFrames(60);
    EXPECT_EQ(enemy.Health(), health);

    // Let go under the menu: after it nothing fires, not even once the cannon is chosen.
    Click(false);
    track.manager->SetIsPaused(false);
    world.RunFrames(30);
    Swipe(true);
    world.RunFrames(30);
    EXPECT_TRUE(CannonMode());
    // The release came while input was disabled, yet the toggle must know of it. A trigger still
    // taken for held would fire the cannon as soon as the swipe selects it.
    EXPECT_FALSE(track.weapons.cannonToggle->InputDown());
    EXPECT_EQ(track.weapons.shells->SpawnedCount(), 0u);
    EXPECT_EQ(enemy.Health(), health);
    EXPECT_EQ(deaths, 0);
}

TEST_F(CarWeapons, AMachineGunKillCountsForTheManager) {
    Play();
    QuorvexVR::Application::Game::ObjectHealth& enemy = EnemyAhead(25.0f);
    WatchDeaths(enemy);
    world.RunFrames(2);
    Click(true);
    // Ten hits of 7 take the whole 70.
    world.RunUntil([&] { return deaths > 0; }, 60);
    Click(false);
    // Also covers a wait that ran out: RunUntil's result is not checked, and deaths would then
    // still be 0.
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(track.manager->GunKills(), 1);
    EXPECT_EQ(track.manager->RamKills(), 0);
}

TEST_F(CarWeapons, AShellThatKillsAnEnemyScoresAsARamKillWithItsCannonPointsAndGoesBackToItsPool) {
    track.manager->PointsForCannonKills = 1000;
    Play();
    Swipe(true);
    QuorvexVR::Application::Game::ObjectHealth& enemy = EnemyAhead(30.0f);
    WatchDeaths(enemy);
    Click(true);
    // The press is short, so exactly one shell goes out; a longer hold would let the cannon fire
    // again.
    world.RunFrames(2);
    Click(false);
    EXPECT_EQ(Heard(), Lines{"shell fired"});
    EXPECT_EQ(track.weapons.shells->SpawnedCount(), 1u);
    EXPECT_TRUE(track.weapons.cannonSound->IsPlaying());
    world.RunUntil([&] { return deaths > 0; }, 60);
    EXPECT_EQ(deaths, 1);
    // A shell's kill is counted among the ram kills, while its points go to the cannon's own
    // total.
    EXPECT_EQ(track.manager->RamKills(), 1);
    EXPECT_EQ(track.manager->CurrentPointsForCannonKills, 1000);
    // The death can be heard in the step of the contact, so two more frames are given for the
    // shell to return to its pool.
    world.RunFrames(2);
    EXPECT_EQ(track.weapons.shells->SpawnedCount(), 0u);
    EXPECT_FALSE(track.weapons.machineGun->IsFiring());
}

TEST_F(CarWeapons, TheGunTurnsWithTheHeadAndHitsTheCarThePlayerLooksAt) {
    Play();
    // 20 ahead and 20 to the right puts the car at atan(20 / 20) = 45 degrees, out of the line of
    // a gun that points straight ahead.
    QuorvexVR::Application::Game::ObjectHealth& enemy = EnemyAhead(20.0f, 20.0f);
    WatchDeaths(enemy);
    Click(true);
    RunSeconds(0.5);
    EXPECT_EQ(deaths, 0);
    // Half a second of fire with the head level and forward must miss, so the later kill can only
    // come from the turn of the head.
    EXPECT_EQ(enemy.Health(), enemy.totalHealth);

    // Looking 45 degrees to the right, where the car is.
    world.GetSubsystem<Engine::InputSystem>().Frame().headRotation = Engine::Quat::Euler(0.0f, 45.0f, 0.0f);
    world.RunFrames(2);
    const float yaw = Engine::Quat::EulerAngles(track.weapons.turret->GetTransform().LocalRotation()).y;
    // The turret takes the head's yaw directly, with no easing left over after two frames.
    EXPECT_NEAR(yaw, 45.0f, 0.01f);
    world.RunUntil([&] { return deaths > 0; }, 60);
    Click(false);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(track.manager->GunKills(), 1);

    // Under the pause menu the gun holds still.
    track.manager->SetIsPaused(true);
    // The head turns back to the front while the game is paused; the turret must keep its 45
    // degrees.
    world.GetSubsystem<Engine::InputSystem>().Frame().headRotation = Engine::Quat::Identity();
    world.RunFrames(3);
    EXPECT_NEAR(Engine::Quat::EulerAngles(track.weapons.turret->GetTransform().LocalRotation()).y, 45.0f, 0.01f);
}

TEST_F(CarWeapons, AReloadFillsTheRingOverItsSecondsOfTheLevelsTimeline) {
    Play();
    Swipe(true);
    // The ring is shown only in cannon mode, hence the swipe above; being active in the hierarchy
    // also requires its parents to be active.
    ASSERT_TRUE(track.weapons.reloadRing->ActiveInHierarchy());
    Engine::Image& ring = *track.weapons.reload->Cooldown;
    track.weapons.reload->StartReload(2.0f);
    EXPECT_LT(ring.FillAmount(), 0.05f);
    RunSeconds(1.0);
    // The fill is the elapsed share of the reload: 1 s of 2 s gives 0.5. The tolerance of 0.02
    // equals 0.04 s.
    EXPECT_NEAR(ring.FillAmount(), 0.5f, 0.02f);
    RunSeconds(1.0);
    EXPECT_FLOAT_EQ(ring.FillAmount(), 1.0f);
    // A reload of no time leaves a full ring, not an undefined one.
    track.weapons.reload->StartReload(0.0f);
    world.RunFrames(2);
    EXPECT_FLOAT_EQ(ring.FillAmount(), 1.0f);
    // Frozen with the level's clock.
    track.weapons.reload->StartReload(2.0f);
    LevelClock().SetLocalTimeScale(0.0f);
    RunSeconds(1.0);
    // The new reload emptied the ring from 1, and a second of steps with the clock stopped must
    // not fill it.
    EXPECT_LT(ring.FillAmount(), 0.05f);
}

// Two controllers: the left touchpad's click switches, either trigger fires.
class CarWeaponsOnTwoControllers : public CarWeapons {
protected:
    // Passing false selects the two-controller layout, whose controls the tests drive with Press.
    CarWeaponsOnTwoControllers() : CarWeapons(false) {}
};

TEST_F(CarWeaponsOnTwoControllers, AClickOfTheLeftTouchpadSwitchesOnceOnItsPressAndNotOnItsRelease) {
    Play();
    Press<Controls::TouchpadB>(true);
    EXPECT_TRUE(CannonMode());
    Press<Controls::TouchpadB>(false);
    EXPECT_TRUE(CannonMode());
    // The second press switches back to the gun, so each press flips the mode and the releases in
    // between do not.
    Press<Controls::TouchpadB>(true);
    Press<Controls::TouchpadB>(false);
    EXPECT_FALSE(CannonMode());
}

TEST_F(CarWeaponsOnTwoControllers, ATriggerHeldAcrossASwitchStopsTheGunWithinAStepAndFiresTheCannonAtOnce) {
    Play();
    Press<Controls::TriggerA>(true);
    world.RunFrames(2);
    ASSERT_TRUE(Gun().IsFiring());
    // Drops the start events heard so far, leaving only what the switch causes for the final
    // comparison.
    Heard();
    Press<Controls::TouchpadB>(true);
    Press<Controls::TouchpadB>(false);
    // The switch restarts both routines: the gun stops and the cannon fires in the switch itself.
    EXPECT_EQ(track.weapons.shells->SpawnedCount(), 1u);
    // No step has run since the switch, so this holds only if the gun stops inside the switch and
    // not on its next update.
    EXPECT_FALSE(Gun().IsFiring());
    EXPECT_TRUE(track.weapons.cannonToggle->IsCannonReloading());
    Press<Controls::TriggerA>(false);
    // Letting go ends the reloading state and the emitter's lock at once, so the next press is not
    // held back by this one.
    EXPECT_FALSE(track.weapons.cannonToggle->IsCannonReloading());
    EXPECT_FALSE(Cannon().LockContinuousFire);
    // The order counts: the gun stops before the shell goes out, so the two weapons do not fire
    // together.
    EXPECT_EQ(Heard(), (Lines{"gun stopped", "shell fired"}));
}

TEST_F(CarWeaponsOnTwoControllers, HeldInCannonModeTheEmitterIsRestartedAtMostOncePerFireRate) {
    Play();
    Press<Controls::TouchpadB>(true);
    Press<Controls::TouchpadB>(false);
    Press<Controls::TriggerB>(true);
    const float rate = Cannon().FireRate;
    // The press above already started the cannon, so the present time is the first entry.
    std::vector<double> restarts{LevelTime()};
    float next = track.weapons.cannonToggle->CannonNextFire();
    for (int frame = 0; frame < 60 * 5; ++frame) {
        world.Step();
        // CannonNextFire moves on when the emitter is restarted, so a changed value marks a
        // restart in the step just run.
        if (track.weapons.cannonToggle->CannonNextFire() != next) {
            next = track.weapons.cannonToggle->CannonNextFire();
            restarts.push_back(LevelTime());
        }
    }
    Press<Controls::TriggerB>(false);
    // Three entries give at least two intervals to compare; with fewer, the loop below could pass
    // without checking a repeat.
    ASSERT_GE(restarts.size(), 3u);
    // The 1e-4 allows for rounding between the float rate and the double times.
    for (std::size_t k = 1; k < restarts.size(); ++k) EXPECT_GE(restarts[k] - restarts[k - 1], rate - 1e-4) << k;
    // The shells went out and came back: the pool never ran dry.
    int shells = 0;
    for (const std::string& line : Heard()) shells += line == "shell fired" ? 1 : 0;
    // Each restart must have sent out at least one shell, so none of them found the cannon unable
    // to fire.
    EXPECT_GE(shells, static_cast<int>(restarts.size()));
    EXPECT_EQ(Engine::Log::Lines(Engine::LogLevel::Error).size(), 0u);
}

// A left-handed player's one controller reports through the left hand's touchpad.
class CarWeaponsLeftHanded : public CarWeapons {
protected:
    CarWeaponsLeftHanded() : CarWeapons(true, Engine::ControllerHandedness::Left) {}
};

// The strokes keep their directions: a swipe to the right still selects the cannon and one to the
// left the gun, with nothing mirrored for the left hand.
TEST_F(CarWeaponsLeftHanded, SwipesSwitchAndTheClickFiresAsForARightHandedPlayer) {
    Play();
    Swipe(true);
    EXPECT_TRUE(CannonMode());
    Swipe(false);
    EXPECT_FALSE(CannonMode());
    Click(true);
    world.RunFrames(2);
    EXPECT_TRUE(Gun().IsFiring());
    Click(false);
    EXPECT_FALSE(Gun().IsFiring());
}

}  // namespace
}  // namespace CorvaneTest
