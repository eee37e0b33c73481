#pragma once
// The arena with its enemies in a world of its own: the game's five clocks (the first scene's, which
// such a world lacks), the arena and the enemy content, in one scene. Shared by the enemy tests and
// the arena benchmark.
#include "engine/core/Scene.h"
#include "episodes/orthelle/content/EnemyContent.h"
#include "episodes/orthelle/content/OrthelleScene.h"
#include "tests/common/support/GameClocks.h"

namespace OrthelleTest {

inline Orthelle::Content::OrthelleScene::Arena BuildStandaloneArena(Engine::Scene& scene) {
    CommonTest::BuildGameClocks(scene);
    Orthelle::Content::OrthelleScene::Arena arena = Orthelle::Content::OrthelleScene::BuildArena(scene);
    Orthelle::Content::EnemyContent::Build(scene, arena);
    return arena;
}

}  // namespace OrthelleTest
