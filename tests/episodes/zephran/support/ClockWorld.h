#pragma once
// A world of its own for the running level's small parts, with frames and physics steps of 0.02 s
// and the "Level" clock their timelines run on.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/timecontrol/GlobalClock.h"
#include "engine/timecontrol/Timeline.h"

namespace ZephranTest {

class ClockWorld : public ::testing::Test {
protected:
    static Engine::WorldSettings Steps() {
        Engine::WorldSettings s;
        s.frameDelta = 0.02;
        s.fixedDelta = 0.02;
        // The meander and the bolts draw from the world's generator.
        s.seed = 1;
        return s;
    }
    ClockWorld() {
        Engine::Log::Clear();
        clock = &world.CreateGameObject("Clocks").AddComponent<Engine::GlobalClock>();
        clock->SetKey("Level");
    }
    Engine::GameObject& Timed(const char* name) {
        Engine::GameObject& object = world.CreateGameObject(name);
        object.AddComponent<Engine::Timeline>().SetGlobalClockKey("Level");
        return object;
    }

    Engine::World world{Steps()};
    Engine::GlobalClock* clock = nullptr;
};

}  // namespace ZephranTest
