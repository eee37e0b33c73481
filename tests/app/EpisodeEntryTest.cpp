// An episode joins the game through its entry and nothing else: a throw-away episode made here, for a
// hero whose episode has not come (it replaces whatever part claims that hero), is launched by the
// autopilot from the hub's console, briefed, played by the episode's own player, scored on the
// scoring screen and saved in the hero's table, with its own lines in the run's transcript. A list
// of parts that clash stops the run at start-up.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "app/Autopilot/Autopilot.h"
#include "app/Content.h"
#include "app/GameEntries.h"
#include "common/autopilot/ScenePlayer.h"
#include "common/game/HeroTable.h"
#include "common/game/VelmoraScore.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "framework/app/ApplicationManager.h"
#include "framework/game/GameManager.h"
#include "framework/save/ScoringManager.h"
#include "framework/ui/content/ReticleTemplates.h"

namespace {

using Common::Content::ContentEntry;
using Common::Game::HeroTable;
using Common::Game::VelmoraGame;

// The first hero the autopilot's round launches.
const Common::Game::HeroRecord& Hero() { return HeroTable::Get(VelmoraGame::Halvek); }
// Used both to fill in the score and to recognise it later in the transcript and in the saved
// table.
constexpr int FinalScore = 4242;

// Plays two seconds, then wins with its score.
class ThrowAwayManager final : public QuorvexVR::Application::Game::GameManager {
public:
    // Only starts the routine and returns; the level then plays out over the following frames.
    void BeginGame() override { StartRoutine(Play()); }

private:
    // The order matters: the score is filled in and offered to the save data first, and GameQuit
    // comes last because it ends the level.
    Engine::Routine Play() {
        co_await Engine::WaitForSeconds{2.0f};
        auto& score = GetScore<Common::Game::VelmoraScore>();
        score.Win = true;
        score.BaseScore = 4000;
        // Keeps the parts consistent with the total: 4000 + 242 = 4242.
        score.Bonus = FinalScore - 4000;
        score.FinalScore = FinalScore;
        // Without an application or scoring manager the save is skipped, yet the level still quits
        // instead of hanging.
        if (auto* application = ApplicationManager(); application && application->ScoringManager())
            application->ScoringManager()->GameSaveDataTracker.CheckToSaveScore(Hero().saveLocation, FinalScore);
        GameQuit();
    }
};

// Builds the least a level needs here: a tagged camera with a listener, and a manager. The
// listener is made first because the manager is then pointed at it.
void BuildLevel(Engine::Scene& scene) {
    Engine::GameObject& head = scene.CreateGameObject("Player Rig").CreateChild("Main Camera");
    head.SetTag("MainCamera");
    head.AddComponent<Engine::Camera>();
    auto& listener = head.AddComponent<Engine::AudioListener>();
    Engine::GameObject& managerObject = scene.CreateGameObject("Throw-away Manager");
    auto& manager = managerObject.AddComponent<ThrowAwayManager>();
    manager.audioListener.Reset(&listener);
    // The templates are built on the manager's own object and then handed to the manager.
    QuorvexVR::Application::UI::Content::ReticleTemplates::Build(managerObject).HandTo(manager);
}

// Selects nothing in its level; counts the frames the autopilot asked it.
class ThrowAwayPlayer final : public Common::Autopilot::ScenePlayer {
public:
    // Keeps a reference, so the counter must outlive the player. The test declares it outside the
    // block that holds the world.
    explicit ThrowAwayPlayer(int& asked) : asked(asked) {}
    // Choosing no target is enough, since the level ends by its own routine and not by a
    // selection.
    const Common::Autopilot::Target* Choose(const Common::Autopilot::PlayView&) override {
        ++asked;
        return nullptr;
    }

private:
    int& asked;
};

// Tells the transcript when its level is up.
class ThrowAwayTranscript final : public Engine::Component {
public:
    // Logs only when the manager appears, not on each frame it is there. `seen` drops back once
    // the manager is gone, so another visit to the level would be logged again.
    void Tick() override {
        const bool up = GetWorld().FindObjectOfType<ThrowAwayManager>() != nullptr;
        if (up && !seen) Engine::Log::Info("Throw-away episode: level up.");
        seen = up;
    }

private:
    bool seen = false;
};

// The hero's scene name ties the parts together: the builder and the player are both listed under
// it. `asked` is captured by reference and must live as long as the entry and the players it
// makes.
ContentEntry ThrowAwayEntry(int& asked) {
    ContentEntry entry;
    entry.name = "a throw-away episode";
    // Points at the record in the hero table itself, so entries can be matched to a hero by
    // comparing addresses.
    entry.hero = &Hero();
    entry.scenes = {{Hero().sceneName, &BuildLevel}};
    entry.players = {{Hero().sceneName, 0, [&asked](std::uint64_t) { return std::make_unique<ThrowAwayPlayer>(asked); }}};
    entry.addTranscript = [](Engine::GameObject& director) { director.AddComponent<ThrowAwayTranscript>(); };
    return entry;
}

// Matches a fragment within any line, so callers need not know the whole line.
bool Has(const std::vector<std::string>& lines, const std::string& part) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

TEST(EpisodeEntry, AThrowAwayEpisodePlaysFromTheHubsConsoleToItsScoringScreen) {
    Engine::Log::Clear();
    std::vector<std::string> transcript;
    // This and the transcript are declared outside the block because they are read after the world
    // is gone.
    int asked = 0;
    {
        Engine::World world;
        Engine::Log::SetEcho([&](const Engine::LogEntry& entry) { transcript.push_back(entry.text); });
        std::vector<ContentEntry> entries = Velmora::App::GameEntries();
        // Whatever part already claims this hero has to go first, or two entries would claim the
        // same hero.
        std::erase_if(entries, [](const ContentEntry& e) { return e.hero == &Hero(); });
        entries.push_back(ThrowAwayEntry(asked));
        // Content is registered before play begins, since the launched scenes come from it.
        ASSERT_TRUE(Velmora::App::RegisterContent(world, std::move(entries)));
        Velmora::App::PlayOptions options;
        options.autopilot = true;
        options.seed = 4;
        ASSERT_TRUE(Velmora::App::BeginPlay(world, options));
        // The cast gives null if the input source is something other than the autopilot, so it is
        // checked before use.
        auto* autopilot = dynamic_cast<Velmora::App::Autopilot::Autopilot*>(world.GetSubsystem<Engine::InputSystem>().Source());
        ASSERT_NE(autopilot, nullptr);

        // Ends at the semicolon, leaving the rest of the menu line free to vary.
        const std::string scored = fmt::format("End-of-level menu: {0} won with a score of {1}; ", Hero().name, FinalScore);
        // Also stops when the autopilot finishes, so a run that goes wrong need not use up the
        // whole limit of 20000.
        const bool reached = world.RunUntil([&] { return Has(transcript, scored) || autopilot->Finished(); }, 20000);
        // `reached` is true for an autopilot that finished without scoring as well, hence the
        // second look for the line. On failure the journal shows how far it came.
        ASSERT_TRUE(reached && Has(transcript, scored)) << autopilot->Trouble() << "\n" << fmt::format("{}", fmt::join(autopilot->Journal(), "\n"));
        // The closing quote is left out of the fragment, so a longer launch label still matches.
        EXPECT_TRUE(Has(autopilot->Journal(), fmt::format("select \"launch {0}", "halvek")));
        EXPECT_TRUE(Has(autopilot->Journal(), "select \"play"));

        auto* app = world.FindObjectOfType<QuorvexVR::Application::ApplicationManager>(true);
        ASSERT_NE(app, nullptr);
        // Read while the world is alive, because the table is reached through its application
        // manager. The pointer is checked before front() is called on it.
        const std::vector<int>* table = app->ScoringManager()->GameSaveDataTracker.GetFinalScoreForLevel(Hero().saveLocation);
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->front(), FinalScore);
    }
    // The echo refers to the local transcript and must not stay installed after the test returns.
    Engine::Log::SetEcho(nullptr);
    EXPECT_TRUE(Has(transcript, fmt::format("Level begun: {0}", Hero().sceneName)));
    // Compares whole lines, and exactly one is expected: the component reports the level's
    // arrival, not its every frame.
    EXPECT_EQ(std::count(transcript.begin(), transcript.end(), "Throw-away episode: level up."), 1);
    // Shows that the autopilot did hand the level to the entry's own player.
    EXPECT_GT(asked, 0);
}

TEST(EpisodeEntry, PartsThatClashStopTheRunAtStartUp) {
    Engine::World world;
    std::vector<ContentEntry> entries = Velmora::App::GameEntries();
    ContentEntry second;
    second.name = "a second hub";
    // The hub's scene name is already taken by the hub's own entry, so this single scene is enough
    // for a clash. Its builder can be empty, as the test never loads it.
    second.scenes = {{Common::Game::HubName, [](Engine::Scene&) {}}};
    entries.push_back(std::move(second));
    std::ostringstream err;
    EXPECT_FALSE(Velmora::App::RegisterContent(world, std::move(entries), err));
    // The message names the scene and both claimants, with the earlier entry first.
    EXPECT_EQ(err.str(), "velmora: the game's content cannot be registered: the scene \"Varnhold\" is registered by both the hub "
                         "and a second hub.\n");
    // The hub's own claim is not kept either: after a refused list the scene is absent from the
    // registry.
    EXPECT_FALSE(world.GetRegistry().Contains(Common::Game::HubName));
}

}  // namespace
