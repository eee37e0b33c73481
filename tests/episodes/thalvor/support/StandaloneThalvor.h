#pragma once
// The underwater level in a world of its own: the game's five clocks (the first scene's, which such a
// world lacks) and the level, in one scene, with play begun by hand. Shared by the level's tests that
// need no level flow and by its benchmark.
#include "engine/core/Scene.h"
#include "episodes/thalvor/content/ThalvorScene.h"
#include "tests/common/support/GameClocks.h"

namespace ThalvorTest {

inline Thalvor::Content::ThalvorScene::Level BuildStandaloneThalvor(Engine::Scene& scene,
                                                                    const Thalvor::Content::ThalvorTuning& tuning = {}) {
    CommonTest::BuildGameClocks(scene);
    return Thalvor::Content::ThalvorScene::BuildTuned(scene, tuning);
}

}  // namespace ThalvorTest
