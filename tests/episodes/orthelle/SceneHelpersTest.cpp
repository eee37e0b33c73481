// The arena's scene helpers on their timelines: the run-time grid and its vertex fade, the tint fade,
// the easing mover, and the keyboard aid that drives an enemy's attack and taunt parameters.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "episodes/orthelle/FadeAlpha.h"
#include "episodes/orthelle/GridDraw.h"
#include "episodes/orthelle/KeyPressTest.h"
#include "episodes/orthelle/ObjectMover.h"
#include "episodes/orthelle/StateMachineBehaviorTest.h"
#include "tests/common/support/EffectFixture.h"

namespace {

using Orthelle::FadeAlpha;
using Orthelle::GridDraw;
using Orthelle::KeyPressTest;
using Orthelle::ObjectMover;

// Builds small objects in a test world, runs them frame by frame and checks what the helper
// components leave on the mesh, material, transform, animator or log. Each test adds its component
// and sets the fields first, activates the object next, and only then steps the world, so the
// component first runs with its final values. Objects made with Timed are measured on their own
// timeline through StepTo or TimelineOf, while the grid's scroll is compared with the engine's
// time. The tests of the animator aids use untimed objects and count whole steps instead.
class SceneHelpers : public CommonTest::EffectTest {
protected:
    // Makes a new material for each call, so what one object's component writes cannot show up on
    // another's. Call it before the object is activated, as the grid and the fade work on this
    // renderer's material.
    Engine::MeshRenderer& Rendered(Engine::GameObject& object) {
        auto& renderer = object.AddComponent<Engine::MeshRenderer>();
        renderer.SetSharedMaterial(std::make_shared<Engine::Material>("Grid"));
        return renderer;
    }
};

TEST_F(SceneHelpers, AGridOfTwoByOneCellsHasSixVerticesAndTwelveIndicesAndFadesAwayInSixTenths) {
    Engine::GameObject& object = Timed("Grid");
    auto& grid = object.AddComponent<GridDraw>();
    grid.xSize = 2;
    grid.ySize = 1;
    grid.xTile = 4.0f;
    grid.tintColor = {0.2f, 0.4f, 0.6f, 1.0f};
    grid.vertexColorFadeOut = true;
    Rendered(object);
    object.SetActive(true);
    world.Step();

    const Engine::MeshPtr mesh = object.GetComponent<Engine::MeshFilter>()->mesh;
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->Name(), "Procedural Grid");
    ASSERT_EQ(mesh->vertices.size(), 6u);
    // Vertices run along x first, three to a row here, so index 4 is column 1 of row 1.
    EXPECT_EQ(mesh->vertices[4], Engine::Vector3(1.0f, 1.0f, 0.0f));
    // The u coordinate is column / xSize * xTile: the last column gives 2 / 2 * 4 = 4, and the
    // middle one, checked next, 1 / 2 * 4 = 2.
    EXPECT_EQ(mesh->uv[5], Engine::Vector2(4.0f, 1.0f));
    EXPECT_EQ(mesh->uv[1], Engine::Vector2(2.0f, 0.0f));
    EXPECT_EQ(mesh->tangents[3], Engine::Vector4(1.0f, 0.0f, 0.0f, -1.0f));
    // Each cell adds six indices, from its lower left, upper left and lower right corners, then
    // lower right, upper left and upper right. The first cell is 0, 3, 1 and 1, 3, 4; the second
    // is the same shifted by one.
    EXPECT_EQ(mesh->triangles, (std::vector<int>{0, 3, 1, 1, 3, 4, 1, 4, 2, 2, 4, 5}));
    ASSERT_EQ(mesh->normals.size(), 6u);
    EXPECT_EQ(mesh->normals[0], Engine::Vector3(0.0f, 0.0f, -1.0f));
    // Only vertices off both the first row and the first column take the tint.
    EXPECT_EQ(mesh->colors[4], grid.tintColor);
    // Vertex 3 opens the second row, so it is in the first column and stays clear.
    EXPECT_EQ(mesh->colors[3], Engine::Color::Clear());

    // Six waits of 0.1 s, each ending on the first frame past it.
    const Engine::Handle<Engine::GameObject> held(&object);
    const Engine::Timeline& clock = TimelineOf(object);
    const double built = clock.Time();
    double gone = 0.0;
    ASSERT_TRUE(world.RunUntil(
        [&] {
            // The handle must be tested before the clock is read, because the timeline belongs to
            // the object and goes with it. This leaves in gone the time of the last frame on which
            // the object was still there.
            if (held.Get() == nullptr) return true;
            gone = clock.Time();
            return false;
        },
        100));
    EXPECT_GE(gone - built, 0.6 - 1e-6);
    // Each wait can overrun by up to a frame of 1/60 s, so six of them add at most 0.1 s, for an
    // upper bound of 0.7 s.
    EXPECT_LE(gone - built, 0.6 + 6.0 / 60.0 + 1e-6);
    EXPECT_EQ(mesh->colors, std::vector<Engine::Color>(6, Engine::Color::Clear()));
    // One upload for each of the six vertices faded, on top of two from before the fade.
    EXPECT_EQ(mesh->Uploads(), 2 + 6);
}

TEST_F(SceneHelpers, TheGridScrollsItsTextureWithTheEnginesTime) {
    Engine::GameObject& object = Timed("Grid");
    auto& grid = object.AddComponent<GridDraw>();
    grid.xSize = grid.ySize = 1;
    grid.uScrollSpeed = 0.5f;
    grid.vScrollSpeed = 2.0f;
    Engine::MeshRenderer& renderer = Rendered(object);
    object.SetActive(true);
    world.RunFrames(60);
    // Read with no frame run since the last scroll, so the offsets can be compared exactly: near
    // one second they are about 0.5 and 2.
    const float time = Engine::Time::Now();
    const Engine::Vector2 offset = renderer.GetMaterial()->GetTextureOffset("_MainTex");
    EXPECT_FLOAT_EQ(offset.x, time * 0.5f);
    EXPECT_FLOAT_EQ(offset.y, time * 2.0f);
    // Guards against the two comparisons above passing merely because time and offset are both
    // zero.
    EXPECT_GT(time, 0.9f);
}

TEST_F(SceneHelpers, TheTintFadesInOverTheInverseOfItsSpeedAndTheFadeInWinsOverTheFadeOut) {
    // At speed 0.5 a full fade takes 1 / 0.5 = 2 seconds. Both directions pass through 0.5 at one
    // second, so only the reading at two seconds tells them apart, and it is what shows which flag
    // wins when both are set.
    const struct {
        bool fadeIn, fadeOut;
        float alphaAtOne, alphaAtTwo;
    } cases[] = {{true, false, 0.5f, 1.0f}, {false, true, 0.5f, 0.0f}, {true, true, 0.5f, 1.0f}};
    for (const auto& c : cases) {
        Engine::GameObject& object = Timed("Fading");
        auto& fade = object.AddComponent<FadeAlpha>();
        fade.fadeSpeed = 0.5f;
        fade.tintColor = {1.0f, 1.0f, 1.0f, 1.0f};
        fade.fadeIn = c.fadeIn;
        fade.fadeOut = c.fadeOut;
        Engine::MeshRenderer& renderer = Rendered(object);
        object.SetActive(true);
        StepTo(object, 1.0);
        // A frame moves alpha by about 0.5 / 60 = 0.008, so the halfway reading allows for a frame
        // or two; the end value is held at its limit and is checked tightly.
        EXPECT_NEAR(renderer.GetMaterial()->GetColor("_TintColor").a, c.alphaAtOne, 0.02f);
        StepTo(object, 2.0);
        EXPECT_NEAR(renderer.GetMaterial()->GetColor("_TintColor").a, c.alphaAtTwo, 1e-5f);
        world.Destroy(object);
    }
}

TEST_F(SceneHelpers, TheTintFadeWithoutATimelineSaysSoAndDoesNothing) {
    Engine::GameObject& object = Untimed("Fading");
    object.AddComponent<FadeAlpha>();
    Engine::MeshRenderer& renderer = Rendered(object);
    object.SetActive(true);
    world.RunFrames(30);
    // A count of one after thirty frames also shows that the message is not repeated every frame.
    EXPECT_EQ(Engine::Log::Count("Missing timeline"), 1u);
    EXPECT_FALSE(renderer.SharedMaterial()->HasProperty("_TintColor"));
}

TEST_F(SceneHelpers, TheMoverCoversAboutSixtyThreePercentOfTheWayInASecond) {
    Engine::GameObject& object = Timed("Mover");
    object.GetTransform().SetLocalPosition({1.0f, 2.0f, 3.0f});
    auto& mover = object.AddComponent<ObjectMover>();
    object.SetActive(true);
    StepTo(object, 1.0);
    // With its fields left at their defaults, the mover aims ten units beyond its starting local
    // position on each axis.
    EXPECT_EQ(mover.TargetPosition(), Engine::Vector3(11.0f, 12.0f, 13.0f));
    const float covered = (object.GetTransform().LocalPosition().x - 1.0f) / 10.0f;
    // Easing by the frame's delta sixty times leaves (59/60)^60, about 0.365, of the way to go,
    // close to 1/e, so x is near 7.35 by now.
    EXPECT_NEAR(covered, 0.63f, 0.01f);
    // Paused, it stays put.
    Pause();
    const Engine::Vector3 at = object.GetTransform().LocalPosition();
    world.RunFrames(30);
    EXPECT_EQ(object.GetTransform().LocalPosition(), at);
}

TEST_F(SceneHelpers, TheDigitKeysSetTheAttackStateAndTSetsTheTaunt) {
    auto controller = std::make_shared<Engine::AnimatorController>();
    controller->AddInt("attackState");
    controller->AddInt("tauntState");
    controller->AddState("Idle");
    Engine::GameObject& enemy = Untimed("Enemy");
    auto& animator = enemy.AddComponent<Engine::Animator>(controller);
    enemy.AddComponent<KeyPressTest>();
    enemy.SetActive(true);
    world.Step();
    Engine::InputFrame& frame = world.GetSubsystem<Engine::InputSystem>().Frame();
    // The expected values carry over from row to row: a digit leaves the taunt alone, T leaves the
    // attack at 1, and Escape changes neither.
    const struct {
        Engine::KeyCode key;
        int attack, taunt;
    } presses[] = {{Engine::KeyCode::Alpha3, 3, 0}, {Engine::KeyCode::Alpha1, 1, 0}, {Engine::KeyCode::T, 1, 1},
                   {Engine::KeyCode::Alpha4, 4, 1}, {Engine::KeyCode::Escape, 4, 1}};
    for (const auto& p : presses) {
        // The key has to be in the frame before the step, since the component reads it while the
        // world runs.
        frame.AddKeyDown(p.key);
        world.Step();
        EXPECT_EQ(animator.GetInteger("attackState"), p.attack);
        EXPECT_EQ(animator.GetInteger("tauntState"), p.taunt);
    }
}

TEST_F(SceneHelpers, TheStateAidLogsEachEntryAndExitOfItsState) {
    auto controller = std::make_shared<Engine::AnimatorController>();
    controller->AddState("Idle");
    controller->AddState("Taunt");
    controller->SetDefaultState("Idle");
    controller->AddBehaviour("Taunt", std::make_shared<Orthelle::StateMachineBehaviorTest>());
    Engine::GameObject& enemy = Untimed("Enemy");
    auto& animator = enemy.AddComponent<Engine::Animator>(controller);
    enemy.SetActive(true);
    world.Step();
    // The behaviour is attached to Taunt alone, so starting in Idle logs nothing.
    EXPECT_EQ(Engine::Log::Count("State Entered."), 0u);
    animator.Play("Taunt");
    world.Step();
    EXPECT_EQ(Engine::Log::Count("State Entered."), 1u);
    EXPECT_EQ(Engine::Log::Count("State Exited."), 0u);
    // Leaving Taunt is what logs the exit; entering Idle adds no entry, so that count stays at
    // one.
    animator.Play("Idle");
    world.Step();
    EXPECT_EQ(Engine::Log::Count("State Exited."), 1u);
    EXPECT_EQ(Engine::Log::Count("State Entered."), 1u);
}

}  // namespace
