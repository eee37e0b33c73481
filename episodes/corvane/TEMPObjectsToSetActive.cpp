/*
 * Reactivates its objects each frame, so switching one off elsewhere lasts only until the next
 * Tick.
 */
#include "episodes/corvane/TEMPObjectsToSetActive.h"

#include "engine/core/GameObject.h"

void TEMPObjectsToSetActive::Tick() {
    // Adding 1 to i avoids the unsigned wrap-around that size() - 1 would give on an empty list.
    for (std::size_t i = 0; i + 1 < objectsToSetActive.size(); ++i)
        if (Engine::GameObject* object = objectsToSetActive[i].Get()) object->SetActive(true);
}
