/*
 * A button and a toggle share one object under a canvas group, and both are clicked directly
 * through their pointer handlers while their own flag, the group's flag and their enabled state
 * are switched off in turn. Listeners on the two controls record what got through, and the records
 * are compared with running expectations. Both controls live through the whole table, so the click
 * count and the toggle's state carry over from case to case.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/support/EngineFixture.h"

using namespace EngineTest;

namespace {

using SelectableTest = WorldTest;

TEST_F(SelectableTest, AClickReachesTheControlOnlyWhileItAndEveryGroupAboveItAreInteractable) {
    Engine::GameObject& panel = world.CreateGameObject("Panel");
    auto& group = panel.AddComponent<Engine::CanvasGroup>();
    Engine::GameObject& object = panel.CreateChild("Controls");
    auto& button = object.AddComponent<Engine::Button>();
    auto& toggle = object.AddComponent<Engine::Toggle>();
    int clicks = 0;
    std::vector<bool> values;
    button.onClick.AddListener([&] { ++clicks; });
    Engine::Subscription listening = toggle.onValueChanged.Subscribe(
        Engine::Delegate<bool>::Make(this, "value", [&](bool value) { values.push_back(value); }));
    world.Step();

    struct Case {
        const char* name;
        bool interactable;
        bool groupInteractable;
        bool enabled;
        bool takesClick;
    };
    const Case cases[] = {
        {"interactable", true, true, true, true},
        {"not interactable", false, true, true, false},
        {"under a group that takes no input", true, false, true, false},
        {"disabled", true, true, false, false},
    };
    Engine::PointerEventData data(nullptr);
    // Running totals, not values per case: the first case takes the click, so the count stays 1,
    // the toggle on and the values {true} through the three refused cases.
    bool expectedState = false;
    int expectedClicks = 0;
    std::vector<bool> expectedValues;
    for (const Case& c : cases) {
        button.interactable = toggle.interactable = c.interactable;
        group.interactable = c.groupInteractable;
        button.SetEnabled(c.enabled);
        toggle.SetEnabled(c.enabled);
        button.OnPointerClick(data);
        toggle.OnPointerClick(data);
        if (c.takesClick) {
            ++expectedClicks;
            expectedState = !expectedState;
            expectedValues.push_back(expectedState);
        }
        EXPECT_EQ(clicks, expectedClicks) << c.name;
        EXPECT_EQ(toggle.IsOn(), expectedState) << c.name;
        EXPECT_EQ(values, expectedValues) << c.name;
    }

    // Set by code: a change is told, setting the state it has is not; an ended subscription hears nothing.
    toggle.SetIsOn(false);
    toggle.SetIsOn(false);
    EXPECT_EQ(values, (std::vector<bool>{true, false}));
    listening.Reset();
    toggle.SetIsOn(true);
    // Still two entries although the toggle did turn on: only the telling has ended.
    EXPECT_EQ(values.size(), 2u);
    EXPECT_TRUE(toggle.IsOn());
}

}  // namespace
