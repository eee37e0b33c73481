#pragma once
// Which weapon a hand of the two-hand rig shows: with two controllers the left hand holds the shield
// and the right the sword; a single controller holds the sword when it is in the player's preferred
// hand's side and the shield otherwise; a hand without a controller shows the shield.
#include "common/input/HandController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace Orthelle {
class OrthelleManager;
}

namespace Orthelle::Prototype {

struct HandWeapons {
    using Hand = Common::Input::HandController::Hand;
    // Switches `sword` and `shield` of the hand `controller` serves.
    static void Show(const Common::Input::HandController& controller, Engine::GameObject* sword, Engine::GameObject* shield);
};

}  // namespace Orthelle::Prototype
