/*
 * Starts play under the autopilot and finds that autopilot again as the world's input source.
 */
#include "tests/app/support/RoundScenes.h"

#include <gtest/gtest.h>

#include "app/Autopilot/Autopilot.h"
#include "app/Content.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"

namespace AutopilotTest {

Velmora::App::Autopilot::Autopilot* RoundScenes::BeginAutopilot(Engine::World& world, std::uint64_t seed) {
    Velmora::App::PlayOptions options;
    options.autopilot = true;
    options.seed = seed;
    EXPECT_TRUE(Velmora::App::BeginPlay(world, options));
    // The expectation above does not stop the function; a source of another type casts to nullptr,
    // which is reported and returned.
    auto* autopilot = dynamic_cast<Velmora::App::Autopilot::Autopilot*>(world.GetSubsystem<Engine::InputSystem>().Source());
    if (!autopilot) ADD_FAILURE() << "no autopilot";
    return autopilot;
}

}  // namespace AutopilotTest
