#pragma once
// Scene content of the underwater level "Thalvor": the episode's game manager and pause handler, the
// level controller "TK_LevelController" with the phases' speeds and fog, the player rig, the boss, the
// voice lines, the fish and lights, and the endless track with its module pools.
#include "engine/core/Handle.h"
#include "engine/math/Math.h"
#include "episodes/thalvor/content/BossContent.h"
#include "episodes/thalvor/content/TrackContent.h"

namespace Engine {
class GameObject;
class Scene;
class SceneRegistry;
}  // namespace Engine

namespace Thalvor {
class ThalvorGameManager;
}

namespace Thalvor::Environment {
class LevelController;
}

namespace Thalvor::Content {

// Level settings a run may change; the defaults are the game's.
struct ThalvorTuning {
    // Beyond this distance from the player the boss has got away.
    float escapeDistance = 2000.0f;
};

class ThalvorScene {
public:
    static constexpr const char* SceneName = "Thalvor";
    static constexpr const char* LevelClock = "Level";
    // The pause handler's clock: the game's clocks ease to 0 while paused.
    static constexpr const char* PauseClock = "SystemUI";
    // Where the rig starts in the starting cave, and how far ahead of it the boss waits.
    static constexpr float StartDepth = -290.0f;
    static constexpr float BossLead = 150.0f;

    // What tests and the other content build onto.
    struct Level {
        Engine::Handle<Engine::GameObject> managers;
        Engine::Handle<ThalvorGameManager> manager;
        Engine::Handle<Environment::LevelController> controller;
        Engine::Handle<Engine::GameObject> player;  // the rig
        Engine::Handle<Engine::GameObject> head;    // the main camera
        Engine::Handle<Engine::GameObject> boss;
        TrackContent::Track track;
        BossContent::Parts bossParts;
    };

    using Tuning = ThalvorTuning;

    static void Register(Engine::SceneRegistry& registry, Tuning tuning = {});
    static void Build(Engine::Scene& scene);
    static Level BuildTuned(Engine::Scene& scene, const Tuning& tuning);
};

}  // namespace Thalvor::Content
