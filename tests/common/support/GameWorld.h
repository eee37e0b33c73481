#pragma once
// A world running the game's own first scene, its transition scenes and the bare levels, with a clean
// log; ReachLevel waits until a game's level has begun and no loading menu is left.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "common/content/ApplicationScene.h"
#include "common/content/BareLevels.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/PreferenceStore.h"
#include "framework/app/ApplicationManager.h"
#include "framework/game/ActiveLevel.h"
#include "framework/game/GameManager.h"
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
        Common::Content::BareLevels::Register(world.GetRegistry());
        world.GetSceneManager().LoadScene(Common::Content::ApplicationScene::SceneName);
        app = world.FindObjectOfType<QuorvexVR::Application::ApplicationManager>();
    }

    bool ReachLevel(int gameIndex) {
        const std::string begun = "Level begun: " + Common::Content::ApplicationScene::LevelSceneName(gameIndex);
        auto idle = [&] { return !app->UIManager()->LoadingStatus()->IsLoadingOrShowing(); };
        if (!world.RunUntil([&] { return Engine::Log::Contains("Level begun: Varnhold") && idle(); }, 2000)) return false;
        if (gameIndex == 0) return true;
        app->LoadGame(gameIndex, 0);
        return world.RunUntil([&] { return Engine::Log::Contains(begun) && idle(); }, 2000);
    }

    QuorvexVR::Application::Game::GameManager* CurrentGameManager() const {
        return app->ActiveLevel() ? app->ActiveLevel()->CurrentGameManager() : nullptr;
    }

    Engine::World world;
    QuorvexVR::Application::ApplicationManager* app = nullptr;
};

}  // namespace CommonTest
