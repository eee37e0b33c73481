#pragma once
// A run of the game's own first scene and transition scenes with the running level registered under
// its scene name, reached from the hub behind its briefing. A test may change the level before it
// starts (`adjust` runs on the freshly built scene), and drives the controller and head through
// `Hold`, which the input layer samples every frame from then on.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/InputFrame.h"
#include "engine/input/InputSource.h"
#include "engine/input/InputSystem.h"
#include "engine/spline/SplineFollower.h"
#include "engine/timecontrol/Timeline.h"
#include "episodes/zephran/SurgeController.h"
#include "episodes/zephran/ZephranController.h"
#include "episodes/zephran/ZephranManager.h"
#include "episodes/zephran/content/Course.h"
#include "episodes/zephran/content/ZephranScene.h"
#include "framework/ui/content/HeadlessScoringMenu.h"
#include "tests/common/support/GameWorld.h"

namespace ZephranTest {

using Zephran::Content::ZephranScene;

// Hands the input layer the same frame every time; a test changes it between frames.
class HeldInput final : public Engine::InputSource {
public:
    void Sample(double, double, Engine::InputFrame& frame) override { frame = wanted; }
    bool Finished() const override { return false; }
    Engine::InputFrame wanted;
};

class ZephranWorld : public CommonTest::GameWorld {
protected:
    using Menu = QuorvexVR::Application::UI::Content::HeadlessScoringMenu;
    static constexpr int ZephranGame = 4;

    // The scoring menu stays up unless a test picks a choice for it.
    ZephranWorld() {
        Menu::DefaultChoice.In(world) = Menu::Choice::None;
        world.GetRegistry().Register(ZephranScene::SceneName, [this](Engine::Scene& scene) {
            levelScene = &scene;
            level = ZephranScene::BuildTuned(scene, tuning);
            if (adjust) adjust(level);
        });
    }

    // Boots to the hub, asks for the running level and waits until its briefing has closed; from then
    // on the controller is connected and held as `Hold` leaves it.
    bool ReachZephran() {
        if (!ReachLevel(ZephranGame)) return false;
        auto source = std::make_unique<HeldInput>();
        input = source.get();
        input->wanted.controller.connectionState = Engine::ControllerConnectionState::Connected;
        world.GetSubsystem<Engine::InputSystem>().SetSource(std::move(source));
        return true;
    }
    Engine::InputFrame& Hold() { return input->wanted; }

    Zephran::ZephranManager& Manager() const { return *level.manager; }
    Zephran::ZephranController& Runner() const { return *level.runner; }
    Zephran::SurgeController& Rival() const { return *level.rival; }
    Engine::SplineFollower& Path() const { return *level.runner->Path(); }

    // Seconds of the manager's timeline; infinite once the level is gone.
    double LevelTime() const {
        return levelScene && level.manager && level.manager->timelineComponent
                   ? level.manager->timelineComponent->Time()
                   : std::numeric_limits<double>::infinity();
    }
    bool RunLevelSeconds(double seconds) {
        const double until = LevelTime() + seconds;
        return world.RunUntil([&] { return LevelTime() >= until - 1e-6; }, static_cast<int>(seconds * 60.0) + 600);
    }
    // Frames until `steps` more physics steps have run.
    void RunPhysicsSteps(int steps) {
        const std::uint64_t until = world.GetTime().physicsStepCount + static_cast<std::uint64_t>(steps);
        world.RunUntil([&] { return world.GetTime().physicsStepCount >= until; }, steps * 4 + 4);
    }
    // Puts the runner at a distance along the track.
    void PlaceRunner(float distance) { Path().SetPosition(distance / Zephran::Content::Course::PathLength); }

    ZephranScene::Tuning tuning;
    std::function<void(ZephranScene::Level&)> adjust;
    ZephranScene::Level level;
    Engine::Handle<Engine::Scene> levelScene;
    HeldInput* input = nullptr;

private:
};

}  // namespace ZephranTest
