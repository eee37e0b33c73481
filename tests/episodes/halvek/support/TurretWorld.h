#pragma once
// A run of the game's own first scene, transition scenes and the turret level as the game builds it,
// with a controller the test holds in its hand: each frame's touch, click, head pose and app button
// are what the test last set. ReachTurret boots to the hub, asks for the level and waits until its
// briefing has closed and play has begun.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/audio/AudioMiddleware.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/InputSource.h"
#include "engine/input/InputSystem.h"
#include "engine/timecontrol/Timeline.h"
#include "episodes/halvek/HalvekGameManager.h"
#include "episodes/halvek/HalvekGameplayManager.h"
#include "episodes/halvek/HalvekPlayer.h"
#include "episodes/halvek/HalvekScoreManager.h"
#include "episodes/halvek/HalvekWeapon.h"
#include "episodes/halvek/content/HalvekScene.h"
#include "framework/input/InputManager.h"
#include "tests/common/support/GameWorld.h"

namespace HalvekTest {

// The input of every frame is whatever the test has set in `frame`.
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

class TurretWorld : public CommonTest::GameWorld {
protected:
    static constexpr int TurretGame = 1;
    static constexpr double Frame = 1.0 / 60.0;

    // The level's script runs long enough for any test unless a test shortens it.
    TurretWorld() {
        tuning.scriptSeconds = 600.0f;
        world.GetRegistry().Register(Halvek::Content::HalvekScene::SceneName, [this](Engine::Scene& scene) {
            level = Halvek::Content::HalvekScene::BuildTuned(scene, tuning);
            if (adjust) adjust(level);
        });
    }

    // Changes the level before it starts: runs on the freshly built scene.
    std::function<void(Halvek::Content::HalvekScene::Level&)> adjust;
    Halvek::Content::HalvekTuning tuning;
    Halvek::Content::HalvekScene::Level level;

    // Boots to the hub, asks for the level, passes its briefing and takes the controller.
    bool ReachTurret() {
        if (!ReachLevel(TurretGame)) return false;
        TakeController();
        return Hub().GameStarted;
    }
    // From now on the controller is the test's: connected, pointing ahead, the head at eye height.
    void TakeController() {
        held.controller.connectionState = Engine::ControllerConnectionState::Connected;
        held.headPosition = Engine::Vector3(0.0f);
        world.GetSubsystem<Engine::InputSystem>().SetSource(std::make_unique<HeldInput>(held));
        world.Step();
    }

    static Halvek::HalvekGameplayManager& Hub() { return *Halvek::HalvekGameplayManager::Instance(); }
    static Halvek::HalvekPlayer& Player() { return *Halvek::HalvekPlayer::Instance(); }
    static Halvek::HalvekScoreManager& Score() { return *Hub().ScoreManager; }
    static Halvek::HalvekGameManager& Game() { return *Hub().HalvekGameManagerRef; }
    static Halvek::HalvekWeapon& Right() { return *Player().RightHalvekWeapon; }
    static Halvek::HalvekWeapon& Left() { return *Player().LeftHalvekWeapon; }
    Engine::AudioMiddleware& Audio() { return world.GetSubsystem<Engine::AudioMiddleware>(); }

    // Seconds of the episode's timeline; infinite once the level has gone.
    static double LevelTime() {
        auto* hub = Halvek::HalvekGameplayManager::Instance();
        return hub && hub->GetTimeline() ? hub->GetTimeline()->Time() : std::numeric_limits<double>::infinity();
    }
    bool RunLevelSeconds(double seconds) {
        const double until = LevelTime() + seconds;
        return world.RunUntil([&] { return LevelTime() >= until - 1e-6; }, static_cast<int>(seconds * 60.0) + 600);
    }
    // The level's reticles are made idle as play begins, and their state event stops the right arm
    // StopFiringTimer later: a test whose first press must last waits that stop out first.
    bool PassTheReticlesFirstStop() { return RunLevelSeconds(Right().StopFiringTimer + Frame); }

    // The pad, as the player's thumb works it. Positions are the pad's own, -1..1 with y up.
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
    // A quick stroke across the pad from one point to another, then the thumb lifts; `clicked`, with
    // the pad pressed down all along (the click starts and ends with the stroke).
    void Swipe(float x0, float y0, float x1, float y1, bool clicked = false) {
        Touch(x0, y0);
        held.controller.clickButtonState = clicked;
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
        held.controller.appButtonState = true;
        world.RunFrames(3);
        held.controller.appButtonState = false;
        world.Step();
    }

    // The sound events posted since the record was last cleared, in order.
    std::vector<std::string> Sounds() {
        std::vector<std::string> out;
        for (const Engine::AudioCall& call : Audio().Calls())
            if (call.kind == Engine::AudioCallKind::PostEvent) out.emplace_back(call.name);
        return out;
    }

    Engine::InputFrame held;
};

}  // namespace HalvekTest
