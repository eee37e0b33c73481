// velmora: runs the game headless and prints what happens.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <iostream>

#include "app/Content.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/math/Random.h"
#include "engine/platform/PreferenceStore.h"

namespace {

const char* LevelName(Engine::LogLevel level) {
    switch (level) {
        case Engine::LogLevel::Info: return "info";
        case Engine::LogLevel::Warning: return "warning";
        case Engine::LogLevel::Error: return "error";
    }
    return "info";
}

int Play(const Velmora::App::PlayOptions& options) {
    Engine::Log::SetCapacity(10000);
    Engine::World world;
    Engine::Random::InitState(options.seed);
    world.SetPreferences(std::make_unique<Engine::PreferenceStore>(options.preferencesFile));
    if (!options.quiet) {
        Engine::Log::SetEcho([&world](const Engine::LogEntry& entry) {
            std::printf("[%6llu] %-7s %s\n", static_cast<unsigned long long>(world.GetTime().frameCount),
                        LevelName(entry.level), entry.text.c_str());
        });
    }
    world.GetSceneManager().SceneLoaded += Engine::Delegate<Engine::Scene&, Engine::LoadSceneMode>::Make(
        &world, nullptr, [](Engine::Scene& scene, Engine::LoadSceneMode) {
            Engine::Log::Info("Scene loaded: " + scene.Name());
        });
    world.GetSceneManager().SceneUnloaded += Engine::Delegate<Engine::Scene&>::Make(
        &world, nullptr, [](Engine::Scene& scene) { Engine::Log::Info("Scene unloaded: " + scene.Name()); });

    Velmora::App::RegisterContent(world);
    if (!Velmora::App::BeginPlay(world, options)) {
        std::fprintf(stderr, "velmora: the game could not start.\n");
        Engine::Log::SetEcho(nullptr);
        return 1;
    }
    const int ran = world.RunFrames(options.frames);
    Engine::Log::Info(fmt::format("Run ended after {0} frames{1}.", ran, world.QuitRequested() ? " (quit)" : ""));
    world.Quit();
    world.GetPreferences().Save();
    Engine::Log::SetEcho(nullptr);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Velmora: runs the game headless, drives the controller and prints what happens."};
    app.require_subcommand(1);
    Velmora::App::PlayOptions options;
    CLI::App* play = app.add_subcommand("play", "Boot the first scene and run frames headless.");
    play->add_option("--frames", options.frames, "Frames to run (60 a second)")->check(CLI::Range(0, 100000000));
    play->add_option("--game", options.game, "Game index to play after boot (0 is the hub)")->check(CLI::Range(0, 1000));
    play->add_option("--level", options.level, "Level index within that game")->check(CLI::Range(0, 1000));
    play->add_option("--prefs", options.preferencesFile, "Preference file (kept between runs)");
    play->add_option("--seed", options.seed, "Seed of the random generator");
    play->add_option("--script", options.script, "Drive the controller from this script")->check(CLI::ExistingFile);
    play->add_option("--record", options.record, "Record the run's input to this file");
    play->add_option("--replay", options.replay, "Replay a recorded run")->check(CLI::ExistingFile);
    play->add_flag("--quiet", options.quiet, "Print nothing but errors");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e);
    }
    if (!options.record.empty() && !options.replay.empty()) {
        std::cerr << "velmora: --record and --replay cannot be used together.\n";
        return 2;
    }
    if (*play) return Play(options);
    return 0;
}
