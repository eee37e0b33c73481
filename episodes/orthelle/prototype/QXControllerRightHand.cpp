/*
 * Mirrors the left hand: creation passes the arena's manager to the base class, and activation
 * chooses between the right sword and shield before base activation.
 */
#include "episodes/orthelle/prototype/QXControllerRightHand.h"

#include "episodes/orthelle/OrthelleManager.h"
#include "episodes/orthelle/prototype/HandWeapons.h"

namespace Orthelle::Prototype {

void QXControllerRightHand::OnCreate() {
    HandController::OnCreate();
    Initialize(OrthelleManagerRef.Get());
}

void QXControllerRightHand::OnActivate() {
    if (Initialized()) HandWeapons::Show(*this, RightSword.Get(), RightShield.Get());
    HandController::OnActivate();
}

}  // namespace Orthelle::Prototype
