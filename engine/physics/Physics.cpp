/*
 * Finds the current world's physics, throwing std::logic_error when no world is current.
 */
#include "engine/physics/Physics.h"

#include <stdexcept>

#include "engine/core/World.h"

namespace Engine {

PhysicsWorld& Physics::Get() {
    World* world = World::Current();
    if (!world) throw std::logic_error("Physics used with no current world");
    return world->GetSubsystem<PhysicsWorld>();
}

}  // namespace Engine
