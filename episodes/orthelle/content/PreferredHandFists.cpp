/*
 * Fits the goddess fists to a left-handed player on a single controller: on activation it moves
 * them to the other hand and gives the form a different list of hands to hide.
 */
#include "episodes/orthelle/content/PreferredHandFists.h"

#include "episodes/orthelle/OrthelleManager.h"
#include "episodes/orthelle/qx/DemiGoddess.h"
#include "framework/app/ApplicationManager.h"
#include "framework/input/InputManager.h"

namespace Orthelle::Content {

void PreferredHandFists::OnActivate() {
    const OrthelleManager* manager = GameManagerRef.Get();
    const auto* application = manager ? manager->ApplicationManager() : nullptr;
    const auto* input = application ? application->InputManager() : nullptr;
    if (!input || !input->ShouldUseMobileOffset() || input->PreferredHand() != QuorvexVR::Application::Input::ReticleSystem::Hand::Left) return;
    Engine::GameObject* fists = Fists.Get();
    Engine::GameObject* hand = LeftHand.Get();
    QX::DemiGoddess* form = Form.Get();
    // Everything is checked before the first change, so the fists never move without the form's
    // list changing too.
    if (!fists || !hand || !form) return;
    fists->SetParent(hand, false);
    form->MobileHands = LeftHandedMobileHands;
}

}  // namespace Orthelle::Content
