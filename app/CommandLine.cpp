#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include <fmt/format.h>

#include "app/Autopilot/Autopilot.h"
#include "app/Content.h"
#include "app/DataFolder.h"
#include "app/EscapingBuffer.h"
#include "app/InputSetup.h"
#include "app/RunFiles.h"
#include "app/RunSettings.h"
#include "app/StopSignals.h"
#include "common/content/ApplicationScene.h"
#include "common/game/LevelEnd.h"
#include "engine/core/Log.h"
#include "engine/core/PreferenceLock.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/InputReplay.h"
#include "engine/input/InputSystem.h"
#include "framework/game/GameDataLoader.h"

namespace Velmora::App {

namespace {

const char* LevelName(Engine::LogLevel level) {
    switch (level) {
        case Engine::LogLevel::Info: return "info";
        case Engine::LogLevel::Warning: return "warning";
        case Engine::LogLevel::Error: return "error";
    }
    return "info";
}

// A number in plain decimal within [min, max], left in its canonical text.
CLI::Validator DecimalIn(std::uint64_t min, std::uint64_t max) {
    return CLI::Validator(
        [min, max](std::string& text) -> std::string {
            std::uint64_t value = 0;
            std::string why = ReadDecimal(text, min, max, value);
            if (why.empty()) text = std::to_string(value);
            return why;
        },
        fmt::format("decimal {0} to {1}", min, max));
}

constexpr const char* CouldNotStart = "velmora: the game could not start.\n";

// The games and levels the game's first scene offers, for the help and to refuse a --game or --level
// it does not have before anything runs.
class Catalogue {
public:
    Catalogue() {
        const auto loader = Common::Content::ApplicationScene::BuildCatalogue();
        for (const auto& game : loader->gameDatas) {
            names.push_back(game.levelDatas.empty() ? std::string() : game.levelDatas.front().sceneName);
            levels.push_back(game.LevelDatasLength());
        }
    }

    int Games() const { return static_cast<int>(names.size()); }
    int MostLevels() const { return levels.empty() ? 0 : *std::max_element(levels.begin(), levels.end()); }
    // "0 Varnhold (the hub), 1 Halvek, ..."
    std::string GameList() const {
        std::string list;
        for (std::size_t g = 0; g < names.size(); ++g)
            list += fmt::format("{0}{1} {2}{3}", g == 0 ? "" : ", ", g, names[g], g == HubGame ? " (the hub)" : "");
        return list;
    }
    std::string LevelRange() const {
        const bool alike = std::all_of(levels.begin(), levels.end(), [&](int n) { return n == levels.front(); });
        if (alike && MostLevels() == 1) return "every game has one, level 0";
        if (alike) return fmt::format("0 to {0} in every game", MostLevels() - 1);
        return fmt::format("0 to {0}, fewer in some games", MostLevels() - 1);
    }
    // Why the game and level asked for are not in the catalogue; empty when they are.
    std::string Refusal(const PlayOptions& options) const {
        if (!options.game && !options.level) return {};
        const int game = options.game.value_or(static_cast<int>(HubGame));
        const int level = options.level.value_or(0);
        const int count = levels[static_cast<std::size_t>(game)];
        if (level < count) return {};
        return fmt::format("--level {0}: game {1} has no level {0}; its levels are 0 to {2}.", level, game, count - 1);
    }

private:
    static constexpr std::size_t HubGame = Common::Content::ApplicationScene::BootGame;
    std::vector<std::string> names;
    std::vector<int> levels;
};

// Reads the recording --replay names and takes the recorded run's settings from it.
int TakeReplay(PlayOptions& options, std::unique_ptr<Engine::InputReplay>& replay, std::ostream& err) {
    std::string error;
    replay = Engine::InputReplay::Load(options.replay, error);
    if (!replay) {
        err << "velmora: input recording " << error << "\n" << CouldNotStart;
        return CommandLine::StartFailed;
    }
    switch (RunSettings::Take(*replay, options, err)) {
        case RunSettings::Outcome::Taken:
            // What a killed run's last write left: the replay plays what the run had recorded whole.
            if (const std::size_t frames = replay->FrameCount(); replay->CutShortLine() && !options.quiet)
                err << fmt::format("velmora: input recording {0}: its last line, {1}, is a frame cut short (no newline at its "
                                   "end); the replay leaves it out and plays the {2} whole frame{3} before it.\n",
                                   options.replay, replay->CutShortLine(), frames, frames == 1 ? "" : "s");
            return CommandLine::Success;
        case RunSettings::Outcome::Malformed: err << CouldNotStart; return CommandLine::StartFailed;
        case RunSettings::Outcome::Contradicted: return CommandLine::BadArguments;
    }
    return CommandLine::StartFailed;
}

// Says why the data folder cannot hold the preference file (none: there is none at all).
void RefuseDataFolder(const std::optional<std::filesystem::path>& folder, const std::string& why, std::ostream& err) {
    if (folder) err << fmt::format("velmora: cannot make the data folder {0} for the preference file: {1}.\n", folder->string(), why);
    else err << fmt::format("velmora: there is no data folder for the preference file: {0}.\n", why);
    err << "velmora: give --prefs FILE to keep the preferences elsewhere.\n";
}

// The user's data folder, for the preference file, when it is there or could be made; it is made
// only once every check of the run has passed.
std::optional<std::filesystem::path> DataFolderForPreferences(std::ostream& err) {
    std::string why;
    const std::optional<std::filesystem::path> folder = DataFolder::Locate(why);
    if (folder) why = DataFolder::CannotMake(*folder);
    if (folder && why.empty()) return folder;
    RefuseDataFolder(folder, why, err);
    return std::nullopt;
}

// An empty path would name no file at all: the run would silently save or record nothing.
CLI::Validator NamesAFile() {
    return CLI::Validator([](std::string& text) { return text.empty() ? std::string("an empty path names no file") : std::string(); },
                          "");
}

// Echoes the log for the run's life, counting its errors and keeping the first few, so that the
// run's report on `err` can say why it failed without the transcript. A stream that fails to take a
// line (a full disk) has lost the transcript: the run ends at the next frame.
class Transcript {
public:
    static constexpr std::size_t KeptErrors = 10;

    Transcript(Engine::World& world, std::ostream& out, bool quiet, bool verbose) : out(out) {
        Engine::Log::SetEcho([this, &world, quiet, verbose](const Engine::LogEntry& entry) {
            const long long frame = world.GetTime().frameCount;
            if (entry.level == Engine::LogLevel::Error) {
                ++errors;
                if (kept.size() < KeptErrors) kept.push_back(fmt::format("error at frame {0}: {1}", frame, entry.text));
            }
            if (quiet && entry.level != Engine::LogLevel::Error) return;
            if (!verbose && entry.detail) return;
            const std::string line = fmt::format("[{0:6}] {1:<7} {2}\n", frame, LevelName(entry.level), entry.text);
            errno = 0;
            this->out << line;
            Check();
        });
    }
    ~Transcript() { Engine::Log::SetEcho(nullptr); }
    Transcript(const Transcript&) = delete;
    Transcript& operator=(const Transcript&) = delete;

    // Whether a line could not be written: a buffered stream says so only once it passes its buffer
    // on, so Flush looks once more at the end.
    bool Failed() const { return failed; }
    void Flush() {
        errno = 0;
        out.flush();
        Check();
    }
    // Why, as the run's report says it.
    std::string Failure() const {
        return fmt::format("velmora: the transcript could not be written{0}.\n", failure ? fmt::format(": {0}", std::strerror(failure)) : "");
    }

    int Errors() const { return errors; }
    // Each error, as the report gives it, then how many there were.
    void Report(std::ostream& err) const {
        for (const std::string& line : kept) err << "velmora: " << line << "\n";
        if (static_cast<std::size_t>(errors) > kept.size())
            err << fmt::format("velmora: {0} more in the transcript.\n", static_cast<std::size_t>(errors) - kept.size());
        err << fmt::format("velmora: {0} error{1} during the run.\n", errors, errors == 1 ? "" : "s");
    }

private:
    void Check() {
        if (failed || out) return;
        failed = true;
        failure = errno;
    }

    std::ostream& out;
    int errors = 0;
    std::vector<std::string> kept;
    bool failed = false;
    int failure = 0;  // errno of the write that failed; 0: none known
};

int Play(PlayOptions options, std::ostream& out, std::ostream& err) {
    // Past the file-size limit (ulimit -f) a write then fails with EFBIG and is reported like any
    // failed save or recording, instead of the signal killing the run, silently, in mid-line.
    std::signal(SIGXFSZ, SIG_IGN);
    // Every input is read and everything that can refuse the run is checked before anything is made,
    // opened for writing or printed: a refused run leaves no trace. The recording first, before the
    // run is seeded: a replay is seeded as its recorded run was, and an option that contradicts it is
    // a bad argument, refused before anything else.
    RunStart start;
    if (!options.replay.empty())
        if (const int code = TakeReplay(options, start.replay, err); code != CommandLine::Success) return code;
    if (const std::string why = CatalogueRefusal(options); !why.empty()) {
        err << "velmora: " << why << "\n" << CouldNotStart;
        return CommandLine::StartFailed;
    }
    // A recording that holds the preferences its run started from is replayed against them, in
    // memory, wherever it runs: the player's own file is neither read nor written, unless --prefs
    // names a file for the replay to save to.
    const std::optional<std::string> recordedPreferences = start.replay ? start.replay->Preferences() : std::nullopt;
    std::optional<std::filesystem::path> dataFolder;
    if (!options.preferencesFile && !recordedPreferences) {
        dataFolder = DataFolderForPreferences(err);
        if (!dataFolder) return CommandLine::StartFailed;
        options.preferencesFile = *dataFolder / DataFolder::PreferencesFileName;
    }
    // In a data folder yet to be made there is nothing to look at but the folder, looked at above.
    PlayOptions writable = options;
    std::error_code ec;
    if (dataFolder && !std::filesystem::exists(*dataFolder, ec)) writable.preferencesFile.reset();
    // Before any of the files is opened: keeping a damaged preference file aside renames it.
    if (!RunFilesApart(options, err) || !RunFilesWritable(writable, err)) {
        err << CouldNotStart;
        return CommandLine::StartFailed;
    }
    if (!options.script.empty() && !(start.script = ReadScript(options, err))) {
        err << CouldNotStart;
        return CommandLine::StartFailed;
    }
    // Every check passed: from here on the run makes what it needs.
    if (std::string why; dataFolder && !DataFolder::Make(*dataFolder, why)) {
        RefuseDataFolder(dataFolder, why, err);
        return CommandLine::StartFailed;
    }
    // Held until the run ends, however it ends: a second run on the same preference file is refused.
    Engine::PreferenceLock lock;
    if (!LockRunFiles(options, lock, err)) {
        err << CouldNotStart;
        return CommandLine::StartFailed;
    }
    // Only once the run is sure to play, so a signal before that ends the process as it would have.
    const StopSignals stopSignals;
    Engine::Log::SetCapacity(10000);
    Engine::WorldSettings settings;
    settings.seed = options.Seed();
    Engine::World world(settings);
    // Echo first, so what the store says about the file at load is printed too.
    Transcript transcript(world, out, options.quiet, options.verbose);
    world.SetPreferences(options.preferencesFile ? std::make_unique<Engine::PreferenceStore>(*options.preferencesFile)
                                                 : std::make_unique<Engine::PreferenceStore>());
    // Only while the run is set up: the world may be given another store later.
    Engine::PreferenceStore& preferences = world.GetPreferences();
    if (recordedPreferences) {
        // Of a file that was there and was read: a missing one holds none yet, and one that could not
        // be read or was damaged the store has spoken of at load.
        std::error_code gone;
        if (options.preferencesFile && !preferences.LoadFailure() && !preferences.KeptAside() &&
            std::filesystem::exists(*options.preferencesFile, gone) && preferences.Text() != *recordedPreferences && !options.quiet)
            err << fmt::format("velmora: --prefs {0} holds other preferences than the run of {1} started from; the replay plays "
                               "from the recorded ones and saves what it makes of them to {0}.\n",
                               options.preferencesFile->string(), options.replay);
        // The replay read them already: they are the store's own text.
        std::string why;
        if (const auto recorded = Engine::PreferenceStore::FromText(*recordedPreferences, why)) preferences.TakeValuesOf(*recorded);
    }
    start.preferences = preferences.Text();
    world.GetSceneManager().SceneLoaded += Engine::Delegate<Engine::Scene&, Engine::LoadSceneMode>::Make(
        &world, nullptr, [](Engine::Scene& scene, Engine::LoadSceneMode) {
            Engine::Log::Info("Scene loaded: " + scene.Name());
        });
    world.GetSceneManager().SceneUnloaded += Engine::Delegate<Engine::Scene&>::Make(
        &world, nullptr, [](Engine::Scene& scene) { Engine::Log::Info("Scene unloaded: " + scene.Name()); });

    if (!RegisterContent(world, err) || !BeginPlay(world, options, err, std::move(start))) {
        err << CouldNotStart;
        return CommandLine::StartFailed;
    }
    Engine::InputSystem& input = world.GetSubsystem<Engine::InputSystem>();
    auto* autopilot = dynamic_cast<Autopilot::Autopilot*>(input.Source());
    const auto* replay = dynamic_cast<const Engine::InputReplay*>(input.Source());
    // Frame by frame, as RunFrames would run them, so the run can end between two: on a signal, or
    // once the transcript is lost.
    const auto goOn = [&] { return !world.QuitRequested() && !stopSignals.Received() && !transcript.Failed(); };
    int ran = 0;
    if (autopilot) {
        const int cap = options.frames.value_or(PlayOptions::AutopilotFrameCap);
        while (ran < cap && !autopilot->Finished() && goOn()) ran += world.RunFrames(1);
    } else {
        const int frames = options.frames.value_or(replay ? static_cast<int>(replay->FrameCount()) : PlayOptions::DefaultFrames);
        while (ran < frames && goOn()) ran += world.RunFrames(1);
    }
    // A score line still waiting for its level's play-over line is not lost with the run.
    Common::Game::LevelEnd::EndLevel(world);
    const int stoppedBy = stopSignals.Received();
    const std::string ending = world.QuitRequested() ? " (quit)"
                               : stoppedBy          ? fmt::format(" (interrupted by {0})", StopSignals::Name(stoppedBy))
                               : transcript.Failed() ? " (the transcript could not be written)"
                                                     : "";
    Engine::Log::Info(fmt::format("Run ended after {0} frame{1}{2}.", ran, ran == 1 ? "" : "s", ending));
    world.Quit();

    bool whole = true;
    if (autopilot) {
        const Autopilot::Tour& tour = autopilot->GetTour();
        if (autopilot->RoundComplete()) {
            if (!options.quiet)
                err << fmt::format("velmora: the autopilot played {0} episodes and is back in {1}.\n", tour.PlayedCount(),
                                   tour.HubScene());
        } else {
            err << fmt::format("velmora: the autopilot did not finish its round: {0}.\n",
                               autopilot->Trouble().empty() ? fmt::format("stopped after {0} frames", ran) : autopilot->Trouble());
            // What it did last, in seconds of the run.
            const auto& journal = autopilot->Journal();
            for (std::size_t i = journal.size() > 10 ? journal.size() - 10 : 0; i < journal.size(); ++i)
                err << "velmora: autopilot at " << journal[i] << "\n";
            whole = false;
        }
    }
    if (!input.StopRecording()) {
        err << fmt::format("velmora: the input recording {0} is not whole.\n", options.record);
        whole = false;
    }
    if (!world.GetPreferences().Save()) {
        err << fmt::format("velmora: the preferences were not saved to {0}.\n", world.GetPreferences().File().string());
        whole = false;
    }
    if (transcript.Errors() > 0) {
        transcript.Report(err);
        whole = false;
    }
    transcript.Flush();
    if (transcript.Failed()) {
        err << transcript.Failure();
        whole = false;
    }
    // Whatever ended it, a signal's code says so: the shell's convention, 128 and the signal.
    if (const int signal = stopSignals.Received()) {
        err << fmt::format("velmora: the run was interrupted by {0}.\n", StopSignals::Name(signal));
        return 128 + signal;
    }
    return whole ? CommandLine::Success : CommandLine::RunFailed;
}

}  // namespace

int CommandLine::Run(int argc, const char* const* argv, std::ostream& out, std::ostream& terminal) {
    // What the run says about itself quotes its arguments, file names and lines of its files: a byte
    // of those that is not printable text must not reach the terminal as it is. The transcript is the
    // log's, byte for byte, and is left as it is.
    EscapingBuffer escaping(terminal);
    std::ostream err(&escaping);
    CLI::App app{"Velmora: runs the game headless, drives the controller and prints what happens."};
    app.footer(
        "Messages on stderr show each byte that is not printable text as an escape (\\xHH, a tab \\t).\n"
        "Exit codes: 0 done and saved; 1 the run could not start (an input file, a file it would write, the "
        "recording's game; nothing is written), stdout is closed, or the help could not be written; 2 bad or "
        "contradicting arguments, refused before anything runs; 3 the run ended but something failed (an error, preferences not "
        "saved, recording not whole, the transcript not written, the autopilot's round not finished); 130 or 143 "
        "SIGINT or SIGTERM ended the run at the end of a frame, saved and recorded as any end.");
    app.require_subcommand(1);
    PlayOptions options;
    std::string noDataFolder;
    const std::optional<std::filesystem::path> dataFolder = DataFolder::Locate(noDataFolder);
    const std::string defaultPreferences =
        dataFolder ? (*dataFolder / DataFolder::PreferencesFileName).string() : "none: " + noDataFolder;
    CLI::App* play = app.add_subcommand("play", "Boot the first scene and run frames headless.");
    play->add_option("--frames", options.frames,
                     fmt::format("Frames to run, 60 a second (a replay: as many as its recording holds; the autopilot: its "
                                 "round, up to {0})",
                                 PlayOptions::AutopilotFrameCap))
        ->transform(DecimalIn(0, 100000000))
        ->default_str(std::to_string(PlayOptions::DefaultFrames));
    const Catalogue catalogue;
    play->add_option("--game", options.game,
                     fmt::format("Game to play after boot: {0} (none: stay in the hub the game boots into; a replay: its "
                                 "recording's)",
                                 catalogue.GameList()))
        ->transform(DecimalIn(0, catalogue.Games() - 1))
        ->default_str("none");
    play->add_option("--level", options.level,
                     fmt::format("Level within the game --game asks for, and only with --game or a replay of a recording that "
                                 "asked for a game ({0}; none: 0 of that game; a replay: its recording's)",
                                 catalogue.LevelRange()))
        ->transform(DecimalIn(0, catalogue.MostLevels() - 1))
        ->default_str("none");
    play->add_option("--prefs", options.preferencesFile,
                     "Preference file, kept between runs (by default the one shown, in the user's data folder, made when missing)")
        ->default_str(defaultPreferences)
        ->check(NamesAFile());
    play->add_option("--seed", options.seed, "Seed of the random generator (a replay: its recording's)")
        ->transform(DecimalIn(0, UINT64_MAX))
        ->default_str(std::to_string(PlayOptions::DefaultSeed));
    play->add_option("--script", options.script, "Drive the controller from this script (not with --replay or --autopilot)")
        ->default_str("none")
        ->check(NamesAFile());
    play->add_option("--record", options.record,
                     "Record the run's input, with its seed, game and level, to this file (not with --replay)")
        ->default_str("none")
        ->check(NamesAFile());
    play->add_option("--replay", options.replay,
                     "Replay a recorded run, with the recording's seed, game and level (not with --record, --script or --autopilot)")
        ->default_str("none")
        ->check(NamesAFile());
    play->add_flag("--autopilot", options.autopilot,
                   "Play the game automatically: every episode from the hub and back, with --game that game first; not with "
                   "--script or --replay (deterministic for --seed; off unless given)");
    play->add_flag("--quiet", options.quiet, "Print nothing but errors; not with --verbose (off unless given)");
    play->add_flag("--verbose", options.verbose,
                   "Print the log's detail lines too: the save records' text each time it is stored; not with --quiet (off "
                   "unless given)");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Where no command was taken the library would say only that one is required, even of a word
        // that was meant as one.
        if (!*play && e.get_exit_code() != 0) {
            const std::vector<std::string> rest = app.remaining();
            if (!rest.empty() && !rest.front().starts_with('-')) err << "velmora: " << rest.front() << " is not a command of velmora;";
            else err << "velmora: no command given;";
            err << " its one command is play (velmora play --help lists its options).\n";
            return BadArguments;
        }
        const int code = app.exit(e, out, err);
        // The help goes to `out`, which may take nothing (a full disk): asked for and not shown, it failed.
        errno = 0;
        if (!out.flush()) {
            err << fmt::format("velmora: the help could not be written{0}.\n", errno ? fmt::format(": {0}", std::strerror(errno)) : "");
            return StartFailed;
        }
        return code == 0 ? Success : BadArguments;
    }
    if (!options.record.empty() && !options.replay.empty()) {
        err << "velmora: --record and --replay cannot be used together.\n";
        return BadArguments;
    }
    if (!options.script.empty() && !options.replay.empty()) {
        err << "velmora: --script and --replay cannot be used together.\n";
        return BadArguments;
    }
    if (options.quiet && options.verbose) {
        err << "velmora: --quiet and --verbose cannot be used together.\n";
        return BadArguments;
    }
    if (const std::string why = catalogue.Refusal(options); !why.empty()) {
        err << "velmora: " << why << "\n";
        return BadArguments;
    }
    // A replay's game may be its recording's: RunSettings::Take sees to those.
    if (const std::string why = LevelWithoutGame(options); options.replay.empty() && !why.empty()) {
        err << "velmora: " << why << "\n";
        return BadArguments;
    }
    if (const char* other = AutopilotConflict(options)) {
        err << fmt::format("velmora: --autopilot cannot be used together with {0}.\n", other);
        return BadArguments;
    }
    if (*play) return Play(options, out, err);
    return Success;
}

}  // namespace Velmora::App
