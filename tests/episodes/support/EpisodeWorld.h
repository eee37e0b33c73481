#pragma once
// A run of the game's own first scene and transition scenes with one episode's level registered under
// its scene name: built as the game builds it from the test's `tuning`, then changed by `adjust` on the
// freshly built scene before it starts. Once `TakeController` has handed them over, the controller and
// head are what the test last set through `Hold`, and the pad is worked as a player's thumb works it.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>

#include "engine/audio/AudioMiddleware.h"
#include "engine/core/Handle.h"
#include "engine/core/Scene.h"
#include "engine/input/InputFrame.h"
#include "engine/input/InputSystem.h"
#include "engine/timecontrol/Timeline.h"
#include "framework/ui/content/HeadlessScoringMenu.h"
#include "tests/common/support/GameWorld.h"
#include "tests/episodes/support/HeldInput.h"

namespace EpisodeTest {

// Whether the end-of-level scoring menu takes its default choice by itself, as in play, or stays up
// until a test picks a choice for it.
enum class ScoringMenu { ChoosesByItself, StaysUp };

// `Scene` is the level's content: its SceneName, and BuildTuned(scene, Tuning) giving the LevelParts.
template <class Scene, class Tuning = typename Scene::Tuning, class LevelParts = typename Scene::Level>
class EpisodeWorld : public CommonTest::GameWorld {
protected:
    using Level = LevelParts;
    using Menu = QuorvexVR::Application::UI::Content::HeadlessScoringMenu;
    static constexpr double Frame = 1.0 / 60.0;

    explicit EpisodeWorld(ScoringMenu menu = ScoringMenu::ChoosesByItself) {
        if (menu == ScoringMenu::StaysUp) Menu::DefaultChoice.In(world) = Menu::Choice::None;
        world.GetRegistry().Register(Scene::SceneName, [this](Engine::Scene& scene) {
            levelScene = &scene;
            level = BuildLevel(scene);
            if (adjust) adjust(level);
        });
    }

    // The level on its freshly loaded scene: as the game builds it, from `tuning`, unless a fixture
    // builds it otherwise.
    virtual Level BuildLevel(Engine::Scene& scene) { return Scene::BuildTuned(scene, tuning); }

    // The timeline the level's timers run on; none once the level has gone.
    virtual const Engine::Timeline* LevelTimelineIfAny() const = 0;
    // Seconds of the level's clock; infinite once the level has gone, so a wait on it ends.
    double LevelTime() const {
        const Engine::Timeline* clock = LevelTimelineIfAny();
        return clock ? clock->Time() : std::numeric_limits<double>::infinity();
    }
    bool RunLevelSeconds(double seconds) {
        const double until = LevelTime() + seconds;
        return world.RunUntil([&] { return LevelTime() >= until - 1e-6; }, static_cast<int>(seconds * 60.0) + 600);
    }
    // Frames until `steps` more physics steps have run.
    void RunPhysicsSteps(int steps = 1) {
        const std::uint64_t until = world.GetTime().physicsStepCount + static_cast<std::uint64_t>(steps);
        world.RunUntil([&] { return world.GetTime().physicsStepCount >= until; }, steps * 4 + 4);
    }
    Engine::AudioMiddleware& Audio() { return world.GetSubsystem<Engine::AudioMiddleware>(); }

    // From the next frame on the controller is connected and the input is the test's own.
    void TakeController() {
        held->controller.connectionState = Engine::ControllerConnectionState::Connected;
        world.GetSubsystem<Engine::InputSystem>().SetSource(std::make_unique<HeldInput>(held));
    }
    // What the controller and head report from the next frame on.
    Engine::InputFrame& Hold() { return *held; }

    // The pad, as the player's thumb works it. Positions are the pad's own, -1..1 with y up.
    void Touch(float x, float y) {
        held->controller.isTouching = true;
        held->controller.touchPos = Engine::Vector2((x + 1.0f) / 2.0f, (1.0f - y) / 2.0f);
    }
    void Lift() {
        held->controller.isTouching = false;
        held->controller.clickButtonState = false;
    }
    void Press() {
        if (!held->controller.isTouching) Touch(0.0f, -0.5f);
        held->controller.clickButtonState = true;
        world.Step();
    }
    void Release() {
        held->controller.clickButtonState = false;
        world.Step();
        Lift();
        world.Step();
    }
    // A quick stroke across the pad from one point to another, then the thumb lifts; `clicked`, with
    // the pad pressed down all along (the click starts and ends with the stroke).
    void Swipe(float x0, float y0, float x1, float y1, bool clicked = false) {
        Touch(x0, y0);
        held->controller.clickButtonState = clicked;
        world.Step();
        for (int i = 1; i <= 4; ++i) {
            const float t = static_cast<float>(i) / 4.0f;
            Touch(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t);
            world.Step();
        }
        Lift();
        world.Step();
    }
    void SwipeUp(bool clicked = false) { Swipe(0.0f, -0.8f, 0.0f, 0.8f, clicked); }
    void SwipeLeft(bool clicked = false) { Swipe(0.8f, 0.0f, -0.8f, 0.0f, clicked); }
    void SwipeRight(bool clicked = false) { Swipe(-0.8f, 0.0f, 0.8f, 0.0f, clicked); }
    // The app button, pressed for a few frames and let go.
    void PressAppButton() {
        held->controller.appButtonState = true;
        world.RunFrames(3);
        held->controller.appButtonState = false;
        world.Step();
    }

    Tuning tuning;
    std::function<void(Level&)> adjust;
    Level level;
    Engine::Handle<Engine::Scene> levelScene;

private:
    std::shared_ptr<Engine::InputFrame> held = std::make_shared<Engine::InputFrame>();
};

}  // namespace EpisodeTest
