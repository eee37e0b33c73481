// Console buttons: the fill and highlight on their own timings, the fall-back, greying out, and the
// blinks of a button set, driven by the pointer events a reticle sends. The last rows dwell on a
// button with a real gaze reticle.
#include <gtest/gtest.h>

#include <vector>

#include "engine/timecontrol/GlobalClock.h"
#include "engine/timecontrol/Timeline.h"
#include "engine/ui/PointerEventData.h"
#include "hub/UIManageButtonSet.h"
#include "tests/hub/support/HubWidgets.h"

namespace HubTest {
namespace {

using Varnhold::UI::UIOrviconButton;
using Engine::Vector3;

void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

void ExpectColor(const Engine::Color& actual, const Engine::Color& expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5f);
    EXPECT_NEAR(actual.g, expected.g, 1e-5f);
    EXPECT_NEAR(actual.b, expected.b, 1e-5f);
    EXPECT_NEAR(actual.a, expected.a, 1e-5f);
}

class ConsoleButton : public HubWidgets {
protected:
    ConsoleButton() {
        button = &MakeButton("Launch", Vector3(1.0f, 0.0f, 3.0f), [](UIOrviconButton& b) {
            b.showButtonOnSceneStart = true;
            b.customDwellTime = 2.0f;
            b.highlightSpeedMult = 2.0f;
            b.highlightOffset = Vector3(0.0f, 0.1f, -0.2f);
            b.highlightScaleMult = Vector3(1.2f, 1.5f, 1.0f);
            b.highlightContentScaleMult = 1.5f;
            b.highlightColor = Engine::Color{1.0f, 0.5f, 0.0f, 1.0f};
        });
        button->onPointerEnterAction.AddListener([this] { events.push_back("enter"); });
        button->onPointerExitAction.AddListener([this] { events.push_back("exit"); });
        button->onClickAction.AddListener([this] { events.push_back("click"); });
        Frames(1);
    }
    void Enter() { button->OnPointerEnter(data); }
    void Exit() { button->OnPointerExit(data); }
    void Click() { button->OnPointerClick(data); }

    Engine::PointerEventData data{nullptr};
    UIOrviconButton* button = nullptr;
    std::vector<std::string> events;
};

// A 2 s dwell with the highlight twice as fast: position, scale, rotation and border colour are
// complete half-way through the fill, the fill itself at the end. Each fill step adds 1/128.
TEST_F(ConsoleButton, TheHighlightCompletesInHalfTheDwellAndTheFillAtItsEnd) {
    const Vector3 start = button->GetTransform().Position();
    Enter();
    Frames(62);
    EXPECT_LT(button->highlightLerp, 1.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(button->dwellTimer, 0.5f);
    EXPECT_FLOAT_EQ(button->highlightLerp, 1.0f);
    ExpectNear(button->GetTransform().Position(), start + button->highlightOffset);
    ExpectNear(button->GetTransform().LocalScale(), Vector3(1.2f, 1.5f, 1.0f));
    // Turned so its face looks at the point half-way along the gaze.
    const Vector3 b = button->GetTransform().Position();
    const Vector3 halfway(0.0f, 0.0f, 0.5f * Engine::Vector::Magnitude(b));
    EXPECT_NEAR(Engine::Quat::Angle(button->GetTransform().Rotation(), Engine::Quat::LookRotation(b - halfway)), 0.0f, 0.05f);
    ExpectColor(button->border->color, button->highlightColor);
    // Fill and content follow smoothstep squared: at half the dwell a quarter.
    EXPECT_FLOAT_EQ(button->background->FillAmount(), 0.25f);
    ExpectNear(button->content->GetTransform().LocalScale(), Vector3(1.125f));

    Frames(64);
    EXPECT_FLOAT_EQ(button->dwellTimer, 1.0f);
    EXPECT_FLOAT_EQ(button->background->FillAmount(), 1.0f);
    ExpectNear(button->content->GetTransform().LocalScale(), Vector3(1.5f));
    Frames(1);
    EXPECT_FALSE(button->currentDwellProcess.IsRunning());
    EXPECT_EQ(events, (std::vector<std::string>{"enter"}));
}

// Two reticles may enter the button one after the other without an exit between: it still fills
// once, at its own pace.
TEST_F(ConsoleButton, ASecondEnterWithoutAnExitFillsNoFaster) {
    Enter();
    Frames(31);
    Enter();
    Frames(32);
    // One step a frame, and one more as the second fill takes the first one's place.
    EXPECT_FLOAT_EQ(button->dwellTimer, 65.0f / 128.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"enter", "enter"}));
}

TEST_F(ConsoleButton, LeavingPartWayFallsBackOverTheShareFilled) {
    const Vector3 start = button->GetTransform().LocalPosition();
    Enter();
    Frames(95);
    ASSERT_FLOAT_EQ(button->dwellTimer, 0.75f);
    Exit();
    // Three quarters of a 2 s dwell fall back in 1.5 s: 96 steps, the first at once.
    Frames(94);
    EXPECT_FLOAT_EQ(button->dwellTimer, 1.0f / 128.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(button->dwellTimer, 0.0f);
    EXPECT_FLOAT_EQ(button->highlightLerp, 0.0f);
    EXPECT_FLOAT_EQ(button->background->FillAmount(), 0.0f);
    ExpectNear(button->GetTransform().LocalPosition(), start);
    Frames(2);
    EXPECT_FALSE(button->currentDecayProcess.IsRunning());
    EXPECT_EQ(events, (std::vector<std::string>{"enter", "exit"}));
}

TEST_F(ConsoleButton, AGreyedOutButtonLeavesTheRaysAndTurnsRedUntilMadeActiveAgain) {
    const Engine::Color border = button->originalColor;
    button->ToggleActive();
    Frames(1);
    EXPECT_FALSE(button->background->raycastTarget);
    ExpectColor(button->border->color, Engine::Color{1.0f, 0.0f, 0.0f, 0.1f});
    ExpectColor(button->content->color, Engine::Color{1.0f, 0.0f, 0.0f, 0.15f});

    button->ToggleActive();
    Frames(1);
    EXPECT_TRUE(button->background->raycastTarget);
    ExpectColor(button->originalColor, border);
    ExpectColor(button->pulseColor, Engine::Color{1, 1, 1, 1});
    ExpectColor(button->content->color, Engine::Color{0.9f, 0.8f, 0.7f, 1.0f});
}

TEST_F(ConsoleButton, ABlinkIgnoresPointerInputAndAnotherRequestOnlyChangesHowItEnds) {
    button->StartFlash(1.0f, 4.0f, false);
    Enter();
    Click();
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(button->currentDwellProcess.IsRunning());
    Frames(31);
    button->StartFlash(5.0f, 4.0f, true);
    // Still the first blink: it ends after its own second, shown as the last request asked.
    Frames(32);
    EXPECT_TRUE(button->IsFlashing());
    Frames(1);
    EXPECT_FALSE(button->IsFlashing());
    EXPECT_TRUE(button->background->GetGameObject().ActiveSelf());
    EXPECT_TRUE(button->background->raycastTarget);
    Enter();
    EXPECT_EQ(events, (std::vector<std::string>{"enter"}));
}

// A button with a timeline of its own runs its fill, fall-back and blink on that timeline's clock:
// slowed, each takes longer; stopped, none moves on.
TEST_F(HubWidgets, AButtonWithATimelineFillsFallsBackAndBlinksOnItsClock) {
    auto& clock = world.CreateGameObject("Clocks").AddComponent<Engine::GlobalClock>();
    clock.SetKey("UI");
    auto& button = MakeButton("Launch", Vector3(1.0f, 0.0f, 3.0f), [](UIOrviconButton& b) {
        b.showButtonOnSceneStart = true;
        b.customDwellTime = 1.0f;
        auto& timeline = b.GetGameObject().AddComponent<Engine::Timeline>();
        timeline.SetMode(Engine::TimelineMode::Global);
        timeline.SetGlobalClockKey("UI");
    });
    Engine::PointerEventData data{nullptr};
    Frames(1);
    // Each routine takes its first step at once, then one a frame.
    struct Row {
        float scale;
        float filled;    // after half a second on the button: 33 steps
        float fellBack;  // then a quarter of a second off it: 17 steps back
        bool blinking;   // half a second into a blink of 0.4 s
    };
    const Row rows[] = {{1.0f, 33.0f / 64.0f, 16.0f / 64.0f, false},
                        {0.5f, 33.0f / 128.0f, 16.0f / 128.0f, true},
                        {0.0f, 0.0f, 0.0f, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.scale);
        clock.SetLocalTimeScale(row.scale);
        button.OnPointerEnter(data);
        Seconds(0.5);
        EXPECT_FLOAT_EQ(button.dwellTimer, row.filled);
        button.OnPointerExit(data);
        Seconds(0.25);
        EXPECT_FLOAT_EQ(button.dwellTimer, row.fellBack);
        button.StartFlash(0.4f, 4.0f, true);
        Seconds(0.5);
        EXPECT_EQ(button.IsFlashing(), row.blinking);
        // Back to full speed to let the blink and the fall-back end before the next row.
        clock.SetLocalTimeScale(1.0f);
        Seconds(2.0);
        ASSERT_FALSE(button.IsFlashing());
        ASSERT_FLOAT_EQ(button.dwellTimer, 0.0f);
    }
}

class ButtonSet : public HubWidgets {
protected:
    ButtonSet() {
        setObject = &world.CreateGameObject("Home Screen");
        set = &setObject->AddComponent<UIManageButtonSet>();
        const float durations[] = {0.5f, 1.0f, 1.5f};
        for (int i = 0; i < 3; ++i) {
            auto& b = MakeButton("Button " + std::to_string(i), Vector3(static_cast<float>(i), 0.0f, 3.0f),
                                 [](UIOrviconButton& made) { made.showButtonOnSceneStart = true; });
            set->buttonSet.push_back({&b, durations[i], 4.0f});
            buttons.push_back(&b);
        }
        Frames(1);
    }
    bool Shown(int i) const { return buttons[static_cast<std::size_t>(i)]->background->GetGameObject().ActiveSelf(); }

    Engine::GameObject* setObject = nullptr;
    UIManageButtonSet* set = nullptr;
    std::vector<UIOrviconButton*> buttons;
};

// Each blink counts down from its first step: a 0.5 s blink ends in the 32nd frame after it began.
TEST_F(ButtonSet, HidingBlinksEachButtonForItsOwnTimeThenHidesItsParts) {
    std::vector<int> toggles(3, 0);
    std::vector<float> last(3, 0.0f);
    set->hideButtons(0.0f);
    for (int frame = 1; frame <= 96; ++frame) {
        Frames(1);
        for (int i = 0; i < 3; ++i) {
            const float fill = buttons[static_cast<std::size_t>(i)]->background->FillAmount();
            if (fill != last[static_cast<std::size_t>(i)]) ++toggles[static_cast<std::size_t>(i)];
            last[static_cast<std::size_t>(i)] = fill;
        }
        const int hiddenAt[] = {32, 64, 96};
        for (int i = 0; i < 3; ++i)
            if (frame == hiddenAt[i] - 1 || frame == hiddenAt[i]) {
                EXPECT_EQ(Shown(i), frame < hiddenAt[i]) << "button " << i << " at frame " << frame;
            }
    }
    // A toggle every 17 steps at 4 per second: the fill blinked while each button waited.
    EXPECT_GE(toggles[0], 2);
    EXPECT_GE(toggles[2], 6);
    for (UIOrviconButton* b : buttons) {
        EXPECT_TRUE(b->GetGameObject().ActiveSelf());
        EXPECT_TRUE(b->background->raycastTarget);
    }
    EXPECT_FALSE(set->currentHideDelayProcess.IsRunning());
}

TEST_F(ButtonSet, ASecondRequestWhilePendingAndASetThatIsOffAreIgnored) {
    set->hideButtons(0.0f);
    Frames(100);
    set->showButtons(0.5f);
    const Engine::RoutineHandle pending = set->currentShowDelayProcess;
    set->showButtons(0.0f);
    EXPECT_TRUE(set->currentShowDelayProcess == pending);
    EXPECT_FALSE(Shown(0));
    Frames(32);
    EXPECT_TRUE(buttons[0]->IsFlashing());
    EXPECT_TRUE(Shown(0));

    Frames(100);
    setObject->SetActive(false);
    set->hideButtons(0.0f);
    Frames(100);
    EXPECT_TRUE(Shown(0));
}

}  // namespace
}  // namespace HubTest
