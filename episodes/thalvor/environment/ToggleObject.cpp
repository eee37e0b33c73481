/*
 * Applies setActive to the referenced object once at begin, and does nothing without one.
 */
#include "episodes/thalvor/environment/ToggleObject.h"

#include "engine/core/GameObject.h"

namespace Thalvor::Environment {

void ToggleObject::OnBegin() {
    if (Engine::GameObject* object = toggledObject.Get()) object->SetActive(setActive);
}

}  // namespace Thalvor::Environment
