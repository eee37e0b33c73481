// A console button under a real gaze reticle: the reticle takes the button's own dwell time, the
// button fills while the reticle rests on it and clicks once at the end of the dwell; greyed out or
// blinking, it takes nothing.
#include <gtest/gtest.h>

#include "hub/ui/UIOrviconButton.h"
#include "tests/framework/input/support/ReticleFixture.h"

namespace ReticleTest {
namespace {

using Varnhold::UI::UIOrviconButton;

class OrviconDwell : public ReticleFixture {
protected:
    // Laid out as the hub lays out its buttons: the background is the button's own image, the one
    // the reticle hits; the border is a part below it.
    UIOrviconButton& AddOrviconButton(float dwell) {
        GameObject& object = canvas->CreateChild("Launch");
        object.SetActive(false);
        auto& background = object.AddComponent<Engine::Image>();
        background.rectSize = {0.4f, 0.4f};
        auto& button = object.AddComponent<UIOrviconButton>();
        button.showButtonOnSceneStart = true;
        button.customDwellTime = dwell;
        button.background.Reset(&background);
        auto& border = object.CreateChild("Border").AddComponent<Engine::Image>();
        border.raycastTarget = false;
        button.border.Reset(&border);
        button.onClickAction.AddListener([this] { clicks.push_back(Frame()); });
        object.SetActive(true);
        return button;
    }
    std::vector<std::uint64_t> clicks;
};

TEST_F(OrviconDwell, TheGazeDwellsForTheButtonsOwnTimeAndClicksOnce) {
    UIOrviconButton& button = AddOrviconButton(0.5f);
    MakeGaze();
    Frames(1);
    const std::uint64_t entered = Frame();
    Frames(40);
    ASSERT_EQ(clicks.size(), 1u);
    // 0.5 s of 1/64 s frames after the reticle first rested on it.
    EXPECT_NEAR(static_cast<double>(clicks[0] - entered), 32.0, 1.0);
    EXPECT_GT(button.background->FillAmount(), 0.0f);
}

TEST_F(OrviconDwell, AGreyedOutOrBlinkingButtonIsNeitherFilledNorClicked) {
    UIOrviconButton& button = AddOrviconButton(0.25f);
    button.setInactive = true;
    button.UpdateActive();
    MakeGaze();
    Frames(40);
    EXPECT_TRUE(clicks.empty());
    EXPECT_FLOAT_EQ(button.dwellTimer, 0.0f);

    button.ToggleActive();
    button.StartFlash(2.0f, 4.0f, true);
    Frames(40);
    EXPECT_TRUE(clicks.empty());
    // The 2 s blink ends, the button is hit again and its quarter-second dwell clicks it.
    Frames(110);
    EXPECT_EQ(clicks.size(), 1u);
}

}  // namespace
}  // namespace ReticleTest
