#include "engine/input/Input.h"

#include "engine/core/World.h"
#include "engine/input/InputSystem.h"

namespace Engine {

bool Input::GetKeyDown(KeyCode key) {
    World* world = World::Current();
    if (!world) return false;
    InputSystem* system = world->FindSubsystem<InputSystem>();
    return system && system->Keys().GetKeyDown(key);
}

InputSystem* Input::System() {
    World* world = World::Current();
    return world ? &world->GetSubsystem<InputSystem>() : nullptr;
}

}  // namespace Engine
