#pragma once
// The physics of one engine world: one discrete dynamics world, single-threaded, stepped once per fixed
// step with exactly the fixed delta, so runs repeat.
//
// A step: take the transforms of kinematic and static colliders and any teleported body (a world pose
// that differs from the one last written), apply the gathered forces and velocity writes, step the
// wheels (WheelCollider.h) against their bodies, simulate, write dynamic bodies back to their transforms, then diff the touching collider pairs against the last
// step and deliver enter, stay and exit hooks. Hooks go to every active and enabled component of the
// collider's object and, when different, of its body's object, in component order, after the whole
// step, so a handler may deactivate or destroy anything.
//
// Which pairs report: a trigger against any collider (trigger or solid) gives volume hooks, a solid
// against a solid gives contact hooks; either way at least one side must belong to a rigid body, and
// solid contacts need a dynamic body on one side (kinematic against static reports nothing). Colliders
// of one body never pair with each other. Ignored layer pairs and ignored collider pairs neither touch
// nor report.
//
// Leaving the simulation (collider disabled, object deactivated or destroyed): every pair of that
// collider ends, and its exit is delivered at once (or, during a delivery, after the hooks already due)
// to the other side only. The side that left gets no exit, not even on other components of an object
// whose collider was merely disabled; it gets an enter again when it comes back while still touching.
// Objects of a scene being unloaded get no hooks. Pairs belong to colliders, not to Bullet objects: a
// collider moving between bodies, or a body rebuilt (made kinematic, given colliders), keeps its pairs.
//
// A body falls asleep after resting for Bullet's deactivation time (2 s) below its sleep threshold.
//
// Queries (rays, casts, overlaps) see the current transforms: they sync teleports first. A ray that
// starts inside a collider does not hit it. The default layer mask is every layer but "Ignore Raycast";
// triggers are hit unless the query or the queriesHitTriggers setting says otherwise.
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/Subscription.h"
#include "engine/core/Subsystem.h"
#include "engine/math/Math.h"
#include "engine/physics/QueryTriggers.h"
#include "engine/physics/RaycastHit.h"

namespace Engine {

class CharacterJoint;
class Collider;
class Rigidbody;
class Scene;
class WheelCollider;
enum class LoadSceneMode;
class World;

class PhysicsWorld : public Subsystem {
public:
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    // Unbounded casts are clamped to this length.
    static constexpr float MaxQueryDistance = 1.0e6f;

    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Settings.
    const Vector3& Gravity() const { return gravity; }
    void SetGravity(const Vector3& value);
    bool QueriesHitTriggers() const { return queriesHitTriggers; }
    void SetQueriesHitTriggers(bool value) { queriesHitTriggers = value; }

    // Layer collision matrix. A change is recorded with the active scene and undone when it unloads.
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    // The same, recorded with the given scene (a component passes its own, which need not be active).
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore, Scene& owner);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;
    // A pair of colliders that neither collide nor report volume hooks; kept while either is inactive,
    // dropped when either is destroyed.
    void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
    bool GetIgnoreCollision(const Collider& a, const Collider& b) const;

    // Queries. maxDistance may be Infinity.
    std::optional<RaycastHit> Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = Infinity,
                                      std::uint32_t layerMask = Layers::DefaultRaycastLayers,
                                      QueryTriggers triggers = QueryTriggers::UseGlobal);
    // Every collider along the ray, one hit each, nearest first. Returns the number of hits.
    int RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance, std::vector<RaycastHit>& out,
                   std::uint32_t layerMask = Layers::DefaultRaycastLayers,
                   QueryTriggers triggers = QueryTriggers::UseGlobal);
    std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance = Infinity,
                                       std::uint32_t layerMask = Layers::DefaultRaycastLayers,
                                       QueryTriggers triggers = QueryTriggers::UseGlobal);
    // The first hit on the segment from start to end; distance is from start.
    std::optional<RaycastHit> Linecast(const Vector3& start, const Vector3& end,
                                       std::uint32_t layerMask = Layers::DefaultRaycastLayers,
                                       QueryTriggers triggers = QueryTriggers::UseGlobal);
    // A sphere swept along the ray; colliders the sphere overlaps at its start are not hit. The hit's
    // distance is how far the sphere's centre travelled.
    std::optional<RaycastHit> SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                                         float maxDistance = Infinity,
                                         std::uint32_t layerMask = Layers::DefaultRaycastLayers,
                                         QueryTriggers triggers = QueryTriggers::UseGlobal);
    // Colliders touching the volume, in collider creation order. Return the number found.
    int OverlapSphere(const Vector3& center, float radius, std::vector<Collider*>& out,
                      std::uint32_t layerMask = Layers::DefaultRaycastLayers, QueryTriggers triggers = QueryTriggers::UseGlobal);
    std::vector<Collider*> OverlapSphere(const Vector3& center, float radius,
                                         std::uint32_t layerMask = Layers::DefaultRaycastLayers,
                                         QueryTriggers triggers = QueryTriggers::UseGlobal);
    int OverlapBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& rotation,
                   std::vector<Collider*>& out, std::uint32_t layerMask = Layers::DefaultRaycastLayers,
                   QueryTriggers triggers = QueryTriggers::UseGlobal);
    std::vector<Collider*> OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                      const Quaternion& rotation = Quaternion(1.0f, 0.0f, 0.0f, 0.0f),
                                      std::uint32_t layerMask = Layers::DefaultRaycastLayers,
                                      QueryTriggers triggers = QueryTriggers::UseGlobal);

    // Makes ready, at set-up, the records of `count` colliders that will come and go during play (pooled
    // objects, switched limbs), so their first coming in takes nothing from the heap either, and the
    // physics library's working memory for them (their broadphase leaves, shapes and objects, the
    // contact lists of their pairs), so a new high of contacts in play takes nothing from it either.
    void ReserveColliders(std::size_t count);
    // The same for every collider and body the loaded scenes hold, active or not (pool members waiting
    // their turn, switched-off limbs), so none of them takes the heap when it comes in during play.
    // Run when a scene has loaded, and by a pool once it has made its members.
    void ReserveForLoadedScenes();

    // Pushes transform changes (teleports, moved static and kinematic colliders) to the simulation now.
    void SyncTransforms();

    // Subsystem hooks. Each frame starts by pushing the transforms moved since, so a query made
    // before the game's code runs (an input source looking at the world) leaves nothing for the next
    // step to find otherwise than it would have: the simulation does not depend on who looked.
    void FrameStart(World& world) override;
    void Simulate(World& world, float fixedDelta) override;
    void SceneUnloading(World& world, Scene& scene) override;

    // Engine side: components tell the world when they enter or leave it, or change. A component
    // destroyed with its object passes objectAlive false: the transform is gone already.
    void Register(Collider& collider);
    void Unregister(Collider& collider, bool objectAlive = true);
    void ColliderChanged(Collider& collider);
    void Register(Rigidbody& body);
    void Unregister(Rigidbody& body, bool objectAlive = true);
    void BodyChanged(Rigidbody& body);
    void Register(CharacterJoint& joint);
    void Unregister(CharacterJoint& joint);
    void Register(WheelCollider& wheel);
    void Unregister(WheelCollider& wheel);
    // Steps simulated so far.
    std::uint64_t StepCount() const { return steps; }

    struct Impl;

private:
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore, Scene* owner);
    void ReserveForLoaded(Scene& scene, LoadSceneMode mode);

    World& world;
    Subscription sceneLoaded;
    Vector3 gravity{0.0f, -9.81f, 0.0f};
    bool queriesHitTriggers = true;
    std::uint64_t steps = 0;
    std::unique_ptr<Impl> impl;
};

}  // namespace Engine
