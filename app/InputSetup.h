#pragma once
// Sets where a headless run's controller, head and key input come from (--script, --replay,
// --autopilot) and whether the run is recorded (--record).
#include <iostream>
#include <memory>
#include <ostream>

#include "app/Content.h"

namespace Engine {
class World;
}

namespace Velmora::App {

// The other input option given with --autopilot ("--script" or "--replay"), or none.
const char* AutopilotConflict(const PlayOptions& options);

// The script options.script names, read and set to aim the pointer by the game's arm model; none
// (after printing why to `err`) when it cannot be read or parsed.
std::unique_ptr<Engine::InputScript> ReadScript(const PlayOptions& options, std::ostream& err);

// The script and the recording are taken from `start` when the caller has read them, else read here.
// Returns false (after printing why to `err`) when a file cannot be read, parsed or created; whether
// the recording would overwrite another of the run's files, or could not be written, is checked
// before (RunFilesApart, RunFilesWritable). A recording made here keeps the run's settings and the
// preferences it started from (`start`).
bool ConfigureInput(Engine::World& world, const PlayOptions& options, std::ostream& err = std::cerr, RunStart start = {});

}  // namespace Velmora::App
