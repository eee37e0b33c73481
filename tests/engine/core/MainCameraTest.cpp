#include <gtest/gtest.h>

#include "engine/core/Camera.h"
#include "tests/engine/support/EngineFixture.h"

using namespace EngineTest;
using Engine::Camera;
using Engine::GameObject;

namespace {

// The main camera is the first active, enabled camera tagged "MainCamera" in the world's camera
// order: the order they were made in, until the first frame sorts them by depth. It is kept between
// asks, so each of these changes must reach it when it happens.
TEST_F(WorldTest, TheMainCameraFollowsEveryChangeThatDecidesIt) {
    auto makeCamera = [&](const char* name, float depth) -> Camera& {
        GameObject& o = world.CreateGameObject(name);
        o.SetTag("MainCamera");
        Camera& camera = o.AddComponent<Camera>();
        camera.depth = depth;
        return camera;
    };
    Camera& front = makeCamera("Front", 0.0f);
    Camera& back = makeCamera("Back", -1.0f);
    EXPECT_EQ(Camera::Main(), &front);
    world.Step();  // sorted by depth: the back camera comes first
    EXPECT_EQ(Camera::Main(), &back);
    back.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), &front);
    back.SetEnabled(true);
    EXPECT_EQ(Camera::Main(), &back);
    back.GetGameObject().SetTag("Untagged");
    EXPECT_EQ(Camera::Main(), &front);
    world.Destroy(front.GetGameObject());
    EXPECT_EQ(Camera::Main(), &front);  // until the end of the frame
    world.Step();
    EXPECT_EQ(Camera::Main(), nullptr);
    back.GetGameObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(), &back);
    back.GetGameObject().SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera& late = makeCamera("Late", 5.0f);
    EXPECT_EQ(Camera::Main(), &late);
    back.GetGameObject().SetActive(true);
    EXPECT_EQ(Camera::Main(), &back);
    world.Destroy(back);
    world.Step();
    EXPECT_EQ(Camera::Main(), &late);
}

}  // namespace
