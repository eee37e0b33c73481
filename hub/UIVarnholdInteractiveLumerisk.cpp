/*
 * Flips the flag first, then sets shaft and switch from it, so both follow the same state.
 */
#include "hub/UIVarnholdInteractiveLumerisk.h"

#include "engine/core/Transform.h"
#include "engine/math/Math.h"

namespace Varnhold {

void UIVarnholdInteractiveLumerisk::toggleSignal() {
    onOff = !onOff;
    if (Engine::GameObject* shaft = lightShaft.Get()) shaft->SetActive(onOff);
    // The lever swings 60 degrees about x between off and on.
    if (Engine::GameObject* lever = switchObject.Get())
        lever->GetTransform().SetLocalRotation(Engine::Quat::Euler(onOff ? -120.0f : -60.0f, 0.0f, 0.0f));
}

}  // namespace Varnhold
