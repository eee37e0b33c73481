#pragma once
// A ball joint between its object's rigid body and `connectedBody`, at `anchor` (a point in its
// object's frame): the two bodies may turn about that point but not part. The joint is made when both
// bodies are in the simulation, keeping the placement they have then, and dropped while either is out
// of it; between two kinematic bodies it rests. Unless `enableCollision`, the colliders of the two
// bodies are told to ignore each other while the joint is made, those switched on later included
// (IgnoreCollision: it outlasts deactivation, and switching enableCollision on later does not undo it).
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Math.h"

namespace Engine {

class Rigidbody;

class CharacterJoint : public Component {
public:
    Ref<Rigidbody> connectedBody;
    Vector3 anchor{0.0f};
    bool enableCollision = false;

    void OnActivate() override;
    void OnDeactivate() override;

private:
    friend class PhysicsWorld;
    RunState<bool> registered;
};

}  // namespace Engine
