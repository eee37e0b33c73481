#pragma once
// A world running the game's own first scene, its transition scenes and the bare levels, with a clean
// log; ReachLevel waits until a game's level has begun and no loading menu is left, pressing the
// briefing's Play and the pause menu's Start on the way.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <fmt/format.h>

#include "common/content/ApplicationScene.h"
#include "common/content/BareLevels.h"
#include "common/content/BriefingScene.h"
#include "common/content/EndGameScene.h"
#include "common/ui/UIScoringMenu.h"
#include "common/ui/pausing/CountDown.h"
#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/PointerEventData.h"
#include "framework/app/ApplicationManager.h"
#include "framework/game/ActiveLevel.h"
#include "framework/game/GameManager.h"
#include "framework/input/ReticleSystem/PointerAimSolver.h"
#include "framework/ui/LoadingStatus.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/content/TransitionScenes.h"

namespace CommonTest {

class GameWorld : public ::testing::Test {
protected:
    GameWorld() : GameWorld(std::filesystem::path()) {}
    // A run on a preference file of its own (another run may have left it); none: in memory.
    // `headset` names the headset family the simulated device reports.
    explicit GameWorld(const std::filesystem::path& preferenceFile, const char* headset = "GoogleDaydream") {
        Engine::Log::Clear();
        world.GetApplication().headset = headset;
        if (!preferenceFile.empty()) world.SetPreferences(std::make_unique<Engine::PreferenceStore>(preferenceFile));
        Common::Content::ApplicationScene::Register(world.GetRegistry());
        QuorvexVR::Application::UI::Content::TransitionScenes::Register(world.GetRegistry());
        Common::Content::BriefingScene::Register(world.GetRegistry());
        Common::Content::EndGameScene::Register(world.GetRegistry());
        Common::Content::BareLevels::Register(world.GetRegistry());
        // As a play run has it: scene set-up must not spread over more frames on a busy machine, or
        // what a test counts in frames would follow the machine's load.
        world.GetSceneManager().LoadScene(Common::Content::ApplicationScene::SceneName);
        app = world.FindObjectOfType<QuorvexVR::Application::ApplicationManager>();
    }

    bool ReachLevel(int gameIndex) {
        const std::string begun = "Level begun: " + Common::Content::ApplicationScene::LevelSceneName(gameIndex);
        auto idle = [&] { return !app->UIManager()->LoadingStatus()->IsLoadingOrShowing(); };
        if (!world.RunUntil([&] { return Engine::Log::Contains("Level begun: Varnhold") && idle(); }, 2000)) return false;
        if (gameIndex == 0) return true;
        app->LoadGame(gameIndex, 0);
        return PassBriefing() && world.RunUntil([&] { return Engine::Log::Contains(begun) && idle(); }, 2000);
    }

    // Points the controller's pointer at `point` from now on and presses the trigger on it, so the
    // pointer selects what is there once its dwell is full. (Going straight from one target to the
    // next keeps a finished dwell: aim at nothing in between.)
    void AimAt(const Engine::Vector3& point) {
        std::string error;
        auto script = Engine::InputScript::Parse(
            fmt::format("connect\naimpointer {} {} {}\nhold 0.1\nclick 0.05\nhold 600\n", point.x, point.y, point.z), error);
        ASSERT_TRUE(script) << error;
        script->SetPointerAim([this](const Engine::Vector3& p) {
            return QuorvexVR::Application::Input::ReticleSystem::PointerAimSolver::SolveWorld(*app, p);
        });
        world.GetSubsystem<Engine::InputSystem>().SetSource(std::move(script));
    }
    void AimAt(Engine::GameObject& object) { AimAt(object.GetTransform().Position()); }
    void AimAway() { AimAt(Engine::Vector3(0.0f, 10.0f, 0.5f)); }
    // Frames until `done` holds; -1 when it does not within `maxFrames`.
    int FramesUntil(const std::function<bool()>& done, int maxFrames = 2000) {
        int frames = 0;
        const bool held = world.RunUntil(
            [&] {
                if (done()) return true;
                ++frames;
                return false;
            },
            maxFrames);
        return held ? frames : -1;
    }
    int FramesUntilLogged(const std::string& line, int maxFrames = 2000) {
        return FramesUntil([&] { return Engine::Log::Contains(line); }, maxFrames);
    }

    // A click delivered to `object` as a reticle's full dwell delivers it.
    static bool Click(Engine::GameObject* object) {
        Engine::PointerEventData data(nullptr);
        return Engine::ExecuteEvents::PointerClick(object, data);
    }
    Common::UI::Pausing::CountDown* Briefing() const { return world.FindObjectOfType<Common::UI::Pausing::CountDown>(); }
    Engine::GameObject* StartButton() const {
        auto* menu = app->UIManager()->PauseMenu();
        Engine::Transform* button = menu ? menu->GetTransform().Find("Show/Canvas/Start Button") : nullptr;
        return button ? &button->GetGameObject() : nullptr;
    }
    // Clicks the briefing's Play once it may be pressed, then the pause menu's Start once it shows.
    bool PassBriefing(int maxFrames = 2000) {
        Common::UI::Pausing::CountDown* menu = nullptr;
        auto playable = [&] {
            menu = Briefing();
            return menu && menu->nextPageButton.Get() && menu->nextPageButton->interactable;
        };
        if (!world.RunUntil(playable, maxFrames) || !Click(&menu->nextPageButton->GetGameObject())) return false;
        auto startShown = [&] {
            Engine::GameObject* start = StartButton();
            return menu->RegisterForUserReady() && start && start->ActiveInHierarchy();
        };
        return world.RunUntil(startShown, maxFrames) && Click(StartButton());
    }

    // Once the end-of-level menu offers its buttons, clicks `button` ("Replay", "Home" or "Next") as a
    // reticle's full dwell would.
    bool ChooseOnEndOfLevelMenu(const std::string& button, int maxFrames = 3000) {
        Engine::Button* target = nullptr;
        auto offered = [&] {
            auto* menu = world.FindObjectOfType<Common::UI::UIScoringMenu>();
            Engine::Transform* found = menu ? menu->GetTransform().Find("Canvas/Buttons/" + button) : nullptr;
            target = found ? found->GetGameObject().GetComponent<Engine::Button>() : nullptr;
            return target && target->IsInteractable();
        };
        return world.RunUntil(offered, maxFrames) && Click(&target->GetGameObject());
    }

    QuorvexVR::Application::Game::GameManager* CurrentGameManager() const {
        return app->ActiveLevel() ? app->ActiveLevel()->CurrentGameManager() : nullptr;
    }

    Engine::World world;
    QuorvexVR::Application::ApplicationManager* app = nullptr;
};

}  // namespace CommonTest
