#pragma once
// Registers every scene of the game with a world, and says what a headless run should do.
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <optional>
#include <ostream>
#include <string>

namespace Engine {
class World;
}

namespace Velmora::App {

struct PlayOptions {
    static constexpr int DefaultFrames = 3600;
    // An autopilot's round of every episode is stopped after this many frames (20 minutes).
    static constexpr int AutopilotFrameCap = 72000;

    // Frames to run. None: DefaultFrames, a replay's whole recording, or the autopilot's round (up to
    // AutopilotFrameCap).
    std::optional<int> frames;
    std::optional<int> game;   // game index to play after boot (none: the default scene's own)
    std::optional<int> level;  // level index within that game
    std::filesystem::path preferencesFile = "velmora-preferences.txt";
    std::uint64_t seed = 1;
    std::string script;  // input script file
    std::string record;  // write a recording of the run here
    std::string replay;  // replay this recording
    bool autopilot = false;  // the autopilot plays
    bool quiet = false;
};

// Every scene builder of every layer, by scene name.
void RegisterContent(Engine::World& world);

// Boots the first scene and sets up what `options` asks for. Returns false (after printing why to
// `err`) when the run cannot start, among others for a game or level the catalogue does not have.
bool BeginPlay(Engine::World& world, const PlayOptions& options, std::ostream& err = std::cerr);

}  // namespace Velmora::App
