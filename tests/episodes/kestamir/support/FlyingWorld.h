#pragma once
// A run of the game's own first scene, transition scenes and the flying level as the game builds it,
// with a controller and head the test holds: each frame's touch, click and head pose are what the test
// last set. ReachKestamir boots to the hub, asks for the level and waits until play has begun.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/audio/AudioMiddleware.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSource.h"
#include "engine/input/InputSystem.h"
#include "engine/timecontrol/Timeline.h"
#include "episodes/kestamir/KestamirGameManager.h"
#include "episodes/kestamir/content/KestamirScene.h"
#include "tests/common/support/GameWorld.h"

namespace KestamirTest {

using Kestamir::Content::KestamirScene;

class HeldInput final : public Engine::InputSource {
public:
    explicit HeldInput(Engine::InputFrame& frame) : frame(frame) {}
    void Sample(double, double, Engine::InputFrame& out) override {
        frame.ClearEvents();
        out = frame;
    }
    bool Finished() const override { return false; }

private:
    Engine::InputFrame& frame;
};

class FlyingWorld : public CommonTest::GameWorld {
protected:
    static constexpr int KestamirGame = 6;
    static constexpr double Frame = 1.0 / 60.0;
    static constexpr double Step = 0.02;

    // No enemy comes unless a test asks for one: the first wave waits for ever.
    FlyingWorld() {
        tuning.firstWaveSeconds = 1e6f;
        world.GetRegistry().Register(KestamirScene::SceneName, [this](Engine::Scene& scene) {
            level = KestamirScene::BuildTuned(scene, tuning);
            if (adjust) adjust(level);
        });
    }

    bool ReachKestamir() {
        if (!ReachLevel(KestamirGame)) return false;
        TakeController();
        return level.manager && level.manager->HasBegun();
    }
    // From now on the controller and head are the test's: connected, looking along the course.
    void TakeController() {
        held.controller.connectionState = Engine::ControllerConnectionState::Connected;
        held.headPosition = Engine::Vector3(0.0f);
        world.GetSubsystem<Engine::InputSystem>().SetSource(std::make_unique<HeldInput>(held));
        world.Step();
    }

    Kestamir::KestamirGameManager& Manager() const { return *level.manager; }
    Engine::AudioMiddleware& Audio() { return world.GetSubsystem<Engine::AudioMiddleware>(); }
    Engine::Vector3 RigPosition() const { return level.rig->GetTransform().Position(); }

    // The head turned by yaw (to the right) and pitch (downwards), in degrees.
    void Look(float yaw, float pitch = 0.0f) { held.headRotation = Engine::Quat::Euler(pitch, yaw, 0.0f); }

    // Seconds of the level clock; infinite once the level has gone.
    double LevelTime() const {
        const Engine::Timeline* line = level.manager ? level.manager->timelineComponent.Get() : nullptr;
        return line ? line->Time() : std::numeric_limits<double>::infinity();
    }
    bool RunLevelSeconds(double seconds) {
        const double until = LevelTime() + seconds;
        return world.RunUntil([&] { return LevelTime() >= until - 1e-6; }, static_cast<int>(seconds * 60.0) + 600);
    }
    // Runs until the next physics step has been taken.
    void RunPhysicsStep() {
        const auto steps = world.GetTime().physicsStepCount;
        world.RunUntil([&] { return world.GetTime().physicsStepCount > steps; }, 10);
    }

    void Touch(float x, float y) {
        held.controller.isTouching = true;
        held.controller.touchPos = Engine::Vector2((x + 1.0f) / 2.0f, (1.0f - y) / 2.0f);
    }
    void Lift() {
        held.controller.isTouching = false;
        held.controller.clickButtonState = false;
    }
    void Press() {
        if (!held.controller.isTouching) Touch(0.0f, -0.5f);
        held.controller.clickButtonState = true;
        world.Step();
    }
    void Release() {
        held.controller.clickButtonState = false;
        world.Step();
        Lift();
        world.Step();
    }
    void SwipeUp() {
        Touch(0.0f, -0.8f);
        world.Step();
        for (int i = 1; i <= 4; ++i) {
            Touch(0.0f, -0.8f + 1.6f * static_cast<float>(i) / 4.0f);
            world.Step();
        }
        Lift();
        world.Step();
    }

    int Played(const char* sound) { return Audio().PlayedCount(sound); }

    Kestamir::Content::KestamirTuning tuning;
    std::function<void(KestamirScene::Level&)> adjust;
    KestamirScene::Level level;
    Engine::InputFrame held;
};

}  // namespace KestamirTest
