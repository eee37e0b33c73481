#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cstdint>
#include <string>
#include <system_error>

#include <fmt/format.h>

#include "app/Autopilot/Autopilot.h"
#include "app/Content.h"
#include "app/InputSetup.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputReplay.h"
#include "engine/input/InputSystem.h"
#include "engine/math/Random.h"
#include "engine/platform/PreferenceStore.h"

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

// A number in plain decimal within [min, max]. The library's own conversion reads "010" as octal and
// saturates what is out of range; this check leaves it only the canonical decimal text.
CLI::Validator DecimalIn(std::uint64_t min, std::uint64_t max) {
    return CLI::Validator(
        [min, max](std::string& text) -> std::string {
            std::uint64_t value = 0;
            const char* end = text.data() + text.size();
            const auto [ptr, ec] = std::from_chars(text.data(), end, value);
            if (text.empty() || ptr != end || ec == std::errc::invalid_argument)
                return fmt::format("'{0}' is not a decimal number", text);
            if (ec == std::errc::result_out_of_range || value < min || value > max)
                return fmt::format("{0} is not between {1} and {2}", text, min, max);
            text = std::to_string(value);
            return std::string();
        },
        fmt::format("decimal {0} to {1}", min, max));
}

// Echoes the log for the run's life, counting its errors.
class Transcript {
public:
    Transcript(Engine::World& world, std::ostream& out, bool quiet) {
        Engine::Log::SetEcho([this, &world, &out, quiet](const Engine::LogEntry& entry) {
            if (entry.level == Engine::LogLevel::Error) ++errors;
            if (quiet && entry.level != Engine::LogLevel::Error) return;
            out << fmt::format("[{0:6}] {1:<7} {2}\n", world.GetTime().frameCount, LevelName(entry.level), entry.text);
        });
    }
    ~Transcript() { Engine::Log::SetEcho(nullptr); }
    Transcript(const Transcript&) = delete;
    Transcript& operator=(const Transcript&) = delete;

    int Errors() const { return errors; }

private:
    int errors = 0;
};

int Play(const PlayOptions& options, std::ostream& out, std::ostream& err) {
    Engine::Log::SetCapacity(10000);
    Engine::World world;
    Engine::Random::InitState(options.seed);
    // Echo first, so what the store says about the file at load is printed too.
    Transcript transcript(world, out, options.quiet);
    world.SetPreferences(std::make_unique<Engine::PreferenceStore>(options.preferencesFile));
    world.GetSceneManager().SceneLoaded += Engine::Delegate<Engine::Scene&, Engine::LoadSceneMode>::Make(
        &world, nullptr, [](Engine::Scene& scene, Engine::LoadSceneMode) {
            Engine::Log::Info("Scene loaded: " + scene.Name());
        });
    world.GetSceneManager().SceneUnloaded += Engine::Delegate<Engine::Scene&>::Make(
        &world, nullptr, [](Engine::Scene& scene) { Engine::Log::Info("Scene unloaded: " + scene.Name()); });

    if (!RegisterContent(world, err) || !BeginPlay(world, options, err)) {
        err << "velmora: the game could not start.\n";
        return CommandLine::StartFailed;
    }
    Engine::InputSystem& input = world.GetSubsystem<Engine::InputSystem>();
    auto* autopilot = dynamic_cast<Autopilot::Autopilot*>(input.Source());
    const auto* replay = dynamic_cast<const Engine::InputReplay*>(input.Source());
    int ran = 0;
    if (autopilot) {
        const int cap = options.frames.value_or(PlayOptions::AutopilotFrameCap);
        while (ran < cap && !autopilot->Finished() && !world.QuitRequested()) ran += world.RunFrames(1);
    } else {
        const int frames = options.frames.value_or(replay ? static_cast<int>(replay->FrameCount()) : PlayOptions::DefaultFrames);
        ran = world.RunFrames(frames);
    }
    Engine::Log::Info(fmt::format("Run ended after {0} frames{1}.", ran, world.QuitRequested() ? " (quit)" : ""));
    world.Quit();

    bool whole = true;
    if (autopilot) {
        const Autopilot::Tour& tour = autopilot->GetTour();
        if (autopilot->RoundComplete()) {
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
        err << fmt::format("velmora: the preferences were not saved to {0}.\n", options.preferencesFile.string());
        whole = false;
    }
    if (transcript.Errors() > 0) {
        err << fmt::format("velmora: {0} error{1} during the run.\n", transcript.Errors(), transcript.Errors() == 1 ? "" : "s");
        whole = false;
    }
    out.flush();
    return whole ? CommandLine::Success : CommandLine::RunFailed;
}

}  // namespace

int CommandLine::Run(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    CLI::App app{"Velmora: runs the game headless, drives the controller and prints what happens."};
    app.footer(
        "Exit codes: 0 done and saved; 1 the run could not start; 2 bad arguments; 3 the run ended but something "
        "failed (an error, preferences not saved, recording not whole).");
    app.require_subcommand(1);
    PlayOptions options;
    CLI::App* play = app.add_subcommand("play", "Boot the first scene and run frames headless.");
    play->add_option("--frames", options.frames,
                     "Frames to run (60 a second; 3600, a replay's recording, or the autopilot's round unless given)")
        ->transform(DecimalIn(0, 100000000));
    // The catalogue checks the game and level once it is loaded.
    play->add_option("--game", options.game, "Game index to play after boot (0 is the hub)")->transform(DecimalIn(0, 1000000));
    play->add_option("--level", options.level, "Level index within that game")->transform(DecimalIn(0, 1000000));
    play->add_option("--prefs", options.preferencesFile, "Preference file (kept between runs)");
    play->add_option("--seed", options.seed, "Seed of the random generator")->transform(DecimalIn(0, UINT64_MAX));
    play->add_option("--script", options.script, "Drive the controller from this script");
    play->add_option("--record", options.record, "Record the run's input to this file");
    play->add_option("--replay", options.replay, "Replay a recorded run");
    play->add_flag("--autopilot", options.autopilot,
                   "Play the game automatically: every episode from the hub and back (deterministic for --seed)");
    play->add_flag("--quiet", options.quiet, "Print nothing but errors");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        const int code = app.exit(e, out, err);
        return code == 0 ? Success : BadArguments;
    }
    if (!options.record.empty() && !options.replay.empty()) {
        err << "velmora: --record and --replay cannot be used together.\n";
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
