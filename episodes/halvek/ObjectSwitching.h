#pragma once
// What the level script's switches act on: lists of objects to switch on or off and of components to
// enable or disable, where any entry may be unset or gone.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Halvek {

using ObjectList = std::vector<Engine::Ref<Engine::GameObject>>;
using ComponentList = std::vector<Engine::Ref<Engine::Component>>;

inline void SetAllActive(const ObjectList& objects, bool active) {
    for (const auto& object : objects)
        if (Engine::GameObject* live = object.Get()) live->SetActive(active);
}

inline void SetAllEnabled(const ComponentList& components, bool enabled) {
    for (const auto& component : components)
        if (Engine::Component* live = component.Get()) live->SetEnabled(enabled);
}

}  // namespace Halvek
