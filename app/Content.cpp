/*
 * Registers the game's content with a world, checks a requested game and level against the
 * catalogue, and starts a headless run. Content goes in first, then BeginPlay loads the first
 * scene, configures the input and hangs a director and the transcript components on one object.
 * The director waits, tick by tick, until the boot has settled, then asks the application once for
 * the requested level; from there it only logs what the loader and the loading menu report.
 * Refusals come back as text or as false with a message on the error stream.
 */
#include "app/Content.h"

#include <vector>

#include "app/GameEntries.h"
#include "app/InputSetup.h"
#include "app/MenuTranscript.h"
#include "app/PauseTranscript.h"

#include <fmt/format.h>

#include "common/content/ApplicationScene.h"
#include "common/content/ContentBook.h"
#include "common/game/LevelEnd.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/Subscription.h"
#include "engine/core/World.h"
#include "engine/input/InputReplay.h"
#include "framework/app/ApplicationManager.h"
#include "framework/game/ActiveLevel.h"
#include "framework/game/GameDataLoader.h"
#include "framework/ui/LoadingStatus.h"
#include "framework/ui/UIManager.h"

namespace Velmora::App {

namespace {

namespace Framework = QuorvexVR::Application;
namespace GameContent = Common::Content;

// Drives a headless run: after boot, goes to the game and level the options ask for, and writes the
// run's menu and level steps into the transcript.
class PlayDirector final : public Engine::Component {
public:
    PlayDirector() = default;

    // Empty means the run did not ask for one. OnBegin reads both to decide whether there is
    // anything to launch.
    std::optional<int> game;
    std::optional<int> level;

    void OnBegin() override {
        // With no application found, launched keeps its initial true and Tick does nothing for the
        // whole run.
        Framework::ApplicationManager* application = GetWorld().FindObjectOfType<Framework::ApplicationManager>(true);
        app.Reset(application);
        if (!application) return;
        using LevelHandler = Engine::Delegate<Framework::Game::GameData&>;
        if (auto* loader = application->GameDataLoader()) {
            subscriptions.push_back(loader->NewGameLevelLoaded.Subscribe(LevelHandler::Bind<&PlayDirector::LevelLoaded>(this)));
            subscriptions.push_back(
                loader->GameLevelWillUnLoaded.Subscribe(LevelHandler::Bind<&PlayDirector::LevelWillUnload>(this)));
        }
        if (auto* status = Status()) {
            subscriptions.push_back(status->WillBeginTurningOff.Subscribe(Engine::Delegate<>::Bind<&PlayDirector::MenuClosing>(this)));
            subscriptions.push_back(status->FinishedTurningOff.Subscribe(Engine::Delegate<>::Bind<&PlayDirector::MenuClosed>(this)));
        }
        // With neither option given there is nothing to request, so the run stays where the boot
        // leaves it. One of the two is enough to arm Tick.
        launched = !game && !level;
    }

    void Tick() override {
        Framework::ApplicationManager* application = app.Get();
        // Tried again each tick until the loader has a current game.
        if (launched || !application || !application->GameDataLoader() || !application->GameDataLoader()->CurrentGameData()) return;
        // A request waits until the loading menu is neither loading nor showing. Without a loading
        // status there is nothing to wait for.
        if (auto* status = Status(); status && status->IsLoadingOrShowing()) return;
        // Set ahead of the request, so it is made only once.
        launched = true;
        // A missing half gets a default: game 3 with no level loads game 3, level 0.
        const int g = game.value_or(application->defaultGameDataIndex);
        const int l = level.value_or(0);
        Engine::Log::InfoFormat("Requested game {0} level {1}.", g, l);
        application->LoadGame(g, l);
    }

    void OnTeardown() override {
        // The handlers are bound to this component, so they must not outlive it.
        subscriptions.clear();
        app.Reset();
    }

private:
    Framework::UI::Loading::LoadingStatus* Status() const {
        const Framework::ApplicationManager* application = app.Get();
        return application && application->UIManager() ? application->UIManager()->LoadingStatus() : nullptr;
    }
    void LevelLoaded(Framework::Game::GameData&) {
        const Framework::ApplicationManager* application = app.Get();
        auto* record = application ? application->ActiveLevel() : nullptr;
        // Without an active level record both numbers are logged as -1.
        Engine::Log::InfoFormat("Level loaded: game {0} level {1}.", record ? record->GameIndex() : -1,
                                record ? record->LevelIndex : -1);
    }
    // A level's score line waits for its play-over line; a level that goes without one lets it go.
    void LevelWillUnload(Framework::Game::GameData&) {
        Common::Game::LevelEnd::EndLevel(GetWorld());
        Engine::Log::Info("Level unloading.");
    }
    void MenuClosing() { Engine::Log::Info("Loading menu closing."); }
    void MenuClosed() { Engine::Log::Info("Loading menu closed."); }

    Engine::RunState<Engine::Handle<Framework::ApplicationManager>> app;
    Engine::RunState<bool> launched{true};
    Engine::RunState<std::vector<Engine::Subscription>> subscriptions;
};

}  // namespace

bool RegisterContent(Engine::World& world, std::ostream& err) { return RegisterContent(world, GameEntries(), err); }

bool RegisterContent(Engine::World& world, std::vector<GameContent::ContentEntry> entries, std::ostream& err) {
    std::string error;
    if (GameContent::ContentBook::Register(world, std::move(entries), error)) return true;
    err << "velmora: the game's content cannot be registered: " << error << "\n";
    return false;
}

// Returns the reason for refusing, or an empty string when the request can be met. A level without
// a game is checked against the boot game.
std::string CatalogueRefusal(const PlayOptions& options) {
    if (!options.game && !options.level) return {};
    // The one the first scene brings.
    const auto catalogue = GameContent::ApplicationScene::BuildCatalogue();
    const int games = static_cast<int>(catalogue->gameDatas.size());
    const int game = options.game.value_or(GameContent::ApplicationScene::BootGame);
    const int level = options.level.value_or(0);
    // What a recording asked for, said with its name: the command line takes only what the catalogue has.
    std::string asked;
    // Without a replay this stays empty and the reason stands alone. A replay asking for game 9
    // level 2 of five games gives "asks for game 9 level 2, but there is no game 9; the games are
    // 0 to 4."
    if (!options.replay.empty() && options.game)
        asked = fmt::format("the input recording {0} asks for game {1}{2}, but ", options.replay, game,
                            options.level ? fmt::format(" level {0}", level) : "");
    else if (!options.replay.empty())
        asked = fmt::format("the input recording {0} asks for level {1} with no game, so of game {2}, but ", options.replay, level, game);
    // Must come before the lookup below, where a negative game would be cast to a huge index.
    if (game < 0 || game >= games) return fmt::format("{0}there is no game {1}; the games are 0 to {2}.", asked, game, games - 1);
    const int levels = catalogue->gameDatas[static_cast<std::size_t>(game)].LevelDatasLength();
    if (level >= 0 && level < levels) return {};
    // Told apart because the last message would otherwise give the range as 0 to -1.
    if (levels == 0) return fmt::format("{0}game {1} has no levels.", asked, game);
    return fmt::format("{0}game {1} has no level {2}; its levels are 0 to {3}.", asked, game, level, levels - 1);
}

bool BeginPlay(Engine::World& world, const PlayOptions& options, std::ostream& err, RunStart start) {
    // Before the first scene boots, so a refused request has printed nothing and left a --record file
    // as it was.
    if (const std::string why = CatalogueRefusal(options); !why.empty()) {
        err << "velmora: " << why << "\n";
        return false;
    }
    // A run repeats frame for frame only when scene set-up does not follow the wall clock.
    GameContent::ApplicationScene::StillFrameClock.In(world) = true;
    if (!world.GetSceneManager().LoadScene(GameContent::ApplicationScene::SceneName)) return false;
    // The start data is moved from here and must not be used afterwards.
    if (!ConfigureInput(world, options, err, std::move(start))) return false;
    Engine::GameObject& directorObject = world.CreateGameObject("Play Director");
    auto& director = directorObject.AddComponent<PlayDirector>();
    directorObject.AddComponent<PauseTranscript>();
    directorObject.AddComponent<MenuTranscript>();
    if (const auto* book = GameContent::ContentBook::Of(world))
        for (const GameContent::ContentEntry& entry : book->Entries())
            if (entry.addTranscript) entry.addTranscript(directorObject);
    // The episodes' transcripts tell how each level ended, and its final score after that.
    Common::Game::LevelEnd::WaitForPlayOver(world);
    // These must be in place before the director's OnBegin runs; set later, it would take the run
    // for one with no request and never launch.
    director.game = options.game;
    director.level = options.level;
    return true;
}

}  // namespace Velmora::App
