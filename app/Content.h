#pragma once
// Registers every scene of the game with a world, and says what a headless run should do.
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "common/content/ContentEntry.h"
#include "engine/input/InputReplay.h"
#include "engine/input/InputScript.h"

namespace Engine {
class World;
}

namespace Velmora::App {

struct PlayOptions {
    static constexpr int DefaultFrames = 3600;
    // An autopilot's round of every episode is stopped after this many frames (20 minutes).
    static constexpr int AutopilotFrameCap = 72000;
    static constexpr std::uint64_t DefaultSeed = 1;
    // The highest game or level index a recording may name; the catalogue then checks it. The command
    // line takes only what the catalogue has.
    static constexpr int MaximumIndex = 1000000;

    // Frames to run. None: DefaultFrames, a replay's whole recording, or the autopilot's round (up to
    // AutopilotFrameCap).
    std::optional<int> frames;
    std::optional<int> game;   // game index to play after boot (none: the default scene's own)
    std::optional<int> level;  // level index within that game
    // None: the preference file in the user's data folder (DataFolder), which the command line sets.
    std::optional<std::filesystem::path> preferencesFile;
    // None: a replay's recorded seed, else DefaultSeed.
    std::optional<std::uint64_t> seed;
    std::string script;  // input script file
    std::string record;  // write a recording of the run here
    std::string replay;  // replay this recording
    bool autopilot = false;  // the autopilot plays
    bool quiet = false;
    bool verbose = false;  // the transcript shows the log's detail lines too

    std::uint64_t Seed() const { return seed.value_or(DefaultSeed); }
};

// Registers the game's parts (GameEntries) with the world: every scene builder by scene name, each
// level no part builds as its bare level, and the parts' autopilot players and transcripts. Returns
// false (after printing why to `err`) when the parts clash, and then registers nothing.
bool RegisterContent(Engine::World& world, std::ostream& err = std::cerr);
// The same for a list of parts of the caller's own.
bool RegisterContent(Engine::World& world, std::vector<Common::Content::ContentEntry> entries, std::ostream& err = std::cerr);

// Why the game and level `options` ask for are not in the game's catalogue, naming the recording they
// came from; empty when they are. Boots nothing and prints nothing.
std::string CatalogueRefusal(const PlayOptions& options);

// What the caller has read before the run is set up.
struct RunStart {
    // The recording options.replay names, when the caller has read it already (the command line does,
    // to take the recorded run's settings before the run is seeded); otherwise it is read here.
    std::unique_ptr<Engine::InputReplay> replay;
    // The script options.script names, when the caller has read it already (the command line does, so
    // a run refused over it has made nothing); otherwise it is read here.
    std::unique_ptr<Engine::InputScript> script;
    // The preferences' text as the run found them, before the first scene, which a recording keeps;
    // none: the world's preferences as they are when the input is set up.
    std::optional<std::string> preferences;
};

// Boots the first scene and sets up what `options` asks for. Returns false (after printing why to
// `err`) when the run cannot start; a game or level the catalogue does not have (CatalogueRefusal) is
// refused before the scene boots.
bool BeginPlay(Engine::World& world, const PlayOptions& options, std::ostream& err = std::cerr, RunStart start = {});

}  // namespace Velmora::App
