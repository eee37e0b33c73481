#pragma once
// The arena with its enemies in a world of its own: the game's five clocks (the first scene's, which
// such a world lacks), the arena and the enemy content, in one scene. Shared by the enemy tests and
// the arena benchmark.
#include "engine/core/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/timecontrol/GlobalClock.h"
#include "episodes/orthelle/content/EnemyContent.h"
#include "episodes/orthelle/content/OrthelleScene.h"

namespace OrthelleTest {

inline Orthelle::Content::OrthelleScene::Arena BuildStandaloneArena(Engine::Scene& scene) {
    Engine::GameObject& clocks = scene.CreateGameObject("Clocks");
    const char* Clocks[][2] = {{"Root", ""}, {"SystemUI", "Root"}, {"UI", "Root"}, {"Game", "Root"}, {"Level", "Game"}};
    for (auto& line : Clocks) {
        auto& clock = clocks.AddComponent<Engine::GlobalClock>();
        clock.SetKey(line[0]);
        clock.SetParentKey(line[1]);
    }
    Orthelle::Content::OrthelleScene::Arena arena = Orthelle::Content::OrthelleScene::BuildArena(scene);
    Orthelle::Content::EnemyContent::Build(scene, arena);
    return arena;
}

}  // namespace OrthelleTest
