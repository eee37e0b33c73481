/*
 * Draws a new set of obstacle groups at each activation. Groups found among the children are kept
 * in the list, so the search, which includes inactive ones, is not repeated while the list has
 * entries.
 */
#include "episodes/thalvor/environment/RandomObstaclesToggle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "episodes/thalvor/environment/RandomObstacle.h"

namespace Thalvor::Environment {

void RandomObstaclesToggle::OnActivate() {
    if (obstacles.empty()) {
        std::vector<RandomObstacle*> found;
        GetComponentsInChildren<RandomObstacle>(found, true);
        for (RandomObstacle* obstacle : found) obstacles.emplace_back(obstacle);
    }
    // All off first, so that a chosen group is switched on afresh and its RandomObstacle restores
    // the parts.
    toggleobstacles(false);
    randomActivateobstacles(obstacleOdds);
}

void RandomObstaclesToggle::toggleobstacles(bool on) {
    for (const auto& obstacle : obstacles)
        if (RandomObstacle* o = obstacle.Get()) o->GetGameObject().SetActive(on);
}

void RandomObstaclesToggle::randomActivateobstacles(float odds) {
    for (const auto& obstacle : obstacles)
        if (RandomObstacle* o = obstacle.Get(); o && Engine::Random::Range(0.0f, odds) < 1.0f) o->GetGameObject().SetActive(true);
}

}  // namespace Thalvor::Environment
