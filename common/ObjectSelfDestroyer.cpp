/*
 * Asks for the object's destruction on its first tick, and again only if a shorter delay brings it
 * forward.
 */
#include "common/ObjectSelfDestroyer.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace Common {

void ObjectSelfDestroyer::Tick() {
    const double due = GetWorld().GetTime().time + static_cast<double>(delay);
    // A negative pendingDue means nothing has been asked yet.
    if (pendingDue >= 0.0 && due >= pendingDue) return;
    pendingDue = due;
    GetWorld().Destroy(GetGameObject(), delay);
}

}  // namespace Common
