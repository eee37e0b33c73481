#pragma once
// The game's five global clocks, which the first scene brings in the game, for a level loaded in a
// world of its own (the episodes' stand-alone tests and their benchmarks).
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/timecontrol/GlobalClock.h"

namespace CommonTest {

inline void BuildGameClocks(Engine::Scene& scene) {
    Engine::GameObject& clocks = scene.CreateGameObject("Clocks");
    const char* Clocks[][2] = {{"Root", ""}, {"SystemUI", "Root"}, {"UI", "Root"}, {"Game", "Root"}, {"Level", "Game"}};
    for (auto& line : Clocks) {
        auto& clock = clocks.AddComponent<Engine::GlobalClock>();
        clock.SetKey(line[0]);
        clock.SetParentKey(line[1]);
    }
}

}  // namespace CommonTest
