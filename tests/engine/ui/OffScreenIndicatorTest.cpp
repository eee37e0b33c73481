// The off-screen indicator package's list of tracked objects.
#include <gtest/gtest.h>

#include "engine/ui/OffScreenIndicator.h"
#include "engine/ui/VRIndicatorManager.h"
#include "tests/engine/support/EngineFixture.h"

using namespace EngineTest;

namespace {

TEST_F(WorldTest, AnIndicatorIsAddedOncePerObjectAndGoesWithItsRemovalOrItsObject) {
    Engine::GameObject& player = world.CreateGameObject("Player");
    Engine::GameObject& ahead = player.CreateChild("IndicatorParent");
    auto& manager = player.AddComponent<Engine::VRIndicatorManager>();
    // The manager and this parent both belong to the player's own hierarchy, which lets the copy
    // below show whether such references move to the copy.
    manager.indicatorsParentObj.Reset(&ahead);
    manager.radius = 0.4f;
    auto& indicator = player.AddComponent<Engine::OffScreenIndicator>();
    indicator.indicatorManager.Reset(&manager);
    Engine::GameObject& shotA = world.CreateGameObject("ShotA");
    Engine::GameObject& shotB = world.CreateGameObject("ShotB");

    indicator.AddIndicator(shotA.GetTransform(), 0);
    // The object is already tracked, so this changes neither the count nor the kind, which stays
    // 0.
    indicator.AddIndicator(shotA.GetTransform(), 1);
    indicator.AddIndicator(shotB.GetTransform(), 0);
    EXPECT_EQ(manager.IndicatorCount(), 2u);
    EXPECT_EQ(manager.IndicatorKind(shotA.GetTransform()), 0) << "the second add kept the first indicator";
    // A copy of the player has its own manager and parent, and tracks nothing yet.
    Engine::GameObject* twin = world.Instantiate(player);
    ASSERT_NE(twin, nullptr);
    auto* twinManager = twin->GetComponent<Engine::VRIndicatorManager>();
    EXPECT_EQ(twin->GetComponent<Engine::OffScreenIndicator>()->indicatorManager.Get(), twinManager);
    // The player's one child is the indicator parent, so the twin's first child must be its copy.
    // Plain settings such as the radius are copied too, but not the tracked objects.
    EXPECT_EQ(twinManager->indicatorsParentObj.Get(), twin->Children().front());
    EXPECT_FLOAT_EQ(twinManager->radius, 0.4f);
    EXPECT_EQ(twinManager->IndicatorCount(), 0u);
    indicator.RemoveIndicator(shotA.GetTransform());
    // Removing an object that is no longer tracked does nothing.
    indicator.RemoveIndicator(shotA.GetTransform());
    EXPECT_FALSE(manager.HasIndicator(shotA.GetTransform()));
    world.Destroy(shotB);
    // Destruction takes effect within the step. ShotA went by the call and ShotB with its object,
    // so none is left.
    world.Step();
    EXPECT_EQ(manager.IndicatorCount(), 0u) << "a destroyed object's indicator reads as gone";

    Engine::IndicatorManager* asBase = indicator.indicatorManager.Get();
    EXPECT_NE(dynamic_cast<Engine::VRIndicatorManager*>(asBase), nullptr);
    // Empties only the reference. The manager itself lives on, so its count can still show that
    // the add had no effect.
    indicator.indicatorManager.Reset();
    indicator.AddIndicator(shotA.GetTransform(), 0);
    EXPECT_EQ(manager.IndicatorCount(), 0u) << "without a manager nothing is tracked";
}

}  // namespace
