#pragma once
// The car level "Corvane" in a run of the game's own first scene and transition scenes, reached from
// the hub behind its briefing. A test may change the level before it starts (`adjust` runs on the
// freshly built scene), and drives the controller and head through `Hold`, which the input layer
// samples every frame once the level has begun.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>

#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/InputFrame.h"
#include "engine/input/InputSource.h"
#include "engine/input/InputSystem.h"
#include "engine/timecontrol/Timeline.h"
#include "episodes/corvane/CorvaneGameManager.h"
#include "episodes/corvane/content/CorvaneScene.h"
#include "framework/ui/content/HeadlessScoringMenu.h"
#include "tests/common/support/GameWorld.h"

namespace CorvaneTest {

using Corvane::Content::CorvaneScene;

// Hands the input layer the same frame every time; a test changes it between frames.
class HeldFrame final : public Engine::InputSource {
public:
    void Sample(double, double, Engine::InputFrame& frame) override { frame = wanted; }
    bool Finished() const override { return false; }
    Engine::InputFrame wanted;
};

class CorvaneInGame : public CommonTest::GameWorld {
protected:
    using Menu = QuorvexVR::Application::UI::Content::HeadlessScoringMenu;
    static constexpr int CorvaneGame = 2;

    // The scoring menu stays up unless a test picks a choice for it.
    CorvaneInGame() {
        Menu::DefaultChoice.In(world) = Menu::Choice::None;
        world.GetRegistry().Register(CorvaneScene::SceneName, [this](Engine::Scene& scene) {
            level = CorvaneScene::BuildTuned(scene, tuning);
            manager.Reset(level.track.manager.Get());
            if (adjust) adjust(level);
        });
    }

    // Boots to the hub, asks for the car level and waits until its briefing has closed; from then on
    // the controller is connected and held as `Hold` leaves it.
    bool ReachCorvane() {
        if (!ReachLevel(CorvaneGame)) return false;
        auto source = std::make_unique<HeldFrame>();
        input = source.get();
        input->wanted.controller.connectionState = Engine::ControllerConnectionState::Connected;
        world.GetSubsystem<Engine::InputSystem>().SetSource(std::move(source));
        return true;
    }
    Engine::InputFrame& Hold() { return input->wanted; }

    Corvane::CorvaneGameManager& Manager() const { return *level.track.manager; }
    // Seconds of the level's timeline; infinite once the level is gone.
    double LevelTime() const {
        const Corvane::CorvaneGameManager* alive = manager.Get();
        const auto* timeline = alive ? alive->GetComponent<Engine::Timeline>() : nullptr;
        return timeline ? timeline->Time() : std::numeric_limits<double>::infinity();
    }
    bool RunLevelSeconds(double seconds) {
        const double until = LevelTime() + seconds;
        return world.RunUntil([&] { return LevelTime() >= until - 1e-6; }, static_cast<int>(seconds * 60.0) + 600);
    }

    Corvane::Content::CorvaneTuning tuning;
    std::function<void(CorvaneScene::Level&)> adjust;
    CorvaneScene::Level level;
    Engine::Handle<Corvane::CorvaneGameManager> manager;
    HeldFrame* input = nullptr;

private:
};

}  // namespace CorvaneTest
