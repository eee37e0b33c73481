/*
 * Checks how nested canvas groups combine into one effective alpha and raycast flag, and how
 * alpha, fill amount and an animated colour value treat unusual input. Results are read straight
 * after each change with no frame stepped in between, so the setters and the effective values must
 * work at once.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "tests/engine/support/EngineFixture.h"

using namespace EngineTest;

namespace {

using CanvasGroupTest = WorldTest;

TEST_F(CanvasGroupTest, NestedGroupsMultiplyAlphaAndAllMustBlockRaycastsUpToOneIgnoringParents) {
    Engine::GameObject& outer = world.CreateGameObject("Outer");
    auto& outerGroup = outer.AddComponent<Engine::CanvasGroup>();
    Engine::GameObject& middle = outer.CreateChild("Middle");
    auto& middleGroup = middle.AddComponent<Engine::CanvasGroup>();
    Engine::GameObject& inner = middle.CreateChild("Inner");
    auto& innerGroup = inner.AddComponent<Engine::CanvasGroup>();

    outerGroup.SetAlpha(0.5f);
    middleGroup.SetAlpha(0.5f);
    EXPECT_FLOAT_EQ(innerGroup.EffectiveAlpha(), 0.25f);
    outerGroup.blocksRaycasts = false;
    EXPECT_FALSE(innerGroup.EffectiveBlocksRaycasts());
    // Cuts off the outer group from here down: its 0.5 and its cleared flag no longer count, which
    // leaves 0.5 * 1.
    middleGroup.ignoreParentGroups = true;
    EXPECT_FLOAT_EQ(innerGroup.EffectiveAlpha(), 0.5f);
    EXPECT_TRUE(innerGroup.EffectiveBlocksRaycasts());
    // The alpha is 0.5 again, but now it is the outer group's. Only the raycast flag tells this
    // case from the one before.
    middleGroup.SetEnabled(false);  // a disabled group takes no part, its ignore flag neither
    EXPECT_FLOAT_EQ(innerGroup.EffectiveAlpha(), 0.5f);
    EXPECT_FALSE(innerGroup.EffectiveBlocksRaycasts());
}

TEST_F(CanvasGroupTest, AlphaAndFillStayInRangeAndIgnoreNonFiniteValues) {
    Engine::GameObject& object = world.CreateGameObject("Panel");
    auto& group = object.AddComponent<Engine::CanvasGroup>();
    auto& image = object.AddComponent<Engine::Image>();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    group.SetAlpha(1.5f);
    EXPECT_FLOAT_EQ(group.alpha, 1.0f);
    group.SetAlpha(-0.5f);
    EXPECT_FLOAT_EQ(group.alpha, 0.0f);
    // NaN leaves the last value standing: the 0 from the clamp above, and 1 for the fill amount
    // below.
    group.SetAlpha(nan);
    EXPECT_FLOAT_EQ(group.alpha, 0.0f);
    image.SetFillAmount(2.0f);
    EXPECT_FLOAT_EQ(image.FillAmount(), 1.0f);
    image.SetFillAmount(nan);
    EXPECT_FLOAT_EQ(image.FillAmount(), 1.0f);
    EXPECT_TRUE(image.SetAnimatedFloat("color.a", 0.25f));
    EXPECT_FLOAT_EQ(image.color.a, 0.25f);
    EXPECT_FALSE(image.SetAnimatedFloat("alpha", 0.25f));
}

}  // namespace
