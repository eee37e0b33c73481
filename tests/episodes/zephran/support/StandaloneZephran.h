#pragma once
// The running level in a world of its own: the game's five clocks (the first scene's, which such a
// world lacks) and the level, in one scene, with play begun by hand. Used by the level's benchmark.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/timecontrol/GlobalClock.h"
#include "episodes/zephran/content/ZephranScene.h"

namespace ZephranTest {

inline Zephran::Content::ZephranScene::Level BuildStandaloneZephran(Engine::Scene& scene,
                                                                    const Zephran::Content::ZephranTuning& tuning = {}) {
    Engine::GameObject& clocks = scene.CreateGameObject("Clocks");
    const char* Clocks[][2] = {{"Root", ""}, {"SystemUI", "Root"}, {"UI", "Root"}, {"Game", "Root"}, {"Level", "Game"}};
    for (auto& line : Clocks) {
        auto& clock = clocks.AddComponent<Engine::GlobalClock>();
        clock.SetKey(line[0]);
        clock.SetParentKey(line[1]);
    }
    return Zephran::Content::ZephranScene::BuildTuned(scene, tuning);
}

}  // namespace ZephranTest
