#pragma once
// What one part of the game brings to it: the shared scenes, the hub, an episode. Each part's folder
// makes its entry (a function `Entry()` in its content namespace) and the executable registers the
// list of them (ContentBook); nothing else about a part is known outside its folder.
//
// An episode's entry names its hero's row in the hero table, builds that hero's level scene (and any
// scene of its own), brings the autopilot's player for the scenes a player plays by hand, and may add
// what writes its story into a headless run's transcript.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/autopilot/SceneTargets.h"
#include "engine/core/SceneRegistry.h"

namespace Engine {
class GameObject;
}

namespace Common::Game {
struct HeroRecord;
}

namespace Common::Autopilot {
class ScenePlayer;
}

namespace Common::Content {

struct ContentEntry {
    struct Scene {
        std::string name;
        Engine::SceneBuilder build;
    };
    struct Player {
        std::string scene;
        // Which player plays when several of their scenes are loaded: the highest (a menu over the
        // level loaded behind it), and of equals the last loaded.
        int priority = 0;
        // A fresh player for a run of this seed.
        std::function<std::unique_ptr<Autopilot::ScenePlayer>(std::uint64_t seed)> make;
    };

    // Who brings it, for messages.
    std::string name;
    // The hero whose level it builds; none for the shared scenes and the hub.
    const Game::HeroRecord* hero = nullptr;
    std::vector<Scene> scenes;
    std::vector<Player> players;
    // What its scenes hold that a player opens by looking at it.
    std::vector<Autopilot::LookSense> looks;
    // Adds the components that write its part of a headless run's transcript to the run's director.
    std::function<void(Engine::GameObject& director)> addTranscript;
};

}  // namespace Common::Content
