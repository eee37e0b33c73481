// What a level sets of the view: its scene's fog, and where the camera sees a point.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Camera.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/RenderSettings.h"
#include "tests/engine/support/EngineFixture.h"

using namespace EngineTest;
using Engine::FogMode;
using Engine::RenderSettings;
using Engine::Vector3;

namespace {

// Registers two scenes by name, an empty one and a level with linear fog, and loads the empty one
// first so that it is the active scene when the level is loaded beside it.
class SceneFog : public WorldTest {
protected:
    SceneFog() {
        world.GetRegistry().Register("ApplicationManager", [](Engine::Scene&) {});
        world.GetRegistry().Register("Thalvor", [](Engine::Scene& scene) {
            // For(scene) picks the record of the scene being built. Active() would reach another
            // scene's fog, since the level is not the active scene while it loads.
            auto& fog = scene.GetWorld().GetSubsystem<RenderSettings>().For(scene);
            fog.fog = true;
            fog.fogMode = FogMode::Linear;
            fog.fogEndDistance = 120.0f;
        });
        first = world.GetSceneManager().LoadScene("ApplicationManager");
    }
    Engine::Scene* LoadLevel() {
        auto op = world.GetSceneManager().LoadSceneAsync("Thalvor");
        // The load is asynchronous, so the world has to run until it is done before the scene is
        // looked up by name.
        world.RunUntil([&] { return op->IsDone(); }, 10);
        return world.GetSceneManager().GetSceneByName("Thalvor");
    }
    Engine::Scene* first = nullptr;
};

TEST_F(SceneFog, TheActiveScenesFogIsTheOneInForceAndLeavesWithItsScene) {
    EXPECT_FALSE(RenderSettings::Active().fog);
    Engine::Scene* level = LoadLevel();
    ASSERT_NE(level, nullptr);
    EXPECT_FALSE(RenderSettings::Active().fog) << "a scene loaded beside the active one does not take over";
    world.GetSceneManager().SetActiveScene(*level);
    EXPECT_TRUE(RenderSettings::Active().fog);
    EXPECT_EQ(RenderSettings::Active().fogMode, FogMode::Linear);
    // Active() refers to the level's own record, so a write through it is read back through For.
    RenderSettings::Active().fogColor = Engine::Color{0.0f, 0.2f, 0.3f, 1.0f};
    EXPECT_EQ(world.GetSubsystem<RenderSettings>().For(*level).fogColor, (Engine::Color{0.0f, 0.2f, 0.3f, 1.0f}));

    auto unload = world.GetSceneManager().UnloadSceneAsync(*level);
    world.RunUntil([&] { return unload->IsDone(); }, 10);
    EXPECT_FALSE(RenderSettings::Active().fog) << "the level's fog went with it";
    // The pointer is fetched again because the old scene is gone. The builder sets no colour, so
    // the grey below is the default and the colour written earlier was lost with the scene.
    level = LoadLevel();
    world.GetSceneManager().SetActiveScene(*level);
    EXPECT_EQ(RenderSettings::Active().fogColor, (Engine::Color{0.5f, 0.5f, 0.5f, 1.0f})) << "built afresh";
}

TEST_F(WorldTest, ViewportPointsAndWorldPointsMapBothWays) {
    Engine::GameObject& eye = world.CreateGameObject("Eye");
    Engine::Camera& camera = eye.AddComponent<Engine::Camera>();
    camera.fieldOfView = 90.0f;  // the view's edge at distance d lies d to the side
    camera.pixelWidth = 200;
    camera.pixelHeight = 100;  // aspect 2
    eye.GetTransform().SetPosition(Vector3(1, 2, 3));
    struct Case {
        Vector3 local;  // in the camera's frame
        Vector3 viewport;
    };
    // With a 90 degree vertical view and aspect 2, the half height at depth 5 is 5 and the half
    // width 10. So x = 20 gives 0.5 + 20 / 20 = 1.5. At depth -5 the division flips the sign, and
    // x = 10 gives 0.5 - 10 / 20 = 0.
    const Case cases[] = {
        {{0, 0, 5}, {0.5f, 0.5f, 5}},      // straight ahead
        {{10, 5, 5}, {1.0f, 1.0f, 5}},     // the top right corner
        {{-10, -5, 5}, {0.0f, 0.0f, 5}},   // the bottom left corner
        {{20, 0, 5}, {1.5f, 0.5f, 5}},     // right of the view
        {{10, 0, -5}, {0.0f, 0.5f, -5}},   // behind: mirrored, negative depth
    };
    // The expected values are the same for both yaws, so the second one catches a projection that
    // ignores the camera's rotation.
    for (const float yaw : {0.0f, 90.0f}) {
        eye.GetTransform().SetRotation(Engine::Quaternion(glm::radians(Vector3(0, yaw, 0))));
        for (const Case& c : cases) {
            // Inside this loop the name world means this point and hides the fixture's world.
            const Vector3 world = eye.GetTransform().Position() + eye.GetTransform().Rotation() * c.local;
            const Vector3 v = camera.WorldToViewportPoint(world);
            EXPECT_NEAR(v.x, c.viewport.x, 1e-4f) << yaw << " " << c.local.x;
            EXPECT_NEAR(v.y, c.viewport.y, 1e-4f) << yaw << " " << c.local.y;
            EXPECT_NEAR(v.z, c.viewport.z, 1e-4f);
            if (c.local.z > 0) {
                const Vector3 back = camera.ViewportToWorldPoint(v);
                EXPECT_NEAR(glm::length(back - world), 0.0f, 1e-3f);
            }
        }
    }
    // A point straight ahead falls in the middle of the 200 by 100 pixel view, at 100, 50.
    const Vector3 screen = camera.WorldToScreenPoint(eye.GetTransform().Position() + eye.GetTransform().Forward() * 4.0f);
    EXPECT_NEAR(screen.x, 100.0f, 1e-3f);
    EXPECT_NEAR(screen.y, 50.0f, 1e-3f);
    // A point in the camera's own plane lands far outside the view, never on NaN.
    const Vector3 beside = camera.WorldToViewportPoint(eye.GetTransform().Position() + eye.GetTransform().Right());
    // With a depth of about zero, the point 1 to the side is divided by almost nothing: the result
    // must be huge but still finite.
    EXPECT_TRUE(std::isfinite(beside.x) && std::fabs(beside.x - 0.5f) > 1e3f);
}

}  // namespace
