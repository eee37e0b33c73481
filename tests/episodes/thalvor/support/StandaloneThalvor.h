#pragma once
// The underwater level in a world of its own: the game's five clocks (the first scene's, which such a
// world lacks) and the level, in one scene, with play begun by hand. Shared by the level's tests that
// need no level flow and by its benchmark.
#include "engine/core/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/timecontrol/GlobalClock.h"
#include "episodes/thalvor/content/ThalvorScene.h"

namespace ThalvorTest {

inline Thalvor::Content::ThalvorScene::Level BuildStandaloneThalvor(Engine::Scene& scene,
                                                                    const Thalvor::Content::ThalvorTuning& tuning = {}) {
    Engine::GameObject& clocks = scene.CreateGameObject("Clocks");
    const char* Clocks[][2] = {{"Root", ""}, {"SystemUI", "Root"}, {"UI", "Root"}, {"Game", "Root"}, {"Level", "Game"}};
    for (auto& line : Clocks) {
        auto& clock = clocks.AddComponent<Engine::GlobalClock>();
        clock.SetKey(line[0]);
        clock.SetParentKey(line[1]);
    }
    return Thalvor::Content::ThalvorScene::BuildTuned(scene, tuning);
}

}  // namespace ThalvorTest
