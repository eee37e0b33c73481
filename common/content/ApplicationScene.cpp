/*
 * Builds the application scene and the catalogue of levels it works from. Register hands Build to
 * the scene registry; Build creates the application object with its clocks and event system, sets
 * the boot indices, and passes it one manager after another, each filled in before it is handed
 * over. The catalogue, the name lookup and the unlock thresholds all draw on the hero table, so a
 * change there reaches all three.
 */
#include "common/content/ApplicationScene.h"

#include "common/content/GamePauseMenu.h"
#include "common/ui/UIPauseMenu.h"

#include "common/game/HeroTable.h"
#include "common/game/VelmoraActiveLevel.h"
#include "common/game/VelmoraGame.h"
#include "common/time/VelmoraClockController.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/ManualStopwatch.h"
#include "engine/platform/ManualTimer.h"
#include "engine/timecontrol/GlobalClock.h"
#include "framework/app/ApplicationManager.h"
#include "framework/app/BrandingManager.h"
#include "framework/app/LocalizationManager.h"
#include "framework/app/TimeManager.h"
#include "framework/game/AudioManager.h"
#include "framework/game/GameDataLoader.h"
#include "framework/save/ScoringManager.h"
#include "framework/ui/LoadingIndicator.h"
#include "framework/ui/Pausing/AnimatedPauseMenu.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/content/FirstSceneMenus.h"

#include "framework/input/InputManager.h"
#include "framework/input/ReticleSystem/ReticleEventSystem.h"
#include "framework/input/ReticleSystem/ReticleInputModule.h"

namespace Common::Content {

namespace App = QuorvexVR::Application;

namespace {

// The five global clocks and their controller: "SystemUI", "UI" and "Game" under "Root", "Level"
// under "Game", so pausing (which eases "Game" and "UI") also stops the level.
void BuildClocks(Engine::GameObject& object) {
    struct ClockLine {
        const char* key;
        const char* parent;
    };
    // Every parent named here has its own line above its children's, so its clock is already on
    // the object when a child refers to it.
    constexpr ClockLine Clocks[] = {{"Root", ""}, {"SystemUI", "Root"}, {"UI", "Root"}, {"Game", "Root"}, {"Level", "Game"}};
    for (const ClockLine& line : Clocks) {
        auto& clock = object.AddComponent<Engine::GlobalClock>();
        clock.SetKey(line.key);
        clock.SetParentKey(line.parent);
    }
    object.AddComponent<Time::VelmoraClockController>();
}

}  // namespace

std::unique_ptr<App::Game::GameDataLoader> ApplicationScene::BuildCatalogue() {
    auto loader = std::make_unique<App::Game::GameDataLoader>();
    // Wraps each level in a game of its own, so a game index alone picks a level and the level
    // index within it is 0.
    auto add = [&](App::Game::LevelData level) {
        App::Game::GameData data;
        data.levelDatas.push_back(std::move(level));
        loader->gameDatas.push_back(std::move(data));
    };
    App::Game::LevelData hub;
    hub.sceneName = Game::HubName;
    // The hub goes in first, at index 0, and the heroes follow in table order from index 1;
    // reordering the table moves their indices.
    add(std::move(hub));
    for (const Game::HeroRecord& hero : Game::HeroTable::All()) {
        App::Game::LevelData level;
        level.sceneName = hero.sceneName;
        level.loadingSceneName = hero.loadingSceneName;
        level.scoringSceneName = hero.scoringSceneName;
        add(std::move(level));
    }
    return loader;
}

std::string ApplicationScene::LevelSceneName(int gameIndex) {
    // The hub is answered before the hero table is asked; an index that neither knows gives an
    // empty name, which callers have to expect.
    if (gameIndex == static_cast<int>(Game::VelmoraGame::Varnhold)) return Game::HubName;
    const Game::HeroRecord* hero = Game::HeroTable::Find(gameIndex);
    return hero ? hero->sceneName : std::string();
}

void ApplicationScene::Register(Engine::SceneRegistry& registry) { registry.Register(SceneName, &Build); }

void ApplicationScene::Build(Engine::Scene& scene) {
    Engine::ApplicationState& state = scene.GetWorld().GetApplication();
    state.companyName = CompanyName;
    state.productName = ProductName;

    Engine::GameObject& root = scene.CreateGameObject(SceneName);
    auto& application = root.AddComponent<App::ApplicationManager>();
    root.AddComponent<Game::VelmoraActiveLevel>();
    BuildClocks(root.CreateChild("Clock Controller"));
    // The reticles' event system and input module, found by the application object at its creation.
    Engine::GameObject& events = root.CreateChild("EventSystem");
    events.AddComponent<App::Input::ReticleSystem::ReticleEventSystem>();
    events.AddComponent<App::Input::ReticleSystem::ReticleInputModule>();
    application.defaultGameDataIndex = BootGame;
    // Index 0 is the only level there is in any game BuildCatalogue makes.
    application.defaultLevelDataIndex = 0;

    application.SetManager(std::make_unique<App::Input::InputManager>());
    application.SetManager(std::make_unique<App::Branding::BrandingManager>());

    application.SetManager(BuildCatalogue());

    auto localization = std::make_unique<App::Localization::LocalizationManager>();
    application.SetManager(std::move(localization));

    auto ui = std::make_unique<App::UI::UIManager>();
    // A root of its own: a level's placement may parent it to a level object, and it is moved back
    // into this scene before that level unloads.
    Engine::GameObject& pause = scene.CreateGameObject(GamePauseMenu::ObjectName);
    // The manager holds handles only: the menu and the indicator are objects of the scene, created
    // before the manager is handed over.
    ui->pauseMenu.Reset(&GamePauseMenu::Build(pause));
    Engine::GameObject& indicator = root.CreateChild("Loading Indicator");
    ui->loadingIndicatorTemplate.Reset(&App::UI::Content::FirstSceneMenus::BuildLoadingIndicator(indicator).GetGameObject());
    application.SetManager(std::move(ui));

    // When the switch is set for this world, the time manager is given a manual stopwatch and
    // timer; otherwise its default constructor settles what it uses.
    if (StillFrameClock.In(scene.GetWorld()))
        application.SetManager(std::make_unique<App::Time::TimeManager>(std::make_unique<Engine::ManualStopwatch>(),
                                                                        std::make_unique<Engine::ManualTimer>()));
    else
        application.SetManager(std::make_unique<App::Time::TimeManager>());

    auto scoring = std::make_unique<App::Game::Scoring::ScoringManager>();
    App::Game::Scoring::UnlockScoreValues& thresholds = scoring->GameSaveDataTracker.unlockScoreValues;
    // Field's pointer is written through at once, so every hero's saveLocation has to match a
    // field of the thresholds. They are set while this function still owns the manager.
    for (const Game::HeroRecord& hero : Game::HeroTable::All()) *thresholds.Field(hero.saveLocation) = hero.unlockThreshold;
    application.SetManager(std::move(scoring));

    auto audio = std::make_unique<App::Game::Audio::AudioManager>();
    audio->mutePreferenceKey = "Varnhold.Mute";
    application.SetManager(std::move(audio));
}

}  // namespace Common::Content
