/*
 * Initializes the hand with the arena's manager at creation, then on activation selects the
 * visible weapon before the base class activates, provided that initialization succeeded.
 */
#include "episodes/orthelle/prototype/QXControllerLeftHand.h"

#include "episodes/orthelle/OrthelleManager.h"
#include "episodes/orthelle/prototype/HandWeapons.h"

namespace Orthelle::Prototype {

void QXControllerLeftHand::OnCreate() {
    HandController::OnCreate();
    Initialize(OrthelleManagerRef.Get());
}

void QXControllerLeftHand::OnActivate() {
    if (Initialized()) HandWeapons::Show(*this, LeftSword.Get(), LeftShield.Get());
    HandController::OnActivate();
}

}  // namespace Orthelle::Prototype
