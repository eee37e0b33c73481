#include "engine/physics/CharacterJoint.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace Engine {

CharacterJoint::CharacterJoint(const CharacterJoint& other)
    : Component(other), connectedBody(other.connectedBody), anchor(other.anchor), enableCollision(other.enableCollision) {}

void CharacterJoint::OnCloned(const CloneMap& map) {
    if (Rigidbody* body = connectedBody.Get()) connectedBody = map.Map(body);
}

void CharacterJoint::OnActivate() { GetWorld().GetSubsystem<PhysicsWorld>().Register(*this); }

void CharacterJoint::OnDeactivate() {
    if (auto* physics = GetWorld().FindSubsystem<PhysicsWorld>()) physics->Unregister(*this);
}

}  // namespace Engine
