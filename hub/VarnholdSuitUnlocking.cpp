/*
 * Goes from the hub manager through its application to the scoring manager and unlocks each entry
 * whose save slot reports a suit status that counts as true.
 */
#include "hub/VarnholdSuitUnlocking.h"

#include "framework/app/ApplicationManager.h"
#include "framework/save/ScoringManager.h"
#include "hub/VarnholdManager.h"

namespace Varnhold {

void VarnholdSuitUnlocking::CheckSuitUnlockStatus(VarnholdManager& manager) {
    auto* application = manager.ApplicationManager();
    auto* scoring = application ? application->ScoringManager() : nullptr;
    // Without an application or a scoring manager the suits keep their state.
    if (!scoring) return;
    for (const EnableDisableSuitObject& entry : enableDisableSuitObjects)
        if (scoring->GameSaveDataTracker.ReturnSuitStatus(entry.SaveLocation)) entry.Unlock();
}

}  // namespace Varnhold
