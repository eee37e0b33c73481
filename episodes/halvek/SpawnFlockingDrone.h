#pragma once
#include <vector>

#include "engine/core/Component.h"

namespace Halvek {

// Starts one of its drone groups, drawn at random, then switches itself off.
class SpawnFlockingDrone : public Engine::Component {
public:
    std::vector<int> useID;

    void OnActivate() override;
    int SelectedID() const { return selectedID; }

private:
    int selectedID = 0;
};

}  // namespace Halvek
