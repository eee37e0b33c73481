// Named input axes: a name the input set-up does not define reads 0, a set one holds its value.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"

namespace {

TEST(InputAxis, UndefinedAxesReadZeroAndSetOnesHoldTheirValueAcrossFrames) {
    Engine::World world;
    EXPECT_EQ(Engine::Input::GetAxis("Vive_LeftControllerTrigger"), 0.0f);
    world.GetSubsystem<Engine::InputSystem>().SetAxis("Vive_LeftControllerTrigger", 0.5f);
    world.Step();
    world.Step();
    EXPECT_EQ(Engine::Input::GetAxis("Vive_LeftControllerTrigger"), 0.5f);
    EXPECT_EQ(Engine::Input::GetAxis("Vive_RightControllerTrigger"), 0.0f);
    EXPECT_EQ(Engine::Input::GetAxis(""), 0.0f);
}

}  // namespace
