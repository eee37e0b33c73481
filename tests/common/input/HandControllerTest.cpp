// The hand controller base, the swipe-up event and the haptic patterns, in a level of the game's own
// first scene with the simulated controller.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "common/input/HandController.h"
#include "common/input/SwipeUpEvent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "framework/input/ControllerInputs/RightHandTransform.h"
#include "framework/input/InputManager.h"
#include "tests/common/support/GameWorld.h"

namespace {

using Common::Input::HandController;
using Hand = HandController::Hand;

// Counts the poses it receives, as an episode's hand class would add its own handling.
class CountingHand final : public HandController {
public:
    int poses = 0;
    void OnControllerTransformUpdate(QuorvexVR::Application::Input::Providers::TransformValues& values) override {
        ++poses;
        // Passing the values on keeps the base's own pose handling, which the position check in
        // the first test relies on.
        HandController::OnControllerTransformUpdate(values);
    }
};

class Behaviour final : public Engine::Component {};

// Gives each test a running level with a simulated right-hand controller, and builds hands whose
// surrounding behaviours are in known states. The controller is connected before the level is
// reached, so the level starts with a supported right hand. The pointers to the parts describe the
// hand made last; a further MakeHand overwrites them.
class Hands : public CommonTest::GameWorld {
protected:
    void SetUp() override {
        Connect(Engine::ControllerHandedness::Right);
        ASSERT_TRUE(ReachLevel(5));
    }
    Engine::InputFrame& input() { return world.GetSubsystem<Engine::InputSystem>().Frame(); }
    // Only writes the input frame. The input manager learns of a change when the world steps, so a
    // test that switches hands has to step before it asks what is supported.
    void Connect(Engine::ControllerHandedness hand) {
        input().controller.connectionState = Engine::ControllerConnectionState::Connected;
        input().controller.handedness = hand;
    }
    void Steps(int frames) {
        for (int i = 0; i < frames; ++i) world.Step();
    }
    // A hand object with two behaviours of its own and one on an active child, one on an inactive
    // child, and one the scene had disabled.
    CountingHand& MakeHand(Hand hand, bool physics = false) {
        Engine::GameObject& object = world.CreateGameObject("Hand");
        handObject = &object;
        own = &object.AddComponent<Behaviour>();
        sceneDisabled = &object.AddComponent<Behaviour>();
        sceneDisabled->SetEnabled(false);
        child = &object.CreateChild("Weapon").AddComponent<Behaviour>();
        Engine::GameObject& hidden = object.CreateChild("Hidden");
        hidden.SetActive(false);
        hiddenChild = &hidden.AddComponent<Behaviour>();
        auto& controller = object.AddComponent<CountingHand>();
        // The object is active when the component is added, so these two settings arrive after
        // that. They have to be in place before Initialize, which is what starts the pose
        // subscription.
        controller.activeHand = hand;
        controller.usePhysicsTick = physics;
        return controller;
    }
    // The order is own, disabled by the scene, active child, inactive child; the expected lists
    // below are read in that order.
    std::vector<bool> Enabled() const {
        return {own->Enabled(), sceneDisabled->Enabled(), child->Enabled(), hiddenChild->Enabled()};
    }
    Engine::GameObject* handObject = nullptr;
    Behaviour* own = nullptr;
    Behaviour* sceneDisabled = nullptr;
    Behaviour* child = nullptr;
    Behaviour* hiddenChild = nullptr;
};

TEST_F(Hands, ASupportedHandFollowsItsPoseOnlyOnceInitialisedAndAgainAfterReactivation) {
    for (bool physics : {false, true}) {
        SCOPED_TRACE(physics ? "physics step" : "per frame");
        CountingHand& hand = MakeHand(Hand::Right, physics);
        Steps(3);
        EXPECT_EQ(hand.poses, 0) << "nothing before Initialize";
        EXPECT_FALSE(hand.Initialized());

        ASSERT_TRUE(hand.Initialize(CurrentGameManager()));
        hand.Initialize(CurrentGameManager());  // twice: still one subscription
        EXPECT_TRUE(hand.Subscribed());
        Steps(3);
        // The count is measured, not assumed, because physics steps need not match frames one to
        // one. It serves as the baseline for the check after reactivation.
        const int perThreeFrames = hand.poses;
        EXPECT_GT(perThreeFrames, 0);
        auto* pose = app->InputManager()->GetInput<QuorvexVR::Application::Input::ControllerInputs::RightHandTransform>();
        // The two ticks keep separate pose values, so the hand has to be compared with the set
        // belonging to the tick it follows.
        const auto& values = physics ? pose->FixedUpdateValues : pose->UpdateValues;
        EXPECT_EQ(hand.GetTransform().LocalPosition(), values.Position.Current());

        handObject->SetActive(false);
        EXPECT_FALSE(hand.Subscribed());
        const int before = hand.poses;
        Steps(3);
        EXPECT_EQ(hand.poses, before);
        // Activation alone must restore the subscription, without a second Initialize. A
        // subscription left over from before would double the count checked below.
        handObject->SetActive(true);
        EXPECT_TRUE(hand.Subscribed());
        Steps(3);
        EXPECT_EQ(hand.poses - before, perThreeFrames) << "follows again, once per update";
        // A supported hand leaves the behaviours as they were; the single false is the one the
        // scene disabled.
        EXPECT_EQ(Enabled(), (std::vector<bool>{true, false, true, true}));

        // Removes this hand before the next pass builds its own, so just one hand follows the pose
        // at a time.
        world.Destroy(*handObject);
        world.Step();
    }
}

TEST_F(Hands, AnUnsupportedHandSwitchesOffOnlyTheBehavioursThatWereOnAndBackOnExactlyThose) {
    Connect(Engine::ControllerHandedness::Left);
    // Lets the input manager take in the change from right to left; the assertion then makes sure
    // the case really is an unsupported hand.
    Steps(2);
    ASSERT_FALSE(app->InputManager()->IsHandSupported(Hand::Right));
    CountingHand& hand = MakeHand(Hand::Right);
    hand.Initialize(CurrentGameManager());
    EXPECT_FALSE(hand.Subscribed());
    EXPECT_TRUE(hand.EnableUnSupportedHand());
    EXPECT_EQ(Enabled(), (std::vector<bool>{false, false, false, true})) << "inactive children are not collected";
    // The hand component sits on the same object as the behaviours it switches off, but must leave
    // itself enabled, since disabling it is what gives them back.
    EXPECT_TRUE(hand.Enabled());

    // Disabling the hand restores the collected behaviours. The scene's disabled one was never
    // collected, because it was already off.
    hand.SetEnabled(false);
    EXPECT_FALSE(hand.EnableUnSupportedHand());
    EXPECT_EQ(Enabled(), (std::vector<bool>{true, false, true, true})) << "the scene's disabled one stays off";
    hand.SetEnableUnSupportedHand(false);  // without a collection: nothing
    EXPECT_EQ(Enabled(), (std::vector<bool>{true, false, true, true}));
}

TEST_F(Hands, HandsOtherThanRightAndLeftAreRefusedWithTheirMessages) {
    CountingHand& hand = MakeHand(Hand::Right);
    hand.Initialize(CurrentGameManager());
    struct Row {
        Hand hand;
        const char* message;
    } rows[] = {{Hand::None, "Hand.None hand not supported"}, {Hand::Max, "Hand.Max hand not supported"}};
    for (const Row& r : rows) {
        try {
            hand.GetActiveTransformFromManager(r.hand);
            // Reached only if nothing was thrown, so a hand that is quietly accepted fails the
            // test.
            ADD_FAILURE() << r.message;
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), r.message);
        }
    }
    // A value outside the enumeration gives a different exception type from the two named values
    // that are refused.
    EXPECT_THROW(hand.GetActiveTransformFromManager(static_cast<Hand>(7)), std::out_of_range);
    // Left is looked up successfully although the right controller is connected: the lookup goes
    // by the hand asked for, not by what is supported.
    EXPECT_NE(hand.GetActiveTransformFromManager(Hand::Left), nullptr);
}

TEST_F(Hands, TheSwipeUpEventListensToThePreferredHandsPadWhileConnected) {
    Engine::GameObject& object = world.CreateGameObject("Swipe");
    // Kept inactive while the component is set up, because connectOnEnable has to be set before
    // the activation that reads it.
    object.SetActive(false);
    auto& swipe = object.AddComponent<Common::Input::SwipeUpEvent>();
    int raised = 0;
    swipe.swipeUpEvent.AddListener([&] { ++raised; });
    swipe.connectOnEnable = true;
    object.SetActive(true);
    EXPECT_FALSE(swipe.Activated()) << "no game manager: never connects";

    // Pad points run 0..1 from the top-left: up is towards smaller y.
    auto swipeUp = [&] {
        // The finger goes from y 0.9 to 0.3 over two frames and is then lifted. Lifting it and
        // waiting 30 frames keeps one call from running into the next, so each call can count as
        // one swipe.
        input().controller.isTouching = true;
        input().controller.touchPos = Engine::Vector2(0.5f, 0.9f);
        world.Step();
        input().controller.touchPos = Engine::Vector2(0.5f, 0.3f);
        world.Step();
        input().controller.isTouching = false;
        world.Step();
        Steps(30);
    };
    swipeUp();
    EXPECT_EQ(raised, 0);

    swipe.gameManager.Reset(CurrentGameManager());
    // Setting the game manager does not connect by itself, and the object is already active, so
    // the connection is made by hand here.
    swipe.Connect();
    EXPECT_TRUE(swipe.Activated());
    EXPECT_EQ(swipe.ActiveHand(), Hand::Right);
    swipeUp();
    EXPECT_EQ(raised, 1);
    object.SetActive(false);
    EXPECT_FALSE(swipe.Activated());
    // Deactivation has dropped the connection, so this swipe must leave the count at 1.
    swipeUp();
    EXPECT_EQ(raised, 1);
    object.SetActive(true);  // connect on enable
    swipeUp();
    EXPECT_EQ(raised, 2);
}

}  // namespace
