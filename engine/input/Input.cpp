/*
 * Forwards each static call to the current world's InputSystem, looked up afresh every time. The
 * polls only search for the system and answer false or 0 when it or the world is absent.
 */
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

bool Input::GetKeyUp(KeyCode key) {
    World* world = World::Current();
    if (!world) return false;
    InputSystem* system = world->FindSubsystem<InputSystem>();
    return system && system->Keys().GetKeyUp(key);
}

float Input::GetAxis(std::string_view axisName) {
    World* world = World::Current();
    if (!world) return 0.0f;
    InputSystem* system = world->FindSubsystem<InputSystem>();
    return system ? system->Axis(axisName) : 0.0f;
}

// GetSubsystem yields a reference, so null here can only mean that no world is current.
InputSystem* Input::System() {
    World* world = World::Current();
    return world ? &world->GetSubsystem<InputSystem>() : nullptr;
}

}  // namespace Engine
