#pragma once
// The hero suits on show in the hub: each entry's suit object is switched on once its hero's suit
// unlock is complete in the save records. Entries are never switched off here.
#include <vector>

#include "engine/core/Component.h"
#include "hub/EnableDisableSuitObject.h"

namespace Varnhold {

class VarnholdManager;

class VarnholdSuitUnlocking : public Engine::Component {
public:
    std::vector<EnableDisableSuitObject> enableDisableSuitObjects;

    void CheckSuitUnlockStatus(VarnholdManager& manager);
};

}  // namespace Varnhold
