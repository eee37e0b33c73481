#pragma once
// Sets where a headless run's controller, head and key input come from (--script, --replay) and
// whether the run is recorded (--record).
namespace Engine {
class World;
}

namespace Velmora::App {

struct PlayOptions;

// Returns false (after printing why) when a file cannot be read, parsed or created.
bool ConfigureInput(Engine::World& world, const PlayOptions& options);

}  // namespace Velmora::App
