/*
 * Forwards static calls to the PhysicsWorld of whichever world is current. Get is run again on
 * each call and nothing is cached, so a change of current world takes effect at the next call.
 * Without a current world, every function here throws.
 */
#pragma once
// Static access to the physics of the current world (World::Current()).
#include "engine/physics/PhysicsWorld.h"

namespace Engine {

class Physics {
public:
    // Use the reference at once instead of storing it: it belongs to the world that was current at
    // this call.
    static PhysicsWorld& Get();

    // Returns a copy, so a value held by the caller does not follow later changes of gravity.
    static Vector3 Gravity() { return Get().Gravity(); }
    // A vector with a NaN or infinite component is refused with a warning and the old gravity
    // stays.
    static void SetGravity(const Vector3& value) { Get().SetGravity(value); }
    static bool QueriesHitTriggers() { return Get().QueriesHitTriggers(); }
    static void SetQueriesHitTriggers(bool value) { Get().SetQueriesHitTriggers(value); }
    // The change is tied to the active scene; with none active it is made without a record, and no
    // unload reverts it.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true) {
        Get().IgnoreLayerCollision(layerA, layerB, ignore);
    }
    // Ties the change to `owner` instead, so it lasts until that scene unloads, whichever scene is
    // active.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore, Scene& owner) {
        Get().IgnoreLayerCollision(layerA, layerB, ignore, owner);
    }
    // Also false for a layer number out of range.
    static bool GetIgnoreLayerCollision(int layerA, int layerB) { return Get().GetIgnoreLayerCollision(layerA, layerB); }
    static void IgnoreCollision(Collider& a, Collider& b, bool ignore = true) { Get().IgnoreCollision(a, b, ignore); }
    static void SyncTransforms() { Get().SyncTransforms(); }

    // Default arguments are not inherited through a forwarding call, so they are spelled out again
    // here and must stay equal to those of PhysicsWorld, or the two ways in would answer
    // differently.
    static std::optional<RaycastHit> Raycast(const Vector3& origin, const Vector3& direction,
                                             float maxDistance = PhysicsWorld::Infinity,
                                             std::uint32_t layerMask = Layers::DefaultRaycastLayers,
                                             QueryTriggers triggers = QueryTriggers::UseGlobal) {
        return Get().Raycast(origin, direction, maxDistance, layerMask, triggers);
    }
    static std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                              float maxDistance = PhysicsWorld::Infinity,
                                              std::uint32_t layerMask = Layers::DefaultRaycastLayers,
                                              QueryTriggers triggers = QueryTriggers::UseGlobal) {
        return Get().RaycastAll(origin, direction, maxDistance, layerMask, triggers);
    }
    static std::optional<RaycastHit> Linecast(const Vector3& start, const Vector3& end,
                                              std::uint32_t layerMask = Layers::DefaultRaycastLayers,
                                              QueryTriggers triggers = QueryTriggers::UseGlobal) {
        return Get().Linecast(start, end, layerMask, triggers);
    }
    static std::optional<RaycastHit> SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                                                float maxDistance = PhysicsWorld::Infinity,
                                                std::uint32_t layerMask = Layers::DefaultRaycastLayers,
                                                QueryTriggers triggers = QueryTriggers::UseGlobal) {
        return Get().SphereCast(origin, radius, direction, maxDistance, layerMask, triggers);
    }
    // The pointers are plain, not handles: one kept after its collider is destroyed dangles.
    static std::vector<Collider*> OverlapSphere(const Vector3& center, float radius,
                                                std::uint32_t layerMask = Layers::DefaultRaycastLayers,
                                                QueryTriggers triggers = QueryTriggers::UseGlobal) {
        return Get().OverlapSphere(center, radius, layerMask, triggers);
    }
    // The default rotation is the identity, w first, giving an axis-aligned box; halfExtents (1,
    // 1, 1) spans 2 units a side.
    static std::vector<Collider*> OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                             const Quaternion& rotation = Quaternion(1.0f, 0.0f, 0.0f, 0.0f),
                                             std::uint32_t layerMask = Layers::DefaultRaycastLayers,
                                             QueryTriggers triggers = QueryTriggers::UseGlobal) {
        return Get().OverlapBox(center, halfExtents, rotation, layerMask, triggers);
    }
};

}  // namespace Engine
