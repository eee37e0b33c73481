/*
 * Picks the sword or the shield for one hand from which controllers are supported and which hand
 * is preferred, then activates exactly one of the two. Without an input manager both objects stay
 * as they were.
 */
#include "episodes/orthelle/prototype/HandWeapons.h"

#include "framework/app/ApplicationManager.h"
#include "framework/input/InputManager.h"

namespace Orthelle::Prototype {

void HandWeapons::Show(const Common::Input::HandController& controller, Engine::GameObject* sword, Engine::GameObject* shield) {
    auto* application = controller.ApplicationManager();
    auto* input = application ? application->InputManager() : nullptr;
    if (!input) return;
    const Hand hand = controller.ActiveHand();
    const Hand other = hand == Hand::Right ? Hand::Left : Hand::Right;
    const bool supported = input->IsHandSupported(hand);
    const bool otherSupported = input->IsHandSupported(other);
    const bool rightHanded = input->PreferredHand() == Hand::Right;
    bool showSword = false;
    // For a left-handed player with only a left controller both sides of the comparison are false,
    // so they match and the left hand gets the sword.
    if (supported && !otherSupported) showSword = (hand == Hand::Right) == rightHanded;
    else if (supported) showSword = hand == Hand::Right;
    if (sword) sword->SetActive(showSword);
    if (shield) shield->SetActive(!showSword);
}

}  // namespace Orthelle::Prototype
