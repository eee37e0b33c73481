/*
 * Enters the joint into its world's physics on activation and takes it out on deactivation, where
 * a missing physics world is tolerated.
 */
#include "engine/physics/CharacterJoint.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace Engine {

void CharacterJoint::OnActivate() { GetWorld().GetSubsystem<PhysicsWorld>().Register(*this); }

void CharacterJoint::OnDeactivate() {
    if (auto* physics = GetWorld().FindSubsystem<PhysicsWorld>()) physics->Unregister(*this);
}

}  // namespace Engine
