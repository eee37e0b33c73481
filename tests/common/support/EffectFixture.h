#pragma once
// A world with the game's "Game" clock, objects that carry a timeline under it, the main camera with a
// screen-effect profile, and frame stepping by timeline seconds.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/PostProcessingBehaviour.h"
#include "engine/timecontrol/GlobalClock.h"
#include "engine/timecontrol/Timeline.h"

namespace CommonTest {

class EffectTest : public ::testing::Test {
public:
    EffectTest() {
        Engine::Log::Clear();
        gameClock = &world.CreateGameObject("Clocks").AddComponent<Engine::GlobalClock>();
        gameClock->SetKey("Game");
    }

    // An object whose timeline runs on the "Game" clock; created inactive so components can be added
    // and configured before its first activation.
    Engine::GameObject& Timed(const std::string& name) {
        Engine::GameObject& object = world.CreateGameObject(name);
        object.SetActive(false);
        object.AddComponent<Engine::Timeline>().SetGlobalClockKey("Game");
        return object;
    }
    Engine::GameObject& Untimed(const std::string& name) {
        Engine::GameObject& object = world.CreateGameObject(name);
        object.SetActive(false);
        return object;
    }
    static const Engine::Timeline& TimelineOf(const Engine::GameObject& object) {
        return *object.GetComponent<Engine::Timeline>();
    }

    // Steps frames until the object's timeline has reached `seconds` (within a rounding step).
    void StepTo(const Engine::GameObject& object, double seconds, int limit = 100000) {
        const Engine::Timeline& timeline = TimelineOf(object);
        for (int i = 0; i < limit && timeline.Time() < seconds - 1e-6; ++i) world.Step();
    }
    void Pause() { gameClock->SetLocalTimeScale(0.0f); }
    void Resume() { gameClock->SetLocalTimeScale(1.0f); }

    // The main camera, carrying a post-processing behaviour with `profile`.
    Engine::GameObject& MainCamera(const Engine::PostProcessingProfilePtr& profile) {
        Engine::GameObject& camera = world.CreateGameObject("Main Camera");
        camera.SetTag("MainCamera");
        camera.AddComponent<Engine::Camera>();
        camera.AddComponent<Engine::PostProcessingBehaviour>().profile = profile;
        return camera;
    }

    Engine::World world;
    Engine::GlobalClock* gameClock = nullptr;
};

}  // namespace CommonTest
