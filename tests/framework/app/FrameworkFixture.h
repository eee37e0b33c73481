/*
 * Build registers a builder for each menu, level and the first scene, then loads that scene, whose
 * builder fills in `app`, `stopwatch` and `timer`. Until then those pointers are null, so Build
 * comes before the other helpers that use them. Menus and level managers write "label.step"
 * entries to one shared trace, which tests compare and RunUntilBegun searches. Frames pass only
 * when the world is stepped, and the manual clock moves only when it is advanced and its timer
 * fired.
 */
#pragma once
// A world with a first scene built like the game's: the application object with its active-level
// record and clock controller, a manual millisecond clock, a catalogue of bare levels, and small
// transition menus that take each protocol step a frame after it is asked for.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>
#include <typeindex>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/platform/ManualStopwatch.h"
#include "engine/platform/ManualTimer.h"
#include "framework/app/ApplicationManager.h"
#include "framework/app/BrandingManager.h"
#include "framework/app/DownloadManager.h"
#include "framework/app/ClockController.h"
#include "framework/app/LocalizationManager.h"
#include "framework/app/TimeManager.h"
#include "framework/game/ActiveLevel.h"
#include "framework/game/AudioManager.h"
#include "framework/game/GameDataLoader.h"
#include "framework/game/GameManager.h"
#include "framework/save/ScoringManager.h"
#include "framework/ui/ScoringMenu.h"
#include "framework/ui/TransitionMenu.h"
#include "framework/ui/UIManager.h"

namespace FrameworkTest {

namespace App = QuorvexVR::Application;
// The framework is generic over the game enumeration; the tests name seven games of their own.
enum class TestGame { Varnhold = 0, Halvek = 1, Corvane = 2, Thalvor = 3, Zephran = 4, Orthelle = 5, Kestamir = 6, Total = 7 };
using Trace = std::vector<std::string>;

// Ties the generic record to the tests' enumeration and gives Record() a concrete type to ask for.
class TestActiveLevel final : public App::Game::ActiveLevel<TestGame> {};

// Reports each step of the transition protocol one frame after it became due.
template <class Base>
class SteppingMenu : public Base {
public:
    // May stay null, in which case the steps are still taken but not recorded.
    Trace* trace = nullptr;
    std::string label = "menu";
    // While set, the menu stays in its first wait, so a test can look at the state before the
    // transition in has finished.
    bool holdTransitionIn = false;

    void Tick() override {
        if (this->WaitingToTransitionIn()) {
            // While held, Due is not called and nothing is counted, so after release the menu
            // still takes its full two ticks.
            if (holdTransitionIn || !Due()) return;
            // Noted before it is sent, so that whatever the framework does in answer comes later
            // in the trace. The other two steps keep the same order.
            Note("in");
            this->SendFinishedTransitionIn();
        } else if (this->WaitingToStartTransitionOut()) {
            if (!Due()) return;
            Note("closing");
            this->SendStartedTransitionOut();
        } else if (this->WaitingToFinishTransitionOut()) {
            if (!Due()) return;
            Note("closed");
            this->SendFinishedTransitionOut();
        } else {
            // Clears a count left over from a wait that ended without a report, which would
            // otherwise make the next step come a tick early.
            waited = 0;
        }
    }

private:
    // The first call of a wait raises the count to 1 and answers false; the second raises it to 2,
    // resets it to 0 and answers true.
    bool Due() { return ++waited > 1 ? (waited = 0, true) : false; }
    void Note(const char* step) {
        if (trace) trace->push_back(label + "." + step);
    }
    int waited = 0;
};
using StepMenu = SteppingMenu<App::UI::TransitionMenu>;
using StepScoringMenu = SteppingMenu<App::UI::Scoring::ScoringMenu>;

// A level's bare game manager that records what the framework calls on it.
class BareGameManager : public App::Game::GameManager {
public:
    Trace* trace = nullptr;
    std::string label = "level";
    void InitializeLevelElements() override { Note("InitializeLevelElements"); }
    void CountDownStarted() override { Note("CountDownStarted"); }
    // RunUntilBegun waits for this entry, so its text and the mark built there must agree.
    void BeginGame() override { Note("BeginGame"); }
    void OnAppPause(bool paused) override { Note(paused ? "OnAppPause(true)" : "OnAppPause(false)"); }

private:
    void Note(const char* step) {
        if (trace) trace->push_back(label + "." + step);
    }
};

// Build keeps a copy of this for the scene builder, so a temporary may be passed.
struct FirstScene {
    int games = 7;
    int levelsPerGame = 1;
    // With either switch off, the application has no such manager; RunUntilIdle then counts that
    // part as idle.
    bool withUI = true;
    bool withScoring = true;
    int defaultGame = 0;
    int defaultLevel = 0;
    // Last word on the application object before its OnCreate runs.
    std::function<void(App::ApplicationManager&)> configure;
};

// Level 0 of game 3 is "Level3" and level 2 is "Level3_2". The registered scenes and the loader's
// data both take their names from here and so cannot drift apart.
inline std::string LevelSceneName(int game, int level) {
    return level == 0 ? "Level" + std::to_string(game) : "Level" + std::to_string(game) + "_" + std::to_string(level);
}

class FrameworkFixture : public ::testing::Test {
public:
    // The log outlives a single test, so it is emptied for counts to cover this test alone.
    FrameworkFixture() { Engine::Log::Clear(); }

    // Declared before the world, which runs the last hooks while it is destroyed.
    Trace trace;
    Engine::World world;
    // Neither this nor the timer is owned here: the time manager holds both, and the pointers are
    // good only as long as it lives.
    Engine::ManualStopwatch* stopwatch = nullptr;
    Engine::ManualTimer* timer = nullptr;
    App::ApplicationManager* app = nullptr;

    App::Game::GameDataLoader& Loader() { return *app->GameDataLoader(); }
    TestActiveLevel& Record() { return app->GetActiveLevel<TestActiveLevel>(); }

    // Moves the millisecond clock on and lets the timer copy it, as the worker thread would.
    void Spend(std::int64_t milliseconds) {
        // The order matters: fired first, the timer would copy the old reading and the manager
        // would lag behind by the whole amount.
        stopwatch->Advance(milliseconds);
        timer->Fire();
    }

    void RegisterMenus() {
        world.GetRegistry().Register("Loading", [this](Engine::Scene& scene) { AddMenu<StepMenu>(scene, "Loading"); });
        world.GetRegistry().Register("LoadGame", [this](Engine::Scene& scene) { AddMenu<StepMenu>(scene, "LoadGame"); });
        world.GetRegistry().Register("EndGame",
                                     [this](Engine::Scene& scene) { AddMenu<StepScoringMenu>(scene, "EndGame"); });
    }

    template <class Menu>
    Menu& AddMenu(Engine::Scene& scene, const std::string& label) {
        Engine::GameObject& object = scene.CreateGameObject(label + "Menu");
        auto& menu = object.AddComponent<Menu>();
        // Setting the fields after AddComponent is early enough, because the component's hooks run
        // only once the scene's builder has returned.
        menu.trace = &trace;
        menu.label = label;
        return menu;
    }

    void RegisterLevel(const std::string& name) {
        // The name is captured by copy because the builder runs when the scene is loaded, long
        // after this call's argument may be gone.
        world.GetRegistry().Register(name, [this, name](Engine::Scene& scene) {
            Engine::GameObject& root = scene.CreateGameObject(name + "Root");
            auto& manager = root.AddComponent<BareGameManager>();
            manager.trace = &trace;
            manager.label = name;
        });
    }

    void Build(const FirstScene& first = {}) {
        // All scenes are registered before the application's scene is loaded, as start-up asks for
        // "Loading" by name in its first frame.
        RegisterMenus();
        for (int g = 0; g < first.games; ++g)
            for (int l = 0; l < first.levelsPerGame; ++l) RegisterLevel(LevelSceneName(g, l));
        world.GetRegistry().Register("ApplicationManager", [this, first](Engine::Scene& scene) {
            Engine::GameObject& root = scene.CreateGameObject("ApplicationManager");
            // Components are created when the scene's hooks run, after this builder returns.
            auto& application = root.AddComponent<App::ApplicationManager>();
            root.AddComponent<TestActiveLevel>();
            // Must be below the application object; a controller outside it logs an error and is
            // not the one the time manager uses.
            root.CreateChild("Clocks").AddComponent<App::Time::ClockController>();
            application.defaultGameDataIndex = first.defaultGame;
            application.defaultLevelDataIndex = first.defaultLevel;

            auto watch = std::make_unique<Engine::ManualStopwatch>();
            auto manualTimer = std::make_unique<Engine::ManualTimer>();
            // The plain pointers are taken before the moves below, which leave both unique
            // pointers empty.
            stopwatch = watch.get();
            timer = manualTimer.get();
            application.SetManager(std::make_unique<App::Time::TimeManager>(std::move(watch), std::move(manualTimer)));
            application.SetManager(std::make_unique<App::Localization::LocalizationManager>());
            application.SetManager(std::make_unique<App::Branding::BrandingManager>());
            if (first.withUI) application.SetManager(std::make_unique<App::UI::UIManager>());
            if (first.withScoring) application.SetManager(std::make_unique<App::Game::Scoring::ScoringManager>());
            application.SetManager(std::make_unique<App::Game::Audio::AudioManager>());
            auto loader = std::make_unique<App::Game::GameDataLoader>();
            for (int g = 0; g < first.games; ++g) {
                App::Game::GameData game;
                for (int l = 0; l < first.levelsPerGame; ++l) {
                    App::Game::LevelData level;
                    level.sceneName = LevelSceneName(g, l);
                    game.levelDatas.push_back(std::move(level));
                }
                // The position in this list is the game's index, so games have to be added in
                // ascending order.
                loader->gameDatas.push_back(std::move(game));
            }
            application.SetManager(std::move(loader));
            if (first.configure) first.configure(application);
            // Set last, so a `configure` callback has to use the reference it is given: the
            // fixture's `app` is still null while it runs.
            app = &application;
        });
        // A fatal assertion needs a function that returns void, and it ends Build alone, not the
        // test that called it.
        ASSERT_NE(world.GetSceneManager().LoadScene("ApplicationManager"), nullptr);
    }

    Engine::Scene* Loaded(const std::string& name) {
        Engine::Scene* scene = world.GetSceneManager().GetSceneByName(name);
        // Gives null for an unknown name and also for a scene that exists but has not finished
        // loading.
        return scene && scene->IsLoaded() ? scene : nullptr;
    }

    BareGameManager* Manager() const {
        // Null before Build, when no level is current, and when the current manager is of another
        // type.
        return app && app->ActiveLevel() ? dynamic_cast<BareGameManager*>(app->ActiveLevel()->CurrentGameManager())
                                         : nullptr;
    }

    // Runs frames until the named level's game has begun.
    bool RunUntilBegun(const std::string& level, int maxFrames = 600) {
        const std::string mark = level + ".BeginGame";
        // Searches the whole trace, so a level that began earlier in the test counts at once. To
        // wait for a second start, clear the trace first.
        return world.RunUntil([&] { return std::find(trace.begin(), trace.end(), mark) != trace.end(); }, maxFrames);
    }
    bool RunUntilIdle(int maxFrames = 600) {
        return world.RunUntil(
            [&] {
                // Looked up afresh on each check, and null without a UI manager, which counts as
                // nothing loading.
                auto* status = app->UIManager() ? app->UIManager()->LoadingStatus() : nullptr;
                auto* scoring = app->ScoringManager();
                return (!status || !status->IsLoadingOrShowing()) &&
                       (!scoring || (!scoring->IsPerformingSceneProcess() && !scoring->IsShowingMenu()));
            },
            maxFrames);
    }
    // Counts whole entries only, label included, such as "Level0.BeginGame".
    std::size_t CountOf(const std::string& entry) const { return std::count(trace.begin(), trace.end(), entry); }
};

}  // namespace FrameworkTest
