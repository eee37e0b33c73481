// The turret player's input through both layouts, as the controller drives it: the single
// controller's click fires and its swipes choose, the two-controller layout's trigger fires and its
// touchpad is a radial selector. Each test reads one trace of the arm's start and stop events and the
// player's sounds in the order they came, and which haptic patterns began.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "episodes/halvek/UIHalvekWeaponSwitch.h"
#include "framework/app/ApplicationManager.h"
#include "framework/input/ControllerInputs/TouchpadA.h"
#include "framework/input/ControllerInputs/TouchpadB.h"
#include "framework/input/ControllerInputs/TriggerA.h"
#include "framework/input/ControllerInputs/TriggerB.h"
#include "framework/input/Providers/Provider.h"
#include "tests/episodes/halvek/support/TurretWorld.h"

namespace {

using namespace HalvekTest;
using Halvek::HalvekPlayer;
using Halvek::UIHalvekWeaponSwitch;
using Halvek::WeaponType;
using Trace = std::vector<std::string>;

class PlayerInput : public TurretWorld {
protected:
    // Follows the arms' start and stop events and the player's sound events into `trace`.
    void Follow() {
        auto note = [this](std::string what) { return [this, what] { trace.push_back(what); }; };
        Right().playerStartFiring.AddListener(note("start right"));
        Right().playerStopFiring.AddListener(note("stop right"));
        Left().playerStartFiring.AddListener(note("start left"));
        Left().playerStopFiring.AddListener(note("stop left"));
        HalvekPlayer& p = Player();
        const std::pair<Engine::BindableEvent<>*, const char*> sounds[] = {
            {&p.playerBeamLoopSound, "beam loop"},   {&p.playerBeamEndSound, "beam end"},
            {&p.shieldDeploySound, "shield deploy"}, {&p.shieldAwaySound, "shield away"},
            {&p.weaponSwitchSound, "switch"},        {&p.whiteNoiseEquipSound, "sonic equip"},
            {&p.whiteNoiseUnequipSound, "sonic unequip"},
        };
        for (const auto& [event, name] : sounds) event->AddListener(note(name));
    }
    Trace Take() { return std::exchange(trace, {}); }
    // The player's patterns that are playing now, by name.
    Trace Pulses() {
        HalvekPlayer& p = Player();
        const std::pair<Common::HapticFeedback*, const char*> patterns[] = {
            {p.hapticRightSwitch.Get(), "right switch"}, {p.hapticLeftSwitch.Get(), "left switch"},
            {p.hapticRightSelect.Get(), "right select"}, {p.hapticLeftSelect.Get(), "left select"},
        };
        Trace out;
        for (const auto& [pattern, name] : patterns)
            if (pattern && pattern->IsPlaying()) out.push_back(name);
        return out;
    }
    // Lets every running pattern play out.
    void Settle() { world.RunFrames(40); }

    Trace trace;
};

// Single-controller layout ----------------------------------------------------------------------

TEST_F(PlayerInput, AClickFiresTheBeamAndItsReleaseStopsItWithTheEndSoundOnce) {
    ASSERT_TRUE(ReachTurret());
    ASSERT_TRUE(Player().UsesSingleControllerLayout());
    Follow();
    Press();
    EXPECT_EQ(Take(), (Trace{"start right", "beam loop"}));
    EXPECT_TRUE(Right().IsFiring());
    EXPECT_TRUE(Player().rightArmFiring);
    Release();
    EXPECT_EQ(Take(), (Trace{"stop right", "beam end"}));
    EXPECT_FALSE(Right().IsFiring());
    // The sound bank heard the same.
    const Trace sounds = Sounds();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "Halvek_Beam_Loop"), 1);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "Halvek_Beam_End"), 1);
}

// Each swipe from a starting state: the events in order, the pattern that began, what the arm holds.
// A swipe made with the pad pressed down fires as it lands (the click starts with the stroke) and
// its release comes after the swipe in the frame the thumb lifts.
TEST_F(PlayerInput, SwipesRaiseTheShieldAndChooseTheWeaponInTheirOrder) {
    enum class Start { Basic, Shield, Sonic };
    struct Case {
        const char* name;
        Start start;
        char swipe;  // 'u' up, 'l' left, 'r' right
        bool clicked;
        Trace events;
        Trace pulses;
        bool shield;
        WeaponType holds;
    };
    const Trace fire = {"start right", "beam loop"};
    auto firing = [&](Trace then) {
        then.insert(then.begin(), fire.begin(), fire.end());
        return then;
    };
    const Case cases[] = {
        {"up", Start::Basic, 'u', false, {"shield deploy"}, {"right switch"}, true, WeaponType::Basic},
        {"up while firing", Start::Basic, 'u', true, firing({"stop right", "beam end", "shield deploy"}), {"right switch"},
         true, WeaponType::Basic},
        {"up with the shield up", Start::Shield, 'u', false, {}, {}, true, WeaponType::Basic},
        {"up with the shield up, clicked", Start::Shield, 'u', true, {}, {}, true, WeaponType::Basic},
        {"left on Basic", Start::Basic, 'l', false, {}, {}, false, WeaponType::Basic},
        // The release stops the arm again: a release with the shield down always does.
        {"left on Basic while firing", Start::Basic, 'l', true, firing({"stop right", "beam end", "stop right", "beam end"}),
         {}, false, WeaponType::Basic},
        {"left with the shield up", Start::Shield, 'l', false, {"stop right", "shield away"}, {"right switch"}, false,
         WeaponType::Basic},
        {"right on Basic", Start::Basic, 'r', false, {"stop right"}, {"right switch"}, false, WeaponType::Sonic},
        {"right on Basic while firing", Start::Basic, 'r', true,
         firing({"stop right", "beam end", "stop right", "stop right"}), {"right switch"}, false, WeaponType::Sonic},
        {"right with the shield up", Start::Shield, 'r', false, {"stop right", "shield away"}, {"right switch"}, false,
         WeaponType::Sonic},
        {"right on Sonic", Start::Sonic, 'r', false, {}, {}, false, WeaponType::Sonic},
        {"left on Sonic", Start::Sonic, 'l', false, {"stop right"}, {"right switch"}, false, WeaponType::Basic},
    };
    ASSERT_TRUE(ReachTurret());
    ASSERT_TRUE(PassTheReticlesFirstStop());
    Follow();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Right().SwitchWeapon(c.start == Start::Sonic ? WeaponType::Sonic : WeaponType::Basic);
        if (c.start == Start::Shield) Right().SetShield();
        Settle();
        Take();
        if (c.swipe == 'u') SwipeUp(c.clicked);
        else if (c.swipe == 'l') SwipeLeft(c.clicked);
        else SwipeRight(c.clicked);
        EXPECT_EQ(Take(), c.events);
        EXPECT_EQ(Pulses(), c.pulses);
        EXPECT_EQ(Right().ShieldActive, c.shield);
        EXPECT_TRUE(Right().Holds(c.holds));
        EXPECT_FALSE(Player().rightArmFiring);
        EXPECT_FALSE(Right().IsFiring());
    }
}

// A left-handed player's controller works the left arm's handlers; the right arm is the one the
// headset does not serve.
TEST_F(PlayerInput, ALeftHandedPlayerFiresAndShieldsTheLeftArm) {
    Hold().controller.handedness = Engine::ControllerHandedness::Left;
    ASSERT_TRUE(ReachTurret());
    Follow();
    Press();
    EXPECT_EQ(Take(), (Trace{"start left", "beam loop"}));
    Release();
    EXPECT_EQ(Take(), (Trace{"stop left", "beam end"}));
    SwipeUp();
    EXPECT_TRUE(Left().ShieldActive);
    EXPECT_FALSE(Right().ShieldActive);
    EXPECT_EQ(Pulses(), Trace{"left switch"});
}

// The gate: input acts only while play runs and the game is not paused; a release behind a raised
// shield still stops the arm.
TEST_F(PlayerInput, WhilePausedAClickStartsNothingAndAReleaseStopsOnlyAFiringArmBehindItsShield) {
    ASSERT_TRUE(ReachTurret());
    Follow();
    PressAppButton();
    ASSERT_TRUE(Game().IsPaused());
    Take();
    Press();
    EXPECT_EQ(Take(), Trace{});
    EXPECT_FALSE(Right().IsFiring());
    Release();
    SwipeUp();
    EXPECT_EQ(Take(), Trace{}) << "swipes do nothing while paused";
    EXPECT_FALSE(Right().ShieldActive);

    // Firing behind a raised shield when the pause came: the release stops it.
    Right().StartFiring();
    Player().rightArmFiring = true;
    Right().SetShield();
    Take();
    Hold().controller.isTouching = true;
    Hold().controller.clickButtonState = true;
    world.Step();
    Release();
    EXPECT_EQ(Take(), (Trace{"stop right", "beam end"}));
    EXPECT_FALSE(Player().rightArmFiring);
}

TEST_F(PlayerInput, WithHapticsOffNoPatternPlays) {
    adjust = [](auto& built) {
        built.halvekPlayer->useHaptic = false;
        built.rightArm->template GetComponent<Halvek::HalvekWeapon>()->useHaptic = false;
    };
    ASSERT_TRUE(ReachTurret());
    SwipeRight();
    SwipeUp();
    Press();
    world.RunFrames(3);
    Release();
    std::vector<Common::HapticFeedback*> patterns;
    world.FindObjectsOfType(patterns);
    for (Common::HapticFeedback* pattern : patterns) EXPECT_FALSE(pattern->IsPlaying()) << pattern->Name();
    Player().HapticDroneHit();
    Player().HapticFloorOpens();
    for (Common::HapticFeedback* pattern : patterns) EXPECT_FALSE(pattern->IsPlaying()) << pattern->Name();
}

TEST_F(PlayerInput, TheHitAndSceneHapticsPlayBothHandsOfTheirPair) {
    ASSERT_TRUE(ReachTurret());
    HalvekPlayer& p = Player();
    struct Case {
        const char* name;
        void (HalvekPlayer::*call)();
        Engine::Ref<Common::HapticFeedback> HalvekPlayer::*left;
        Engine::Ref<Common::HapticFeedback> HalvekPlayer::*right;
    };
    const Case cases[] = {
        {"drone", &HalvekPlayer::HapticDroneHit, &HalvekPlayer::hapticLeftDroneShotMe, &HalvekPlayer::hapticRightDroneShotMe},
        {"turret", &HalvekPlayer::HapticTurretHit, &HalvekPlayer::hapticLeftTurretShotMe, &HalvekPlayer::hapticRightTurretShotMe},
        {"boss", &HalvekPlayer::HapticBossHit, &HalvekPlayer::hapticLeftBossShotMe, &HalvekPlayer::hapticRightBossShotMe},
        {"node", &HalvekPlayer::HapticNodeDestroyed, &HalvekPlayer::hapticLeftNodeDestroyed, &HalvekPlayer::hapticRightNodeDestroyed},
        {"floor", &HalvekPlayer::HapticFloorOpens, &HalvekPlayer::hapticLeftFloorOpen, &HalvekPlayer::hapticRightFloorOpen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        (p.*c.call)();
        EXPECT_TRUE((p.*c.left)->IsPlaying());
        EXPECT_TRUE((p.*c.right)->IsPlaying());
        world.RunFrames(60);
    }
}

// Two-controller layout --------------------------------------------------------------------------

namespace Controls = QuorvexVR::Application::Input::ControllerInputs;

class TwoControllerInput : public PlayerInput {
protected:
    // A build for a two-controller headset, before the level starts.
    bool ReachTwoControllerTurret() {
        app->InputManager()->GetProvider()->SetShouldUseMobileOffset(false);
        return ReachTurret() && !Player().UsesSingleControllerLayout();
    }
    // The controls as the two controllers would raise them.
    void Trigger(bool right, bool pressed) {
        args.IsPressed = pressed;
        args.Position = Engine::Vector2(pressed ? 1.0f : 0.0f);
        auto* input = app->InputManager();
        if (right) input->GetInput<Controls::TriggerA>()->PressedUpdated.Raise(*input->GetInput<Controls::TriggerA>(), args);
        else input->GetInput<Controls::TriggerB>()->PressedUpdated.Raise(*input->GetInput<Controls::TriggerB>(), args);
    }
    void Pad(bool right, bool pressed, float x, float y) {
        args.IsPressed = pressed;
        args.Position = Engine::Vector2(x, y);
        auto* input = app->InputManager();
        if (right) input->GetInput<Controls::TouchpadA>()->PressedUpdated.Raise(*input->GetInput<Controls::TouchpadA>(), args);
        else input->GetInput<Controls::TouchpadB>()->PressedUpdated.Raise(*input->GetInput<Controls::TouchpadB>(), args);
    }
    UIHalvekWeaponSwitch& Selector(bool right) { return right ? *Player().rightWeaponSwitchUI : *Player().leftWeaponSwitchUI; }

    QuorvexVR::Application::Input::PressArgs args;
};

TEST_F(TwoControllerInput, EachTriggerFiresItsArmAndTheBeamEndsOnlyWhenTheOtherArmIsIdle) {
    ASSERT_TRUE(ReachTwoControllerTurret());
    Follow();
    Trigger(true, true);
    Trigger(false, true);
    EXPECT_EQ(Take(), (Trace{"start right", "beam loop", "start left", "beam loop"}));
    Trigger(true, false);
    EXPECT_EQ(Take(), Trace{"stop right"}) << "the left arm still fires";
    Trigger(false, false);
    EXPECT_EQ(Take(), (Trace{"stop left", "beam end"}));
}

// Where the thumb rests chooses the slot: the upper quarter is the shield on both hands, the halves
// below it Basic and Sonic, mirrored on the left hand.
TEST_F(TwoControllerInput, ThePadsSectorsChooseTheSlotMirroredOnTheLeftHand) {
    ASSERT_TRUE(ReachTwoControllerTurret());
    struct Case {
        float x, y;
        int right, left;
    };
    const Case cases[] = {
        {0.0f, 0.9f, 1, 1},   {0.5f, 0.6f, 1, 1},  {-0.5f, 0.6f, 1, 1}, {0.7f, 0.6f, 2, 0},
        {-0.7f, 0.6f, 0, 2},  {0.5f, -0.5f, 2, 0}, {-0.5f, -0.5f, 0, 2}, {0.0f, -0.9f, 2, 0},
        {0.0f, 0.0f, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        Pad(true, true, c.x, c.y);
        Pad(false, true, c.x, c.y);
        EXPECT_EQ(Selector(true).highlightedWeapon, c.right);
        EXPECT_EQ(Selector(false).highlightedWeapon, c.left);
        EXPECT_TRUE(Selector(true).active);
        EXPECT_TRUE(Selector(false).active);
    }
}

// The selector's feedback on the click and its choice on the release, in their order.
TEST_F(TwoControllerInput, TheSelectorSoundsOnceForAHighlightedSlotAndChoosesOnRelease) {
    ASSERT_TRUE(ReachTwoControllerTurret());
    ASSERT_TRUE(PassTheReticlesFirstStop());
    Follow();
    struct Step {
        const char* name;
        bool pressed;
        float x, y;
        Trace events;
        Trace pulses;
        int active;
        bool shield;
        WeaponType holds;
    };
    const Step steps[] = {
        {"Sonic highlighted", true, 0.5f, -0.5f, {"switch", "sonic equip"}, {"right select"}, 0, false, WeaponType::Basic},
        {"moving within it", true, 0.6f, -0.6f, {}, {}, 0, false, WeaponType::Basic},
        {"Sonic chosen", false, 0.6f, -0.6f, {"stop right"}, {"right switch"}, 2, false, WeaponType::Sonic},
        {"the same slot again", true, 0.5f, -0.5f, {}, {}, 2, false, WeaponType::Sonic},
        {"released on the weapon held", false, 0.5f, -0.5f, {}, {}, 2, false, WeaponType::Sonic},
        {"shield highlighted", true, 0.0f, 0.9f, {"switch"}, {"right select"}, 2, false, WeaponType::Sonic},
        {"shield raised", false, 0.0f, 0.9f, {"shield deploy"}, {"right switch"}, 1, true, WeaponType::Sonic},
        {"Basic highlighted", true, -0.5f, -0.5f, {"switch", "sonic unequip"}, {"right select"}, 1, true, WeaponType::Sonic},
        {"Basic chosen", false, -0.5f, -0.5f, {"stop right", "shield away"}, {"right switch"}, 0, false, WeaponType::Basic},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        Settle();
        Pad(true, s.pressed, s.x, s.y);
        EXPECT_EQ(Take(), s.events);
        EXPECT_EQ(Pulses(), s.pulses);
        EXPECT_EQ(Selector(true).activeWeapon, s.active);
        EXPECT_EQ(Selector(true).active, s.pressed);
        EXPECT_EQ(Right().ShieldActive, s.shield);
        EXPECT_TRUE(Right().Holds(s.holds));
    }
}

TEST_F(TwoControllerInput, AHandWithoutASelectorGivesItsFeedbackOnceALevelButStillChooses) {
    adjust = [](auto& built) { built.halvekPlayer->rightWeaponSwitchUI.Reset(); };
    ASSERT_TRUE(ReachTwoControllerTurret());
    Follow();
    Pad(true, true, 0.5f, -0.5f);
    EXPECT_EQ(Take(), (Trace{"switch", "sonic equip"}));
    Pad(true, false, 0.5f, -0.5f);
    EXPECT_TRUE(Right().Holds(WeaponType::Sonic));
    Take();
    Pad(true, true, 0.0f, 0.9f);
    EXPECT_EQ(Take(), Trace{}) << "the highlight flag is never cleared without a selector";
    Pad(true, false, 0.0f, 0.9f);
    EXPECT_TRUE(Right().ShieldActive);
}

TEST_F(TwoControllerInput, TheShieldedArmsTriggerOnlyStopsItsFiring) {
    ASSERT_TRUE(ReachTwoControllerTurret());
    Follow();
    Trigger(true, true);
    Right().SetShield();
    Take();
    Trigger(true, true);
    EXPECT_EQ(Take(), (Trace{"stop right", "beam end"}));
    Trigger(true, true);
    EXPECT_EQ(Take(), Trace{});
    EXPECT_FALSE(Right().IsFiring());
}

}  // namespace
