/*
 * Polls the director's allKilled flag and swaps the two object lists once it is set.
 */
#include "episodes/halvek/WatchForClear.h"

#include "episodes/halvek/ObjectSwitching.h"
#include "episodes/halvek/ShotController.h"

namespace Halvek {

void WatchForClear::OnBegin() { shotControllerRef.Reset(ShotController::Instance()); }

void WatchForClear::Tick() {
    const ShotController* director = shotControllerRef.Get();
    if (!director || !director->allKilled) return;
    // Hiding goes first, so an object in both lists ends up shown.
    SetAllActive(hideObjects, false);
    SetAllActive(showObjects, true);
    GetGameObject().SetActive(false);
}

}  // namespace Halvek
