#pragma once
// Base of the collision shapes. A collider belongs to the nearest active rigid body on its object or up
// its parents (one body is the compound of every collider below it that has no nearer body); with no
// body it is static. A trigger collider does not push: it reports volume enter, stay and exit instead.
// Its layer is its object's layer. Disabling the component, or deactivating or destroying its object,
// takes it out of the simulation.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/physics/Bounds.h"

namespace Engine {

class Rigidbody;
class PhysicsWorld;
struct ColliderRec;

enum class ColliderShape { Box, Sphere, Capsule, Mesh };

class Collider : public Component {
public:
    Collider() = default;
    ~Collider() override;

    virtual ColliderShape Shape() const = 0;

    bool IsTrigger() const { return isTrigger; }
    void SetIsTrigger(bool value);

    // The body this collider moves with, or none for a static collider.
    Rigidbody* AttachedRigidbody() const;
    int Layer() const;
    // World-space box around the collider at its transform's current pose.
    Bounds GetBounds() const;

    void OnActivate() override;
    void OnDeactivate() override;

    // Engine side: a stable id per collider (pairs are ordered by it) and the shape version that tells
    // the physics world to rebuild the shape.
    std::uint64_t PhysicsId() const { return physicsId; }
    std::uint64_t ShapeVersion() const { return shapeVersion; }

protected:
    // A shape parameter changed.
    void ShapeChanged();
    // Half-size of the shape in its own frame (scaled), and its centre in the object's local frame.
    virtual Vector3 LocalHalfExtents(const Vector3& lossyScale) const = 0;
    virtual Vector3 LocalCenter() const { return Vector3(0.0f); }

private:
    friend class PhysicsWorld;
    bool isTrigger = false;
    // A copy is a collider of its own: no id in the physics world, no shape built yet, no record.
    RunState<std::uint64_t> physicsId;
    RunState<std::uint64_t> shapeVersion;
    RunState<bool> registered;
    RunState<ColliderRec*> physicsRec;  // its record while in the simulation
};

}  // namespace Engine
