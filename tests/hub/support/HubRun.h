#pragma once
// A run of the game from its first scene into the hub, with the framework's own loading and scoring
// scenes, the bare episode levels and the hub scene, a clean log and run flags, and a browser that
// records. The player acts as on the headset: the controller (in the right hand unless a test says
// otherwise) points at a console button, its trigger is pulled once, and the pointer dwells on it.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "common/content/ApplicationScene.h"
#include "common/content/BareLevels.h"
#include "common/game/VelmoraActiveLevel.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Browser.h"
#include "tests/engine/support/RecordingBrowser.h"
#include "framework/app/ApplicationManager.h"
#include "framework/game/ActiveLevel.h"
#include "framework/input/ReticleSystem/PointerAimSolver.h"
#include "framework/ui/LoadingStatus.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/content/TransitionScenes.h"
#include "hub/VarnholdManager.h"
#include "hub/content/VarnholdScene.h"
#include "hub/ui/UIOrviconButton.h"

namespace HubTest {

class HubRun : public ::testing::Test {
protected:
    explicit HubRun(const char* headset = "GoogleDaydream", bool connected = true) {
        Engine::Log::Clear();
        Engine::Browser::Instance().SetPlatform(browser);
        world.GetApplication().headset = headset;
        Engine::SceneRegistry& registry = world.GetRegistry();
        Common::Content::ApplicationScene::Register(registry);
        QuorvexVR::Application::UI::Content::TransitionScenes::Register(registry);
        Common::Content::BareLevels::Register(registry);
        Varnhold::Content::VarnholdScene::Register(registry);
        if (connected) Connect(Engine::ControllerHandedness::Right);
        // As a play run has it: scene set-up must not spread over more frames on a busy machine, or
        // what a test counts in frames would follow the machine's load.
        world.GetSceneManager().LoadScene(Common::Content::ApplicationScene::SceneName);
        app = world.FindObjectOfType<QuorvexVR::Application::ApplicationManager>();
    }

    bool Idle() const { return !app->UIManager()->LoadingStatus()->IsLoadingOrShowing(); }
    // Runs until `line` is in the log (and, when `idle`, no loading menu is left).
    bool RunUntilLogged(const std::string& line, int maxFrames = 3000, bool idle = false) {
        return world.RunUntil([&] { return Engine::Log::Contains(line) && (!idle || Idle()); }, maxFrames);
    }
    bool ReachHub() { return RunUntilLogged("Level begun: Varnhold", 3000, true); }

    Varnhold::VarnholdManager* Hub() const { return world.FindObjectOfType<Varnhold::VarnholdManager>(); }
    Common::Game::VelmoraActiveLevel& Record() const { return app->GetActiveLevel<Common::Game::VelmoraActiveLevel>(); }

    Varnhold::UI::UIOrviconButton* Button(const std::string& name) const {
        std::vector<Varnhold::UI::UIOrviconButton*> buttons;
        world.FindObjectsOfType(buttons, true);
        for (auto* b : buttons)
            if (b->Name() == name) return b;
        return nullptr;
    }
    bool Shown(const std::string& name) const {
        auto* b = Button(name);
        return b && b->background && b->background->GetGameObject().ActiveInHierarchy() && !b->IsFlashing();
    }

    Engine::InputSystem& Input() { return world.GetSubsystem<Engine::InputSystem>(); }
    Engine::ControllerState& Controller() { return Input().Frame().controller; }
    void Connect(Engine::ControllerHandedness hand) {
        Controller().connectionState = Engine::ControllerConnectionState::Connected;
        Controller().handedness = hand;
    }
    void Disconnect() { Controller().connectionState = Engine::ControllerConnectionState::Disconnected; }

    // Points the controller at the button once it is shown, pulls the trigger once and holds the
    // pointer there until `line` is logged; then points at the floor.
    bool PointAt(const std::string& name, const std::string& line, int maxFrames = 1200) {
        if (!world.RunUntil([&] { return Shown(name); }, maxFrames)) return false;
        const Engine::Vector3 target = Button(name)->GetTransform().Position();
        bool done = false;
        for (int frame = 0; frame < maxFrames && !done; ++frame) {
            Controller().orientation = QuorvexVR::Application::Input::ReticleSystem::PointerAimSolver::SolveWorld(*app, target);
            const bool pull = frame >= 4 && frame < 8;
            Controller().clickButtonState = pull;
            Controller().isTouching = pull;
            world.Step();
            done = Engine::Log::Contains(line);
        }
        Controller().clickButtonState = false;
        Controller().isTouching = false;
        Controller().orientation = Engine::Quat::Euler(60.0f, 0.0f, 0.0f);
        return done;
    }
    // Boots into the hub and logs in at the console.
    bool LogIn() {
        return ReachHub() && PointAt(Varnhold::Content::VarnholdScene::LoginButtonName, "Varnhold: home screen shown.");
    }
    std::size_t IndexOf(const std::string& line) const {
        const std::vector<std::string> lines = Engine::Log::Lines();
        return static_cast<std::size_t>(std::find(lines.begin(), lines.end(), line) - lines.begin());
    }

    std::shared_ptr<EngineTest::RecordingBrowser> browser = std::make_shared<EngineTest::RecordingBrowser>();
    Engine::World world;
    QuorvexVR::Application::ApplicationManager* app = nullptr;
};

}  // namespace HubTest
