/*
 * Adds the manager's points per machine-gun kill to its running total, on a direct call or through
 * CallNamed; with no manager found in OnCreate a kill adds nothing.
 */
#include "episodes/corvane/car/scoring/BaseMinigunKills.h"

#include "engine/core/World.h"
#include "episodes/corvane/CorvaneGameManager.h"

namespace Corvane::Car::Scoring {

void BaseMinigunKills::OnCreate() {
    corvaneGameManager = Engine::Handle<CorvaneGameManager>(GetWorld().FindObjectOfType<CorvaneGameManager>());
}

void BaseMinigunKills::IncrementMachineGunKills() {
    if (CorvaneGameManager* manager = corvaneGameManager.Get())
        manager->CurrentPointsForMachineGunKills += manager->PointsForMachineGunKills;
}

// Names other than this one go on to Component, whose answer is returned.
bool BaseMinigunKills::CallNamed(std::string_view name) {
    if (name != "IncrementMachineGunKills") return Component::CallNamed(name);
    IncrementMachineGunKills();
    return true;
}

}  // namespace Corvane::Car::Scoring
