// The input manager, the provider's catalogue and frame, statuses, buttons and the back key.
#include <gtest/gtest.h>

#include <stdexcept>
#include <typeindex>

#include "engine/input/Input.h"
#include "framework/input/Providers/ArmModelSwing.h"
#include "framework/input/Providers/TouchpadInput.h"
#include "tests/framework/input/support/InputFixture.h"

namespace InputTest {
namespace {

using Engine::ControllerHandedness;
using Hand = QuorvexVR::Application::Input::ReticleSystem::Hand;

// Drives the simulated controller and keyboard one frame at a time and checks which controls
// exist, which are live and in what order they raise their events. Input set on the controller is
// seen only when a frame runs, so tests set all of it, step, and then compare a recorded trace or
// the control's state. The connection and handedness decide which hand's status is connected, and
// the hand controls follow their status. Button polling also depends on whether anyone is
// listening. The last test covers the state after teardown.
class ProviderTest : public InputFixture {};

TEST_F(ProviderTest, TheCatalogueHoldsTwentyControlsActiveByType) {
    struct Row {
        In::InputType* control;
        bool active;
    };
    // Grips and haptics are the four that exist but are switched off. They can still be fetched,
    // so finding a control does not mean that it is active.
    const Row rows[] = {
        {&Get<Controls::StatusRight>(), true},        {&Get<Controls::StatusLeft>(), true},
        {&Get<In::KeyCodeInputs::BackKeyInput>(), true}, {&Get<Controls::MenuButtonA>(), true},
        {&Get<Controls::MenuButtonB>(), true},        {&Get<Controls::ButtonOne>(), true},
        {&Get<Controls::ButtonTwo>(), true},          {&Get<Controls::ButtonThree>(), true},
        {&Get<Controls::ButtonFour>(), true},         {&Get<Controls::TriggerA>(), true},
        {&Get<Controls::TriggerB>(), true},           {&Get<Controls::TouchpadA>(), true},
        {&Get<Controls::TouchpadB>(), true},          {&Get<Controls::GripA>(), false},
        {&Get<Controls::GripB>(), false},             {&Get<Controls::HeadTransform>(), true},
        {&Get<Controls::RightHandTransform>(), true}, {&Get<Controls::LeftHandTransform>(), true},
        {&Get<Controls::HapticA>(), false},           {&Get<Controls::HapticB>(), false},
    };
    EXPECT_EQ(provider().InputCount(), 20u);
    for (const Row& row : rows) EXPECT_EQ(row.control->InputActive(), row.active) << typeid(*row.control).name();
    EXPECT_EQ(inputManager->Headset(), QuorvexVR::Application::TargetHeadset::GoogleDaydream);
    EXPECT_TRUE(inputManager->ShouldUseMobileOffset());
    // A class of controls is not itself a control type.
    try {
        // Lookup is by exact type: TouchpadA and TouchpadB are registered, but asking for the
        // class they share throws instead of returning one of them.
        inputManager->GetInput<In::Providers::TouchpadInput>();
        ADD_FAILURE() << "a class of controls was found";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "No input is registered for TouchpadInput");
    }
    // The statuses are wired by hand.
    EXPECT_EQ(Get<Controls::TouchpadA>().Status(), &Get<Controls::StatusRight>());
    EXPECT_EQ(Get<Controls::TriggerB>().Status(), &Get<Controls::StatusLeft>());
    EXPECT_EQ(Get<Controls::LeftHandTransform>().Status(), &Get<Controls::StatusLeft>());
    // The head has no status, so no controller's connection can switch it off.
    EXPECT_EQ(Get<Controls::HeadTransform>().Status(), nullptr);
}

// Before start-up a lookup gives null, while after teardown it throws, so callers can meet both.
// With nothing connected, neither hand is ruled out.
TEST(InputManagerBeforeStartUp, HasNoControlsYet) {
    In::InputManager manager;
    EXPECT_EQ(manager.GetInput<Controls::TouchpadA>(), nullptr);
    EXPECT_TRUE(manager.IsHandSupported(Hand::Left));
}

TEST_F(ProviderTest, OneFrameUpdatesStatusesThenTriggersThenTouchpadsThenPoses) {
    Trace trace;
    // Makes a handler that ignores its arguments, so the same helper fits delegates with different
    // signatures. The handler keeps a reference to the trace, which must outlive the frames that
    // are run.
    auto note = [&](const char* what) { return [&trace, what](auto&&...) { trace.push_back(what); }; };
    Get<Controls::StatusRight>().OnConnected += Engine::Delegate<>::Make(this, "s", note("StatusRight.OnConnected"));
    Get<Controls::TriggerA>().PressStarted += In::PressDelegate::Make(this, "t", note("TriggerA.PressStarted"));
    Get<Controls::TouchpadA>().TouchStarted += In::TouchDelegate::Make(this, "a", note("TouchpadA.TouchStarted"));
    Get<Controls::TouchpadA>().PressStarted += In::PressDelegate::Make(this, "p", note("TouchpadA.PressStarted"));
    // Attached fifth but expected second, so the trace shows the order of the update pass and not
    // the order of subscription.
    Get<Controls::MenuButtonA>().Pressed += In::Providers::ButtonInput::PressedChangedDelegate::Make(this, "m", note("MenuButtonA.Pressed"));
    Get<Controls::HeadTransform>().Updated += In::Providers::InputTransform::ChangedDelegate::Make(this, "h", note("HeadTransform.Updated"));
    Get<Controls::RightHandTransform>().Updated +=
        In::Providers::InputTransform::ChangedDelegate::Make(this, "r", note("RightHandTransform.Updated"));
    Connect();
    Touch(0.5f, 0.5f);
    // The one click button drives both the trigger and the touchpad press, so it accounts for two
    // entries in the trace.
    controller().clickButtonState = true;
    controller().appButtonState = true;
    // All the input is set before this single frame, so every event in the trace belongs to the
    // same pass.
    Frames(1);
    EXPECT_EQ(trace, (Trace{"StatusRight.OnConnected", "MenuButtonA.Pressed", "TriggerA.PressStarted", "TouchpadA.TouchStarted",
                            "TouchpadA.PressStarted", "HeadTransform.Updated", "RightHandTransform.Updated"}));
}

TEST_F(ProviderTest, HandednessPicksTheLiveHandFromTheFirstFrame) {
    struct Case {
        ControllerHandedness handedness;
        bool rightConnected, leftConnected;
        Hand preferred;
    };
    // A controller that reports an error for its hand is treated as right-handed.
    const Case cases[] = {
        {ControllerHandedness::Right, true, false, Hand::Right},
        {ControllerHandedness::Left, false, true, Hand::Left},
        {ControllerHandedness::Error, true, false, Hand::Right},
    };
    // Until a controller connects, both hands count as supported. Afterwards only the preferred
    // one does, as the loop checks.
    EXPECT_TRUE(inputManager->IsHandSupported(Hand::Right));
    EXPECT_TRUE(inputManager->IsHandSupported(Hand::Left));
    // The cases share one world with no disconnection between them, so each also tests a switch
    // from the hand before it: right to left, then back to right.
    for (const Case& c : cases) {
        Connect(c.handedness);
        Frames(1);
        EXPECT_EQ(Get<Controls::StatusRight>().Connected(), c.rightConnected);
        EXPECT_EQ(Get<Controls::StatusLeft>().Connected(), c.leftConnected);
        EXPECT_EQ(inputManager->PreferredHand(), c.preferred);
        EXPECT_EQ(inputManager->IsHandSupported(Hand::Right), c.preferred == Hand::Right);
        EXPECT_EQ(inputManager->IsHandSupported(Hand::Left), c.preferred == Hand::Left);
    }
}

// Handlers are attached to the controls of both hands, so an event from the idle right hand would
// show up as an extra entry in the trace.
TEST_F(ProviderTest, ALeftHandedUserHearsOnlyTheBControls) {
    Trace trace;
    auto note = [&](const char* what) { return [&trace, what](auto&&...) { trace.push_back(what); }; };
    // The two pads have different types, so they are cast to their common base to share one list.
    for (auto* pad : {&static_cast<In::Providers::TouchpadInput&>(Get<Controls::TouchpadA>()),
                      &static_cast<In::Providers::TouchpadInput&>(Get<Controls::TouchpadB>())}) {
        const bool a = pad == &Get<Controls::TouchpadA>();
        pad->TouchStarted += In::TouchDelegate::Make(this, pad, note(a ? "TouchpadA" : "TouchpadB"));
    }
    Get<Controls::TriggerA>().PressStarted += In::PressDelegate::Make(this, "ta", note("TriggerA"));
    Get<Controls::TriggerB>().PressStarted += In::PressDelegate::Make(this, "tb", note("TriggerB"));
    Get<Controls::RightHandTransform>().Updated += In::Providers::InputTransform::ChangedDelegate::Make(this, "r", note("Right"));
    Get<Controls::LeftHandTransform>().Updated += In::Providers::InputTransform::ChangedDelegate::Make(this, "l", note("Left"));
    // The button reports through this flag, so the expected trace holds only the trigger, touchpad
    // and pose entries.
    bool pressed = false;
    Get<Controls::ButtonThree>().Pressed += In::Providers::ButtonInput::PressedChangedDelegate::Make(this, "b", [&](bool p) { pressed = p; });
    Connect(ControllerHandedness::Left);
    Touch(0.2f, 0.2f);
    controller().clickButtonState = true;
    controller().appButtonState = true;
    Frames(1);
    EXPECT_EQ(trace, (Trace{"TriggerB", "TouchpadB", "Left"}));
    EXPECT_TRUE(pressed);
    EXPECT_FALSE(inputManager->IsHandSupported(Hand::Right));
}

TEST_F(ProviderTest, ConnectionChangesRaiseChangedThenConnectedOrDisconnected) {
    Trace trace;
    auto& status = Get<Controls::StatusRight>();
    // Comparing the sender's address checks that the event names the status that changed; another
    // sender would be written as "?".
    status.OnConnectionChanged += In::ConnectionChangedDelegate::Make(this, "c", [&](In::InputType& sender, In::ConnectionChangedArgs& args) {
        trace.push_back(std::string(&sender == &status ? "StatusRight" : "?") + (args.Connected ? " changed(true)" : " changed(false)"));
    });
    status.OnConnected += Engine::Delegate<>::Make(this, "on", [&] { trace.push_back("connected"); });
    status.OnDisconnected += Engine::Delegate<>::Make(this, "off", [&] { trace.push_back("disconnected"); });
    Connect();
    // Three connected frames give one pair of events, since only a change is reported.
    Frames(3);
    // A controller that is still connecting counts as not connected, so this raises the
    // disconnection.
    controller().connectionState = Engine::ControllerConnectionState::Connecting;
    Frames(2);
    // The left hand connects now, and the right status stays disconnected, so the trace gets
    // nothing more.
    Connect(ControllerHandedness::Left);
    Frames(1);
    EXPECT_EQ(trace, (Trace{"StatusRight changed(true)", "connected", "StatusRight changed(false)", "disconnected"}));
}

using PressedChanged = In::Providers::ButtonInput::PressedChangedDelegate;

// Writes each press and release under its own name. Delegates are bound to the listener's address,
// so it must stay in place while it is attached.
struct ButtonListener {
    std::vector<std::string> seen;
    std::string name;
    void OnPressed(bool pressed) { seen.push_back(name + (pressed ? " down" : " up")); }
};

TEST_F(ProviderTest, TheButtonIsPolledOnlyWhileAHandlerIsAttached) {
    auto& button = Get<Controls::MenuButtonA>();
    ButtonListener listener{{}, "A"};
    // Kept in a variable so that the same delegate can be added twice and later removed.
    const auto handler = PressedChanged::Bind<&ButtonListener::OnPressed>(&listener);
    EXPECT_EQ(button.OnUpdateAction.Count(), 1u);  // the do-nothing action only

    button.Pressed += handler;
    button.Pressed += handler;  // moved to the end, still once
    EXPECT_EQ(button.Pressed.Count(), 1u);
    // The do-nothing action plus one poll: adding the same handler again does not add a second
    // poll.
    EXPECT_EQ(button.OnUpdateAction.Count(), 2u);
    controller().appButtonState = true;
    // The button is held for two frames but gives one "A down", because the handler hears changes
    // and not the state of each frame.
    Frames(2);
    controller().appButtonState = false;
    Frames(1);
    EXPECT_EQ(listener.seen, (std::vector<std::string>{"A down", "A up"}));

    // A handler never added changes nothing.
    ButtonListener stranger{{}, "B"};
    // The same method on another object is a different handler, so nothing is removed and the poll
    // stays.
    button.Pressed -= PressedChanged::Bind<&ButtonListener::OnPressed>(&stranger);
    EXPECT_EQ(button.OnUpdateAction.Count(), 2u);

    // Removing the one handler stops the poll; the last polled state stays.
    controller().appButtonState = true;
    Frames(1);
    button.Pressed -= handler;
    EXPECT_EQ(button.OnUpdateAction.Count(), 1u);
    controller().appButtonState = false;
    Frames(2);
    // The two queries now disagree: this one still returns what the last poll saw, while the next
    // one is false because the button is up. Code that reads the polled state with no handler
    // attached gets an old value.
    EXPECT_TRUE(button.InputPressed());
    EXPECT_FALSE(button.IsPressed());
    EXPECT_EQ(listener.seen, (std::vector<std::string>{"A down", "A up", "A down"}));
}

TEST_F(ProviderTest, EveryButtonControlReadsTheAppButton) {
    // Sized once, before any binding. Growing the vector later would move the listeners and leave
    // the delegates pointing at their old addresses.
    std::vector<ButtonListener> listeners(6);
    In::Providers::ButtonInput* buttons[] = {&Get<Controls::MenuButtonA>(), &Get<Controls::MenuButtonB>(), &Get<Controls::ButtonOne>(),
                                             &Get<Controls::ButtonTwo>(),   &Get<Controls::ButtonThree>(), &Get<Controls::ButtonFour>()};
    for (int i = 0; i < 6; ++i) {
        listeners[i].name = std::to_string(i);
        buttons[i]->Pressed += PressedChanged::Bind<&ButtonListener::OnPressed>(&listeners[i]);
    }
    // At 64 frames a second the wait is 4 frames and the press 8, so both changes fall well within
    // the 20 frames that are run.
    Play("hold 0.0625\napp 0.125\n");
    Frames(20);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(listeners[i].seen, (std::vector<std::string>{listeners[i].name + " down", listeners[i].name + " up"}));
}

TEST_F(ProviderTest, AppButtonAndBackKeyReachAListenerHookedAsTheUiManagerHooksThem) {
    // Hooked like the UI manager: the app button's Pressed at OnStart, the back key polled through
    // the engine on every OnUpdate (before the provider's own update in the frame).
    Trace trace;
    struct UiListener {
        Trace* trace;
        Engine::World* world;
        void BackButtonInputPressed(bool pressed) {
            trace->push_back(fmt::format("frame {0}: app {1}", world->GetTime().frameCount, pressed ? "pressed" : "released"));
        }
        void BackKeyPoll() {
            if (Engine::Input::GetKeyDown(Engine::KeyCode::Escape))
                trace->push_back(fmt::format("frame {0}: back key", world->GetTime().frameCount));
        }
    } listener{&trace, &world};
    Get<Controls::MenuButtonA>().Pressed += PressedChanged::Bind<&UiListener::BackButtonInputPressed>(&listener);
    // This runs on the application's update and asks the engine directly, so it does not depend on
    // the control's own event, which is counted separately.
    app->OnUpdate += Engine::Delegate<>::Bind<&UiListener::BackKeyPoll>(&listener);
    int backKeyEvents = 0;
    // Both routes must see each keystroke: one reading the key must not hide it from the other.
    Get<In::KeyCodeInputs::BackKeyInput>().Pressed += Engine::Delegate<>::Make(this, "k", [&] { ++backKeyEvents; });
    // 0.0625 s is 4 frames, so the app button goes down in frame 5 and up in frame 9. The two
    // keystrokes are also 4 frames apart, in 10 and 14. The second uses a lower-case name to show
    // that the script accepts either spelling.
    Play("connect\nhold 0.0625\napp 0.0625\nkey Escape\nhold 0.0625\nkey escape\n");
    Frames(20);
    EXPECT_EQ(trace, (Trace{"frame 5: app pressed", "frame 9: app released", "frame 10: back key", "frame 14: back key"}));
    EXPECT_EQ(backKeyEvents, 2);
}

// This control is built by hand and is not among those the provider updates, so the test calls its
// update itself. Two polls must give two messages: the first does not silence the second.
TEST_F(ProviderTest, AKeyControlWithoutAKeyLogsOnEachPoll) {
    In::KeyCodeInputs::BaseKeyCodeInput none(provider(), Engine::KeyCode::None);
    none.Pressed += Engine::Delegate<>::Make(this, "n", [] {});
    none.OnUpdate();
    none.OnUpdate();
    EXPECT_EQ(Engine::Log::Count("Key can't be set to none."), 2u);
}

TEST_F(ProviderTest, MobileMovementRebuildsTheArmModelOnlyOnAChange) {
    In::Providers::ArmModel* first = provider().GetArmModel();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->MobileMovement(), In::Providers::MobileMovementType::Default);
    inputManager->SetMobileMovement(In::Providers::MobileMovementType::Default);
    // The same pointer shows that setting the current mode again keeps the existing model, along
    // with any state it holds.
    EXPECT_EQ(provider().GetArmModel(), first);
    // A real change replaces the model, so the first pointer is not used again after this. Code
    // that keeps the provider's arm model across a change of mode has to fetch it anew.
    inputManager->SetMobileMovement(In::Providers::MobileMovementType::Swing);
    EXPECT_NE(dynamic_cast<In::Providers::ArmModelSwing*>(provider().GetArmModel()), nullptr);
    In::Providers::ArmModel* swing = provider().GetArmModel();
    // 7 is not one of the modes. The call must throw before it changes anything, so the swing
    // model and the stored mode are both checked afterwards.
    EXPECT_THROW(inputManager->SetMobileMovement(static_cast<In::Providers::MobileMovementType>(7)), std::out_of_range);
    EXPECT_EQ(provider().GetArmModel(), swing);
    EXPECT_EQ(inputManager->MobileMovement(), In::Providers::MobileMovementType::Swing);
}

TEST_F(ProviderTest, ApplicationPauseAndResumeReachTheSdk) {
    Frames(1);
    world.SetApplicationPause(true);
    EXPECT_TRUE(input().Controller().IsPaused());
    world.SetApplicationPause(false);
    EXPECT_FALSE(input().Controller().IsPaused());
    // The state checks above would also pass if a call were forwarded twice; the counts show that
    // each change reaches the controller once.
    EXPECT_EQ(input().Controller().PauseCount(), 1);
    EXPECT_EQ(input().Controller().ResumeCount(), 1);
}

TEST_F(ProviderTest, AfterTeardownNoControlIsFoundOrUpdated) {
    auto& pad = Get<Controls::TouchpadA>();
    int touches = 0;
    pad.TouchStarted += In::TouchDelegate::Make(this, "t", [&](In::InputType&, In::TouchArgs&) { ++touches; });
    // Raises the teardown event by hand while the world keeps running, so that later frames can
    // show that nothing is updated any more.
    app->DoOnDestroy.Raise();
    EXPECT_EQ(provider().InputCount(), 0u);
    EXPECT_EQ(provider().GetArmModel(), nullptr);
    // An emptied catalogue throws, unlike a manager that has not started, which returns null.
    EXPECT_THROW(inputManager->GetInput<Controls::TouchpadA>(), std::out_of_range);
    EXPECT_THROW(inputManager->GetInput<Controls::StatusRight>(), std::out_of_range);
    // The connection and touch are repeated because together they would start a touch on a live
    // touchpad. Without them, zero touches would prove nothing.
    Connect();
    Touch(0.5f, 0.5f);
    Frames(3);
    EXPECT_EQ(touches, 0);
}

}  // namespace
}  // namespace InputTest
