#pragma once
// A level reached as `velmora play --autopilot --game N` reaches it: the game's first scene with its
// managers, the hub, the level's loading scene and briefing passed by the autopilot, and the level's
// scene built by the benchmark's own builder registered under the level's name (a tuned level), and
// no episode transcript (the story a headless run writes into its log, line by line). Once
// the level has begun a held controller takes over from the autopilot: what `Held` leaves in the
// frame is what the input layer samples every frame from then on.
#include <memory>
#include <string>

#include "engine/core/SceneRegistry.h"
#include "engine/input/InputFrame.h"

namespace Engine {
class World;
}

namespace Bench {

class LevelInGame {
public:
    // Plays up to the level `game` (level 0) of the game's catalogue, whose scene is `sceneName`,
    // built by `build`; at most `maxFrames` frames.
    LevelInGame(Engine::World& world, int game, const std::string& sceneName, Engine::SceneBuilder build,
                int maxFrames = 6000);
    LevelInGame(const LevelInGame&) = delete;
    LevelInGame& operator=(const LevelInGame&) = delete;

    // True once the level has begun and the held controller (connected) has taken over.
    bool Begun() const { return held != nullptr; }
    Engine::InputFrame& Held();

private:
    // Shared with the input layer's source, so it stays this benchmark's to change whatever the
    // input layer does with the source.
    std::shared_ptr<Engine::InputFrame> held;
};

}  // namespace Bench
