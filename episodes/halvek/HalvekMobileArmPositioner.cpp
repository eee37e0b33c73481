/*
 * Makes a single placement at start, after following the game manager to the input manager that
 * knows the layout.
 */
#include "episodes/halvek/HalvekMobileArmPositioner.h"

#include "engine/core/Transform.h"
#include "episodes/halvek/HalvekGameManager.h"
#include "framework/app/ApplicationManager.h"
#include "framework/input/InputManager.h"

namespace Halvek {

void HalvekMobileArmPositioner::OnBegin() {
    HalvekGameManager* game = halvekGameManager.Get();
    auto* application = game ? game->ApplicationManager() : nullptr;
    auto* input = application ? application->InputManager() : nullptr;
    Engine::GameObject* holder = halvekArmHolderTransform.Get();
    // Replaces the local position rather than adding to it; if a link is missing, the holder stays
    // put.
    if (input && input->ShouldUseMobileOffset() && holder) holder->GetTransform().SetLocalPosition(updatePosition);
}

}  // namespace Halvek
