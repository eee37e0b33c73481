#pragma once
// A world with the first scene holding a bare application object (no configured managers) and the
// transition scenes registered, for driving menus and the loading status through the engine.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "framework/app/ApplicationManager.h"
#include "framework/game/ActiveLevel.h"
#include "framework/game/GameManager.h"
#include "framework/ui/content/TransitionScenes.h"

namespace UiTest {

enum class TestGame : int { Hub, One, Two };

class UiWorld : public ::testing::Test {
protected:
    UiWorld() {
        Engine::Log::Clear();
        QuorvexVR::Application::UI::Content::TransitionScenes::Register(world.GetRegistry());
        world.GetRegistry().Register("ApplicationManager", [this](Engine::Scene& scene) {
            Engine::GameObject& root = scene.CreateGameObject("ApplicationManager");
            application = &root.AddComponent<QuorvexVR::Application::ApplicationManager>();
            root.AddComponent<QuorvexVR::Application::Game::ActiveLevel<TestGame>>();
        });
        world.GetSceneManager().LoadScene("ApplicationManager");
        world.Step();
    }

    bool SceneLoaded(const std::string& name) {
        const Engine::Scene* scene = world.GetSceneManager().GetSceneByName(name);
        return scene && scene->IsLoaded();
    }
    // Lines logged at error level since the fixture began.
    static std::vector<std::string> Errors() { return Engine::Log::Lines(Engine::LogLevel::Error); }

    Engine::World world;
    QuorvexVR::Application::ApplicationManager* application = nullptr;
    std::vector<std::string> trace;
};

}  // namespace UiTest
