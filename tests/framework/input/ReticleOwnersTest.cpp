// The owners of reticle collections: a transition menu's reticles come and go with its buttons and
// follow its camera; a level's come and go with its pause state.
#include <gtest/gtest.h>

#include "framework/game/GameManager.h"
#include "framework/ui/TransitionMenuWithInput.h"
#include "tests/framework/input/support/ReticleFixture.h"

namespace ReticleTest {
namespace {

// Adds nothing to GameManager, so the test sees the base class's own handling of pause and
// teardown.
class BareLevelManager final : public QuorvexVR::Application::Game::GameManager {};

// Counts the pointer reticles found in the world. The tests check the module's list beside it, so
// a reticle that is gone but still registered, or the reverse, shows up.
std::size_t LivePointers(Engine::World& world) {
    std::vector<Rs::PointerReticle*> live;
    world.FindObjectsOfType<Rs::PointerReticle>(live);
    return live.size();
}

TEST_F(ReticleFixture, AMenusReticlesComeAndGoWithItsButtonsAndItself) {
    Connect();
    Frames(1);
    GameObject& menuObject = world.CreateGameObject("Menu");
    menuObject.SetActive(false);
    auto& menu = menuObject.AddComponent<QuorvexVR::Application::UI::TransitionMenuWithInput>();
    // Both hands get the same template, yet a single pointer is expected below, the right hand's.
    menu.rightPointerReticle.Reset(pointerTemplate);
    menu.leftPointerReticle.Reset(pointerTemplate);
    menu.reticleTemplate.Reset(gazeTemplate);
    // A camera of the menu's own, so the later check can tell it from the fixture's.
    GameObject& menuEye = rig->CreateChild("Menu Camera");
    menu.reticleCamera.Reset(&menuEye.AddComponent<Engine::Camera>());
    menuObject.SetActive(true);

    // Forbidden before the first frame, so activating the menu must not be enough to bring up
    // reticles.
    menu.SetButtonsAllowed(false);
    Frames(1);
    EXPECT_FALSE(menu.ReticlesInitialized());
    EXPECT_EQ(LivePointers(world), 0u);

    menu.SetButtonsAllowed(true);
    Frames(1);
    // Asserted, because the next line dereferences the right hand's reticle.
    ASSERT_EQ(LivePointers(world), 1u);
    EXPECT_EQ(menu.Reticles.Get(Rs::Hand::Right)->TargetCamera(), menu.reticleCamera.Get());
    EXPECT_EQ(module->Reticles().size(), 1u);

    menu.SetButtonsAllowed(false);
    Frames(1);
    EXPECT_EQ(LivePointers(world), 0u);
    EXPECT_TRUE(module->Reticles().empty());

    menu.SetButtonsAllowed(true);
    Frames(1);
    EXPECT_EQ(LivePointers(world), 1u);
    // The buttons are still allowed and one pointer is live, so here the menu's own end has to
    // remove the reticles.
    menuObject.SetActive(false);
    world.Destroy(menuObject);
    Frames(2);
    EXPECT_EQ(LivePointers(world), 0u);
    EXPECT_TRUE(module->Reticles().empty());
}

TEST_F(ReticleFixture, ALevelsReticlesGoWhileItIsPausedAndComeBackAfter) {
    Connect();
    Frames(1);
    GameObject& level = world.CreateGameObject("Level");
    level.SetActive(false);
    auto& manager = level.AddComponent<BareLevelManager>();
    manager.rightPointerReticle.Reset(pointerTemplate);
    manager.leftPointerReticle.Reset(pointerTemplate);
    manager.reticleTemplate.Reset(gazeTemplate);
    level.SetActive(true);

    struct Step {
        const char* name;
        std::function<void()> act;
        std::size_t pointers;
    };
    // The order matters: each step starts from the state the one before left, so the expected
    // count runs 1, 0, 1, 0 and teardown is tried with reticles present.
    const Step steps[] = {
        {"the game reticles on", [&] { manager.SetGameReticlesActive(true); }, 1},
        {"paused", [&] { manager.SetIsPaused(true); }, 0},
        {"resumed", [&] { manager.SetIsPaused(false); }, 1},
        {"torn down", [&] { manager.OnTeardown(); }, 0},
    };
    for (const Step& step : steps) {
        step.act();
        Frames(1);
        EXPECT_EQ(LivePointers(world), step.pointers) << step.name;
        EXPECT_EQ(module->Reticles().size(), step.pointers) << step.name;
    }
    // After teardown a further request for the reticles must be refused.
    EXPECT_FALSE(manager.InitializeGameReticles());
}

}  // namespace
}  // namespace ReticleTest
