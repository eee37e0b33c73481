#pragma once
// Chooses anew, each time it is switched on, which of its obstacle groups stand in the module: each
// one with a chance of 1 in obstacleOdds (a uniform draw from [0, obstacleOdds] below 1). Without a
// list set it takes the groups among its children, once.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Thalvor::Environment {

class RandomObstacle;

class RandomObstaclesToggle : public Engine::Component {
public:
    std::vector<Engine::Ref<RandomObstacle>> obstacles;
    float obstacleOdds = 2.0f;

    void OnActivate() override;
    void toggleobstacles(bool on);
    void randomActivateobstacles(float odds);
};

}  // namespace Thalvor::Environment
