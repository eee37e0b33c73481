#pragma once
// A world with the application object and its input manager, as the first scene has them, and the
// controller driven frame by frame through the engine's input module. Frames last 1/64 s (exact in
// binary) unless a test steps its own times.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "framework/app/ApplicationManager.h"
#include "framework/input/ControllerInputs/ControllerInputs.h"
#include "framework/input/InputManager.h"
#include "framework/input/KeyCodeInputs/BackKeyInput.h"
#include "framework/input/Providers/ArmModel.h"
#include "framework/input/Providers/Provider.h"

namespace InputTest {

namespace In = QuorvexVR::Application::Input;
namespace Controls = QuorvexVR::Application::Input::ControllerInputs;
using QuorvexVR::Application::ApplicationManager;

inline Engine::WorldSettings Frames64(double fixedDelta = 1.0 / 64.0) {
    Engine::WorldSettings s;
    s.frameDelta = 1.0 / 64.0;
    s.fixedDelta = fixedDelta;
    return s;
}

class InputFixture : public ::testing::Test {
protected:
    explicit InputFixture(Engine::WorldSettings settings = Frames64()) : world(settings) {
        Engine::Log::Clear();
        Engine::GameObject& root = world.CreateGameObject("ApplicationManager");
        root.SetActive(false);
        app = &root.AddComponent<ApplicationManager>();
        inputManager = app->SetManager(std::make_unique<In::InputManager>());
        root.SetActive(true);
        Engine::Log::Clear();
    }

    template <class T>
    T& Get() {
        return *inputManager->GetInput<T>();
    }
    In::Providers::Provider& provider() { return *inputManager->GetProvider(); }
    Engine::InputSystem& input() { return world.GetSubsystem<Engine::InputSystem>(); }
    // What the controller reports from the next frame on.
    Engine::ControllerState& controller() { return input().Frame().controller; }

    void Connect(Engine::ControllerHandedness hand = Engine::ControllerHandedness::Right) {
        controller().connectionState = Engine::ControllerConnectionState::Connected;
        controller().handedness = hand;
    }
    void Touch(float x, float y) {
        controller().isTouching = true;
        controller().touchPos = Engine::Vector2(x, y);
    }
    void Lift() {
        controller().isTouching = false;
        controller().clickButtonState = false;
    }
    void Play(const std::string& text) {
        std::string error;
        auto script = Engine::InputScript::Parse(text, error);
        ASSERT_TRUE(script) << error;
        input().SetSource(std::move(script));
    }
    // Runs to engine time `time` (seconds since start); what the controller was told since the last
    // step holds from the frame ending at `time`. Long waits go in frames of a quarter second, under
    // the engine's longest frame.
    void StepTo(double time) {
        const Engine::ControllerState next = controller();
        controller() = applied;
        while (time - world.GetTime().time > 0.25) world.Step(0.25);
        controller() = next;
        world.Step(time - world.GetTime().time);
        applied = controller();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) world.Step();
        applied = controller();
    }
    std::uint64_t Frame() const { return world.GetTime().frameCount; }

    Engine::World world;
    Engine::ControllerState applied;
    ApplicationManager* app = nullptr;
    In::InputManager* inputManager = nullptr;
};

// Event names as a test reads them back, in the order raised.
using Trace = std::vector<std::string>;

}  // namespace InputTest
