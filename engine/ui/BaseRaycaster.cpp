/*
 * Keeps the raycaster in the world's UIRegistry from activation to deactivation; an override must
 * call these to keep that.
 */
#include "engine/ui/BaseRaycaster.h"

#include "engine/core/World.h"
#include "engine/ui/UIRegistry.h"

namespace Engine {

void BaseRaycaster::OnActivate() { GetWorld().GetSubsystem<UIRegistry>().Add(*this); }

void BaseRaycaster::OnDeactivate() { GetWorld().GetSubsystem<UIRegistry>().Remove(*this); }

}  // namespace Engine
