/*
 * Each case sets one value on a new slider and checks the value kept, its normalized position and
 * what the listener heard. Range and whole-number mode are written before the listener is added,
 * so the count covers the single SetValue call.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Slider.h"
#include "tests/engine/support/EngineFixture.h"

using namespace EngineTest;

namespace {

using SliderTest = WorldTest;

TEST_F(SliderTest, AValueStaysBetweenTheEndsAndOnlyAChangeIsAnnounced) {
    struct Case {
        const char* name;
        float minValue, maxValue;
        bool wholeNumbers;
        float set;
        float value;
        float normalized;
        int announced;
    };
    // With the ends reversed the position still runs from minValue: (0.25 - 1) / (0 - 1) = 0.75.
    // In whole numbers 2.6 becomes 3, and 3 / 10 gives 0.3.
    const Case cases[] = {
        {"inside", 0.0f, 1.0f, false, 0.25f, 0.25f, 0.25f, 1},
        {"above the maximum", 0.43f, 0.9f, false, 2.0f, 0.9f, 1.0f, 1},
        {"below the minimum", 0.43f, 0.9f, false, -1.0f, 0.43f, 0.0f, 1},
        {"ends given the other way round", 1.0f, 0.0f, false, 0.25f, 0.25f, 0.75f, 1},
        {"whole numbers", 0.0f, 10.0f, true, 2.6f, 3.0f, 0.3f, 1},
        {"no change", 0.0f, 1.0f, false, 0.0f, 0.0f, 0.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::GameObject& object = world.CreateGameObject(c.name);
        auto& slider = object.AddComponent<Engine::Slider>();
        slider.minValue = c.minValue;
        slider.maxValue = c.maxValue;
        slider.wholeNumbers = c.wholeNumbers;
        std::vector<float> announced;
        slider.onValueChanged.AddListener([&](float v) { announced.push_back(v); });
        slider.SetValue(c.set);
        EXPECT_FLOAT_EQ(slider.Value(), c.value);
        EXPECT_NEAR(slider.NormalizedValue(), c.normalized, 1e-6f);
        // Fatal on a mismatch, because front() below needs a list that is not empty.
        ASSERT_EQ(static_cast<int>(announced.size()), c.announced);
        if (c.announced) {
            EXPECT_FLOAT_EQ(announced.front(), c.value);
        }
    }
}

}  // namespace
