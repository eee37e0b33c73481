/*
 * Invokes the event first, while its object is still active, then deactivates that object.
 */
#include "episodes/corvane/ManualController.h"

#include "engine/core/GameObject.h"

namespace Corvane {

void ManualController::OnActivate() {
    activate.Invoke();
    GetGameObject().SetActive(false);
}

}  // namespace Corvane
