#include "engine/physics/PhysicsWorld.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace Engine {

struct PhysicsWorld::Impl {};

PhysicsWorld::PhysicsWorld(World& owner) : world(owner), impl(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;
void PhysicsWorld::SetGravity(const Vector3& value) { gravity = value; }
void PhysicsWorld::IgnoreLayerCollision(int, int, bool) {}
bool PhysicsWorld::GetIgnoreLayerCollision(int, int) const { return false; }
void PhysicsWorld::IgnoreCollision(Collider&, Collider&, bool) {}
bool PhysicsWorld::GetIgnoreCollision(const Collider&, const Collider&) const { return false; }
std::optional<RaycastHit> PhysicsWorld::Raycast(const Vector3&, const Vector3&, float, std::uint32_t, QueryTriggers) {
    return std::nullopt;
}
int PhysicsWorld::RaycastAll(const Vector3&, const Vector3&, float, std::vector<RaycastHit>& out, std::uint32_t,
                             QueryTriggers) {
    out.clear();
    return 0;
}
std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vector3& o, const Vector3& d, float m, std::uint32_t mask,
                                                 QueryTriggers t) {
    std::vector<RaycastHit> out;
    RaycastAll(o, d, m, out, mask, t);
    return out;
}
std::optional<RaycastHit> PhysicsWorld::Linecast(const Vector3&, const Vector3&, std::uint32_t, QueryTriggers) {
    return std::nullopt;
}
std::optional<RaycastHit> PhysicsWorld::SphereCast(const Vector3&, float, const Vector3&, float, std::uint32_t,
                                                   QueryTriggers) {
    return std::nullopt;
}
int PhysicsWorld::OverlapSphere(const Vector3&, float, std::vector<Collider*>& out, std::uint32_t, QueryTriggers) {
    out.clear();
    return 0;
}
std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& c, float r, std::uint32_t mask, QueryTriggers t) {
    std::vector<Collider*> out;
    OverlapSphere(c, r, out, mask, t);
    return out;
}
int PhysicsWorld::OverlapBox(const Vector3&, const Vector3&, const Quaternion&, std::vector<Collider*>& out,
                             std::uint32_t, QueryTriggers) {
    out.clear();
    return 0;
}
std::vector<Collider*> PhysicsWorld::OverlapBox(const Vector3& c, const Vector3& h, const Quaternion& q,
                                                std::uint32_t mask, QueryTriggers t) {
    std::vector<Collider*> out;
    OverlapBox(c, h, q, out, mask, t);
    return out;
}
void PhysicsWorld::SyncTransforms() {}
void PhysicsWorld::Simulate(World&, float) { ++steps; }
void PhysicsWorld::SceneUnloading(World&, Scene&) {}
void PhysicsWorld::Register(Collider& c) { c.registered = true; }
void PhysicsWorld::Unregister(Collider& c) { c.registered = false; }
void PhysicsWorld::ColliderChanged(Collider&) {}
void PhysicsWorld::Register(Rigidbody& b) { b.registered = true; }
void PhysicsWorld::Unregister(Rigidbody& b) { b.registered = false; }
void PhysicsWorld::BodyChanged(Rigidbody&) {}

}  // namespace Engine
