#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>
#include <unordered_map>

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Scene.h"

namespace Engine {

namespace {

btVector3 ToBt(const Vector3& v) { return btVector3(v.x, v.y, v.z); }
Vector3 FromBt(const btVector3& v) { return Vector3(v.x(), v.y(), v.z()); }
btQuaternion ToBt(const Quaternion& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
Quaternion FromBt(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }
btTransform ToBt(const Vector3& p, const Quaternion& q) { return btTransform(ToBt(q), ToBt(p)); }

// Solid pairs count as touching up to this gap, so a body resting on the ground does not flicker
// between enter and exit while the solver settles it; volumes need a real overlap.
constexpr float ContactSlop = 0.01f;
// Bullet's default collision margin, reduced on small shapes so they keep their size.
constexpr float DefaultMargin = 0.04f;

struct PairKey {
    std::uint64_t a = 0, b = 0;  // a < b
    bool operator==(const PairKey& o) const { return a == o.a && b == o.b; }
    bool operator<(const PairKey& o) const { return a != o.a ? a < o.a : b < o.b; }
};

PairKey MakeKey(std::uint64_t x, std::uint64_t y) { return x < y ? PairKey{x, y} : PairKey{y, x}; }

// The engine's own physics components have no volume or contact hooks; skipping them saves building a
// contact record nobody reads. Subclasses are other types and still hear everything.
bool IsPlainPhysicsComponent(const Component& c) {
    const std::type_info& t = typeid(c);
    return t == typeid(BoxCollider) || t == typeid(SphereCollider) || t == typeid(Rigidbody) ||
           t == typeid(CapsuleCollider) || t == typeid(MeshCollider);
}

}  // namespace

struct BodyRec;
struct ColliderRec;

enum class ProxyKind { Body, Static, Trigger };

// One object in the Bullet world: a body (the compound of its solid colliders), or a single static or
// trigger collider.
struct Proxy {
    ProxyKind kind = ProxyKind::Static;
    BodyRec* body = nullptr;  // the body itself, or the body a trigger moves with
    std::vector<ColliderRec*> children;
    bool inWorld = false;
    bool compound = false;  // children are addressed by their index in a compound shape

    ColliderRec* ChildAt(int index) const {
        if (children.empty()) return nullptr;
        if (compound) return index >= 0 && index < static_cast<int>(children.size()) ? children[index] : nullptr;
        return children.front();
    }
};

struct ColliderRec {
    PhysicsWorld::Impl* world = nullptr;
    Handle<Collider> handle;
    Collider* collider = nullptr;  // none once it left the simulation
    std::uint64_t id = 0;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btTriangleMesh> mesh;
    std::unique_ptr<btCollisionObject> object;  // static and trigger colliders
    Proxy own;
    BodyRec* body = nullptr;
    Proxy* proxy = nullptr;
    int childIndex = 0;
    bool trigger = false;
    std::uint64_t shapeVersion = ~0ull;
    Vector3 shapeScale{1.0f};
    // Own object: the world pose last given to Bullet. Compound child: the pose relative to the body.
    Vector3 lastPosition{0.0f};
    Quaternion lastRotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool warnedConcave = false;
};

struct BodyRec {
    Handle<Rigidbody> handle;
    Rigidbody* rb = nullptr;
    std::unique_ptr<btRigidBody> object;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btEmptyShape> empty;
    btCollisionShape* simShape = nullptr;  // the compound, or the one collider's own shape
    Vector3 centerOfMass{0.0f};
    Proxy proxy;
    std::uint64_t settingsVersion = ~0ull;
    bool kinematic = false;
    bool dirty = true;
    Vector3 comOffset{0.0f};  // centre of mass from the object's origin, in its rotated frame
    Vector3 lastPosition{0.0f};
    Quaternion lastRotation{1.0f, 0.0f, 0.0f, 0.0f};
    btVector3 linearFactor{1, 1, 1}, angularFactor{1, 1, 1};
};

struct PairState {
    PairKey key;
    Handle<Collider> a, b;  // a has the lower id
    bool volume = false;
};

struct PointRec {
    PairKey key;
    ColliderRec* a = nullptr;
    ColliderRec* b = nullptr;
    Vector3 point{0.0f};
    Vector3 normal{0.0f};  // from b towards a
    float separation = 0.0f;
    float impulse = 0.0f;
    int order = 0;
};

struct PointRun {
    PairKey key;
    int start = 0, count = 0;
    int order = 0;
};

enum class EventType { VolumeEnter, VolumeStay, VolumeExit, ContactEnter, ContactStay, ContactExit };

struct PendingEvent {
    EventType type;
    Handle<Collider> a, b;
    int pointStart = 0, pointCount = 0;
    // A collider that left the simulation: only the other side hears the exit.
    std::uint64_t skipId = 0;
};

struct LayerRecord {
    Handle<Scene> scene;
    int a, b;
    bool previous;
};

struct IgnoredPair {
    PairKey key;
    Handle<Collider> a, b;
};

class Dispatcher;

struct PhysicsWorld::Impl {
    PhysicsWorld& owner;
    btDefaultCollisionConfiguration configuration;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    struct Filter : btOverlapFilterCallback {
        bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
    } filter;
    std::unique_ptr<btDiscreteDynamicsWorld> dynamics;

    std::vector<std::unique_ptr<ColliderRec>> colliders;  // in id order
    std::unordered_map<const Collider*, ColliderRec*> colliderIndex;
    std::vector<std::unique_ptr<BodyRec>> bodies;  // in registration order
    std::unordered_map<const Rigidbody*, BodyRec*> bodyIndex;
    std::uint64_t nextId = 0;
    bool structureDirty = false;
    bool aabbsStale = false;
    std::uint64_t seenChanges = ~0ull;

    std::array<std::uint32_t, Layers::Count> layerCollides;
    std::vector<LayerRecord> layerRecords;
    std::vector<IgnoredPair> ignored;  // sorted by key
    std::vector<ColliderRec*> refilter;  // objects whose pairs must be rebuilt after a filter change
    bool refilterAll = false;

    std::vector<PairState> previous, current;
    std::vector<PointRec> points, rawPoints;
    std::vector<PointRun> runs;
    std::vector<PendingEvent> events;
    bool dispatching = false;
    Collision collision;
    std::vector<ColliderRec*> scratch;

    explicit Impl(PhysicsWorld& o);
    ~Impl();

    bool LayersCollide(int a, int b) const { return (layerCollides[a & 31] >> (b & 31)) & 1u; }
    bool IsIgnored(std::uint64_t x, std::uint64_t y) const {
        if (ignored.empty()) return false;
        const PairKey key = MakeKey(x, y);
        auto it = std::lower_bound(ignored.begin(), ignored.end(), key,
                                   [](const IgnoredPair& p, const PairKey& k) { return p.key < k; });
        return it != ignored.end() && it->key == key;
    }
    bool ChildrenMayTouch(const ColliderRec* x, const ColliderRec* y) const {
        if (!x || !y || !x->collider || !y->collider) return false;
        if (x->body && x->body == y->body) return false;
        if (!LayersCollide(x->collider->Layer(), y->collider->Layer())) return false;
        return !IsIgnored(x->id, y->id);
    }
    static bool ProxiesMayPair(const Proxy* p0, const Proxy* p1);

    ColliderRec* Find(const Collider& c) const {
        auto it = colliderIndex.find(&c);
        return it == colliderIndex.end() ? nullptr : it->second;
    }
    BodyRec* Find(const Rigidbody& b) const {
        auto it = bodyIndex.find(&b);
        return it == bodyIndex.end() ? nullptr : it->second;
    }

    // Structure.
    void Rebuild();
    void BuildShape(ColliderRec& rec, const Vector3& scale);
    void RemoveOwn(ColliderRec& rec);
    void AddOwn(ColliderRec& rec);
    void RebuildBody(BodyRec& body);
    void RemoveBody(BodyRec& body);
    void ApplySettings(BodyRec& body);
    void Refilter();
    void Readd(btCollisionObject* object);

    // Poses.
    btTransform ColliderWorldFrame(const ColliderRec& rec) const;
    btTransform BodyFrame(const BodyRec& body, const Vector3& position, const Quaternion& rotation) const;
    void SyncPoses(bool force);
    void Teleport(BodyRec& body, const Vector3& position, const Quaternion& rotation);
    void PrepareQuery();
    void ApplyMotion(BodyRec& body, float dt);
    void WriteBack();
    void FollowBodies();

    // Reports.
    void CollectPairs();
    void EndPairs(std::uint64_t id);
    void Drain();
    void Deliver(const PendingEvent& e);
    void DeliverSide(const PendingEvent& e, Collider& selfCollider, Collider& otherCollider, bool selfIsA);
    void FillCollision(const PendingEvent& e, Collider& self, Collider& other, bool selfIsA);

    // Queries.
    bool TriggerAllowed(const ColliderRec& rec, QueryTriggers triggers) const {
        if (!rec.trigger) return true;
        switch (triggers) {
            case QueryTriggers::Ignore: return false;
            case QueryTriggers::Collide: return true;
            case QueryTriggers::UseGlobal: break;
        }
        return owner.queriesHitTriggers;
    }
    bool ContainsPoint(const ColliderRec& rec, const btVector3& point) const;
    btTransform ShapeWorldFrame(const ColliderRec& rec) const;
    ColliderRec* FromLeaf(const btCollisionObject* object, const btCollisionShape* leaf, int index) const;
    void Overlap(btCollisionShape& shape, const btTransform& frame, std::vector<ColliderRec*>& out,
                 std::uint32_t mask, QueryTriggers triggers);
};

// Drops pairs the filter refuses before the narrow phase runs, freeing any contact they had.
class Dispatcher : public btCollisionDispatcher {
public:
    Dispatcher(btCollisionConfiguration* configuration, PhysicsWorld::Impl& impl)
        : btCollisionDispatcher(configuration), impl(impl) {
        setDispatcherFlags(getDispatcherFlags() | CD_STATIC_STATIC_REPORTED);
        setNearCallback(&Dispatcher::Near);
    }
    PhysicsWorld::Impl& impl;

private:
    static void Near(btBroadphasePair& pair, btCollisionDispatcher& base, const btDispatcherInfo& info) {
        auto& self = static_cast<Dispatcher&>(base);
        auto* o0 = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
        auto* o1 = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
        auto* p0 = static_cast<Proxy*>(o0->getUserPointer());
        auto* p1 = static_cast<Proxy*>(o1->getUserPointer());
        bool allowed = p0 && p1;
        // Compounds are filtered child by child (ChildPairAllowed); single colliders here.
        if (allowed && !p0->compound && !p1->compound)
            allowed = self.impl.ChildrenMayTouch(p0->ChildAt(0), p1->ChildAt(0));
        if (!allowed) {
            if (pair.m_algorithm) {
                pair.m_algorithm->~btCollisionAlgorithm();
                base.freeCollisionAlgorithm(pair.m_algorithm);
                pair.m_algorithm = nullptr;
            }
            return;
        }
        btCollisionDispatcher::defaultNearCallback(pair, base, info);
    }
};

namespace {

ColliderRec* RecOf(const btCollisionShape* shape) {
    return shape ? static_cast<ColliderRec*>(shape->getUserPointer()) : nullptr;
}

// Child pairs inside compounds: the shapes carry their collider records.
bool ChildPairAllowed(const btCollisionShape* s0, const btCollisionShape* s1) {
    ColliderRec* r0 = RecOf(s0);
    ColliderRec* r1 = RecOf(s1);
    // Shapes that are not ours (triangles of a mesh) were admitted at the object level.
    if (!r0 || !r1 || !r0->world) return true;
    return r0->world->ChildrenMayTouch(r0, r1);
}

}  // namespace

bool PhysicsWorld::Impl::ProxiesMayPair(const Proxy* p0, const Proxy* p1) {
    if (!p0 || !p1 || p0 == p1) return false;
    if (p0->children.empty() || p1->children.empty()) return false;
    if (p0->body && p0->body == p1->body) return false;
    // At least one side moves with a body.
    if (!p0->body && !p1->body) return false;
    const bool trigger = p0->kind == ProxyKind::Trigger || p1->kind == ProxyKind::Trigger;
    if (trigger) return true;
    // Solid against solid: one side must be dynamic.
    const bool dynamic0 = p0->kind == ProxyKind::Body && p0->body && !p0->body->kinematic;
    const bool dynamic1 = p1->kind == ProxyKind::Body && p1->body && !p1->body->kinematic;
    return dynamic0 || dynamic1;
}

bool PhysicsWorld::Impl::Filter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
    auto* o0 = static_cast<btCollisionObject*>(a->m_clientObject);
    auto* o1 = static_cast<btCollisionObject*>(b->m_clientObject);
    return ProxiesMayPair(static_cast<Proxy*>(o0->getUserPointer()), static_cast<Proxy*>(o1->getUserPointer()));
}

PhysicsWorld::Impl::Impl(PhysicsWorld& o) : owner(o) {
    dispatcher = std::make_unique<Dispatcher>(&configuration, *this);
    dynamics = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), &broadphase, &solver, &configuration);
    dynamics->setGravity(ToBt(owner.gravity));
    dynamics->getPairCache()->setOverlapFilterCallback(&filter);
    dynamics->setForceUpdateAllAabbs(false);
    layerCollides.fill(~0u);
    gCompoundChildShapePairCallback = &ChildPairAllowed;
    gCompoundCompoundChildShapePairCallback = &ChildPairAllowed;
}

PhysicsWorld::Impl::~Impl() {
    for (auto& body : bodies)
        if (body->object && body->proxy.inWorld) dynamics->removeRigidBody(body->object.get());
    for (auto& rec : colliders)
        if (rec->object && rec->own.inWorld) dynamics->removeCollisionObject(rec->object.get());
}

// ---------------------------------------------------------------------------------------------------
// Structure

void PhysicsWorld::Impl::BuildShape(ColliderRec& rec, const Vector3& scale) {
    Collider& c = *rec.collider;
    const Vector3 s = glm::abs(scale);
    rec.mesh.reset();
    rec.shape.reset();
    switch (c.Shape()) {
        case ColliderShape::Box: {
            const Vector3 half = static_cast<BoxCollider&>(c).Size() * s * 0.5f;
            auto box = std::make_unique<btBoxShape>(ToBt(half));
            const float smallest = std::min({half.x, half.y, half.z});
            box->setMargin(std::min(DefaultMargin, std::max(smallest * 0.2f, 0.0f)));
            rec.shape = std::move(box);
            break;
        }
        case ColliderShape::Sphere: {
            const float r = static_cast<SphereCollider&>(c).Radius() * std::max({s.x, s.y, s.z});
            rec.shape = std::make_unique<btSphereShape>(r);
            break;
        }
        case ColliderShape::Capsule: {
            auto& cap = static_cast<CapsuleCollider&>(c);
            const int a = cap.Direction(), b = (a + 1) % 3, d = (a + 2) % 3;
            const float r = cap.Radius() * std::max(s[b], s[d]);
            const float cylinder = std::max(cap.Height() * s[a] - 2.0f * r, 0.0f);
            if (a == 0) rec.shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
            else if (a == 2) rec.shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
            else rec.shape = std::make_unique<btCapsuleShape>(r, cylinder);
            break;
        }
        case ColliderShape::Mesh: {
            auto& m = static_cast<MeshCollider&>(c);
            bool convex = m.Convex();
            if (!convex && rec.body) {
                if (!rec.warnedConcave)
                    Log::WarningFormat("MeshCollider on {0}: a non-convex mesh on a rigid body collides as its convex hull",
                                       c.GetGameObject().Name());
                rec.warnedConcave = true;
                convex = true;
            }
            if (m.Indices().empty() && (!convex || m.Vertices().empty())) break;
            if (convex) {
                auto hull = std::make_unique<btConvexHullShape>();
                for (const Vector3& v : m.Vertices()) hull->addPoint(ToBt(v * scale), false);
                hull->setMargin(0);
                hull->recalcLocalAabb();
                rec.shape = std::move(hull);
            } else {
                rec.mesh = std::make_unique<btTriangleMesh>();
                const auto& v = m.Vertices();
                const auto& idx = m.Indices();
                for (std::size_t i = 0; i + 2 < idx.size(); i += 3)
                    rec.mesh->addTriangle(ToBt(v[idx[i]] * scale), ToBt(v[idx[i + 1]] * scale),
                                          ToBt(v[idx[i + 2]] * scale), false);
                rec.shape = std::make_unique<btBvhTriangleMeshShape>(rec.mesh.get(), true);
            }
            break;
        }
    }
    if (rec.shape) rec.shape->setUserPointer(&rec);
    rec.shapeVersion = c.ShapeVersion();
    rec.shapeScale = scale;
}

btTransform PhysicsWorld::Impl::ColliderWorldFrame(const ColliderRec& rec) const {
    const Transform& t = rec.collider->GetTransform();
    Vector3 centre(0.0f);
    switch (rec.collider->Shape()) {
        case ColliderShape::Box: centre = static_cast<const BoxCollider*>(rec.collider)->Center(); break;
        case ColliderShape::Sphere: centre = static_cast<const SphereCollider*>(rec.collider)->Center(); break;
        case ColliderShape::Capsule: centre = static_cast<const CapsuleCollider*>(rec.collider)->Center(); break;
        case ColliderShape::Mesh: break;
    }
    return ToBt(t.TransformPoint(centre), t.Rotation());
}

btTransform PhysicsWorld::Impl::BodyFrame(const BodyRec& body, const Vector3& position,
                                          const Quaternion& rotation) const {
    return ToBt(position + rotation * body.comOffset, rotation);
}

void PhysicsWorld::Impl::RemoveOwn(ColliderRec& rec) {
    if (rec.object && rec.own.inWorld) dynamics->removeCollisionObject(rec.object.get());
    rec.own.inWorld = false;
    rec.object.reset();
    rec.own.children.clear();
    if (rec.proxy == &rec.own) rec.proxy = nullptr;
}

void PhysicsWorld::Impl::AddOwn(ColliderRec& rec) {
    RemoveOwn(rec);
    if (!rec.shape) return;
    rec.own.kind = rec.trigger ? ProxyKind::Trigger : ProxyKind::Static;
    rec.own.body = rec.body;  // a trigger moving with a body
    rec.own.children.assign(1, &rec);
    rec.object = std::make_unique<btCollisionObject>();
    rec.object->setCollisionShape(rec.shape.get());
    rec.object->setUserPointer(&rec.own);
    int flags = rec.object->getCollisionFlags();
    if (rec.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (rec.body) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    else flags |= btCollisionObject::CF_STATIC_OBJECT;
    rec.object->setCollisionFlags(flags);
    rec.object->setActivationState(DISABLE_DEACTIVATION);
    const btTransform frame = ColliderWorldFrame(rec);
    rec.object->setWorldTransform(frame);
    rec.object->setInterpolationWorldTransform(frame);
    rec.lastPosition = FromBt(frame.getOrigin());
    rec.lastRotation = FromBt(frame.getRotation());
    rec.proxy = &rec.own;
    rec.childIndex = 0;
    dynamics->addCollisionObject(rec.object.get());
    rec.own.inWorld = true;
}

void PhysicsWorld::Impl::RemoveBody(BodyRec& body) {
    if (body.object && body.proxy.inWorld) dynamics->removeRigidBody(body.object.get());
    body.proxy.inWorld = false;
}

void PhysicsWorld::Impl::ApplySettings(BodyRec& body) {
    Rigidbody& rb = *body.rb;
    btRigidBody& o = *body.object;
    const RigidbodyConstraints c = rb.Constraints();
    body.linearFactor = btVector3(HasAny(c, RigidbodyConstraints::FreezePositionX) ? 0 : 1,
                                  HasAny(c, RigidbodyConstraints::FreezePositionY) ? 0 : 1,
                                  HasAny(c, RigidbodyConstraints::FreezePositionZ) ? 0 : 1);
    body.angularFactor = btVector3(HasAny(c, RigidbodyConstraints::FreezeRotationX) ? 0 : 1,
                                   HasAny(c, RigidbodyConstraints::FreezeRotationY) ? 0 : 1,
                                   HasAny(c, RigidbodyConstraints::FreezeRotationZ) ? 0 : 1);
    o.setLinearFactor(body.linearFactor);
    o.setAngularFactor(body.angularFactor);
    if (body.kinematic) {
        o.setMassProps(0, btVector3(0, 0, 0));
    } else {
        btVector3 inertia(0, 0, 0);
        if (!body.proxy.children.empty() && body.simShape) body.simShape->calculateLocalInertia(rb.Mass(), inertia);
        // A body with no colliders spins like a small ball.
        if (inertia.isZero()) inertia = btVector3(0.1f, 0.1f, 0.1f) * rb.Mass();
        o.setMassProps(rb.Mass(), inertia);
    }
    o.updateInertiaTensor();
    int flags = o.getFlags();
    if (rb.UseGravity()) flags &= ~BT_DISABLE_WORLD_GRAVITY;
    else flags |= BT_DISABLE_WORLD_GRAVITY;
    o.setFlags(flags);
    o.setGravity(rb.UseGravity() && !body.kinematic ? ToBt(owner.gravity) : btVector3(0, 0, 0));
    const float threshold = std::sqrt(2.0f * rb.SleepThreshold());
    o.setSleepingThresholds(threshold, threshold);
    o.setDamping(0, 0);
    body.settingsVersion = rb.settingsVersion;
}

void PhysicsWorld::Impl::RebuildBody(BodyRec& body) {
    RemoveBody(body);
    Rigidbody& rb = *body.rb;
    body.kinematic = rb.IsKinematic();
    const Transform& t = rb.GetTransform();
    const Vector3 position = t.Position();
    const Quaternion rotation = t.Rotation();
    body.comOffset = t.LossyScale() * rb.CenterOfMass();
    const btTransform frame = BodyFrame(body, position, rotation);
    const btTransform inverse = frame.inverse();

    body.proxy.kind = ProxyKind::Body;
    body.proxy.body = &body;
    body.proxy.children.clear();
    auto compound = std::make_unique<btCompoundShape>(true, 0);
    for (auto& rec : colliders) {
        if (!rec->collider || rec->body != &body || rec->trigger || !rec->shape) continue;
        const btTransform local = inverse * ColliderWorldFrame(*rec);
        rec->childIndex = compound->getNumChildShapes();
        compound->addChildShape(local, rec->shape.get());
        rec->proxy = &body.proxy;
        rec->lastPosition = FromBt(local.getOrigin());
        rec->lastRotation = FromBt(local.getRotation());
        body.proxy.children.push_back(rec.get());
    }
    if (!body.object) {
        btRigidBody::btRigidBodyConstructionInfo info(rb.Mass(), nullptr, nullptr);
        body.object = std::make_unique<btRigidBody>(info);
        body.object->setUserPointer(&body.proxy);
        body.object->setLinearVelocity(ToBt(rb.Velocity()));
        body.object->setAngularVelocity(ToBt(rb.AngularVelocity()));
    }
    // A body of one collider on its own object, centred on the centre of mass, uses that shape as it
    // is: a compound of one child costs a second collision algorithm per pair.
    const bool direct = body.proxy.children.size() == 1 &&
                        &body.proxy.children.front()->collider->GetGameObject() == &rb.GetGameObject() &&
                        compound->getChildTransform(0).getOrigin().fuzzyZero() &&
                        compound->getChildTransform(0).getRotation() == btQuaternion::getIdentity();
    if (body.proxy.children.empty()) {
        if (!body.empty) body.empty = std::make_unique<btEmptyShape>();
        body.simShape = body.empty.get();
    } else if (direct) {
        body.simShape = body.proxy.children.front()->shape.get();
        compound->removeChildShapeByIndex(0);
    } else {
        body.simShape = compound.get();
    }
    body.proxy.compound = !direct && !body.proxy.children.empty();
    body.object->setCollisionShape(body.simShape);
    body.compound = std::move(compound);
    body.centerOfMass = rb.CenterOfMass();
    int flags = body.object->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (body.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body.object->setCollisionFlags(flags);
    body.object->setWorldTransform(frame);
    body.object->setInterpolationWorldTransform(frame);
    body.lastPosition = position;
    body.lastRotation = rotation;
    ApplySettings(body);
    dynamics->addRigidBody(body.object.get());
    // Adding resets the gravity of a body that uses the world's; apply ours after it.
    body.object->setGravity(rb.UseGravity() && !body.kinematic ? ToBt(owner.gravity) : btVector3(0, 0, 0));
    if (body.kinematic) body.object->setActivationState(DISABLE_DEACTIVATION);
    else body.object->forceActivationState(rb.IsSleeping() ? ISLAND_SLEEPING : ACTIVE_TAG);
    body.proxy.inWorld = true;
    body.dirty = false;
}

void PhysicsWorld::Impl::Rebuild() {
    structureDirty = false;
    // Which body each collider moves with now.
    for (auto& body : bodies)
        if (body->rb && (body->kinematic != body->rb->IsKinematic())) body->dirty = true;
    for (auto& recPtr : colliders) {
        ColliderRec& rec = *recPtr;
        if (!rec.collider) continue;
        Rigidbody* attached = rec.collider->AttachedRigidbody();
        BodyRec* body = attached ? Find(*attached) : nullptr;
        const bool trigger = rec.collider->IsTrigger();
        const Vector3 scale = rec.collider->GetTransform().LossyScale();
        const bool shapeChanged = rec.shapeVersion != rec.collider->ShapeVersion() || scale != rec.shapeScale ||
                                  (body != nullptr) != (rec.body != nullptr);
        const bool placeChanged = body != rec.body || trigger != rec.trigger || shapeChanged || !rec.proxy;
        if (!placeChanged) continue;
        // Leave the old place.
        if (rec.proxy == &rec.own) RemoveOwn(rec);
        else if (rec.body) rec.body->dirty = true;
        rec.proxy = nullptr;
        rec.body = body;
        rec.trigger = trigger;
        if (shapeChanged || !rec.shape) BuildShape(rec, scale);
        if (body && !trigger) body->dirty = true;
        else AddOwn(rec);
    }
    for (auto& body : bodies)
        if (body->rb && body->dirty) RebuildBody(*body);
    // Records of colliders that left can go now no compound refers to their shapes.
    colliders.erase(std::remove_if(colliders.begin(), colliders.end(), [](const auto& r) { return !r->collider; }),
                    colliders.end());
    bodies.erase(std::remove_if(bodies.begin(), bodies.end(), [](const auto& b) { return !b->rb; }), bodies.end());
    // Ignored pairs of destroyed colliders are dropped.
    ignored.erase(std::remove_if(ignored.begin(), ignored.end(),
                                 [](const IgnoredPair& p) { return p.a.IsDestroyed() || p.b.IsDestroyed(); }),
                  ignored.end());
}

void PhysicsWorld::Impl::Readd(btCollisionObject* object) {
    if (!object || !object->getBroadphaseHandle()) return;
    // Re-inserting the object drops its pairs (and their cached contacts) and finds them again under
    // the new filter.
    if (auto* body = btRigidBody::upcast(object)) {
        const int state = body->getActivationState();
        const btVector3 gravity = body->getGravity();
        dynamics->removeRigidBody(body);
        dynamics->addRigidBody(body);
        body->setGravity(gravity);
        body->forceActivationState(state);
    } else {
        dynamics->removeCollisionObject(object);
        dynamics->addCollisionObject(object);
    }
}

void PhysicsWorld::Impl::Refilter() {
    if (!refilterAll && refilter.empty()) return;
    std::vector<btCollisionObject*> objects;
    auto add = [&](ColliderRec* rec) {
        if (!rec || !rec->collider || !rec->proxy) return;
        btCollisionObject* o = rec->proxy == &rec->own ? rec->object.get()
                                                        : (rec->body ? rec->body->object.get() : nullptr);
        if (o && std::find(objects.begin(), objects.end(), o) == objects.end()) objects.push_back(o);
    };
    if (refilterAll)
        for (auto& rec : colliders) add(rec.get());
    else
        for (ColliderRec* rec : refilter) add(rec);
    for (btCollisionObject* o : objects) Readd(o);
    refilter.clear();
    refilterAll = false;
}

// ---------------------------------------------------------------------------------------------------
// Poses

void PhysicsWorld::Impl::Teleport(BodyRec& body, const Vector3& position, const Quaternion& rotation) {
    const btTransform frame = BodyFrame(body, position, rotation);
    body.object->setWorldTransform(frame);
    body.object->setInterpolationWorldTransform(frame);
    if (!body.kinematic) body.object->activate(true);
    if (body.object->getBroadphaseHandle()) dynamics->updateSingleAabb(body.object.get());
    body.lastPosition = position;
    body.lastRotation = rotation;
}

void PhysicsWorld::Impl::SyncPoses(bool force) {
    if (!force && seenChanges == Transform::ChangeCount()) return;
    for (auto& body : bodies) {
        if (!body->rb || !body->object) continue;
        const Transform& t = body->rb->GetTransform();
        const Vector3 p = t.Position();
        const Quaternion q = t.Rotation();
        if (p != body->lastPosition || q != body->lastRotation) Teleport(*body, p, q);
    }
    for (auto& recPtr : colliders) {
        ColliderRec& rec = *recPtr;
        if (!rec.collider || !rec.proxy) continue;
        if (rec.collider->GetTransform().LossyScale() != rec.shapeScale) structureDirty = true;
        if (rec.proxy == &rec.own) {
            const btTransform frame = ColliderWorldFrame(rec);
            const Vector3 p = FromBt(frame.getOrigin());
            const Quaternion q = FromBt(frame.getRotation());
            if (p == rec.lastPosition && q == rec.lastRotation) continue;
            rec.object->setWorldTransform(frame);
            rec.object->setInterpolationWorldTransform(frame);
            if (rec.object->getBroadphaseHandle()) dynamics->updateSingleAabb(rec.object.get());
            rec.lastPosition = p;
            rec.lastRotation = q;
        } else if (rec.body && &rec.collider->GetGameObject() != &rec.body->rb->GetGameObject()) {
            // A collider on a child object may move within its body.
            BodyRec& body = *rec.body;
            const btTransform local = BodyFrame(body, body.lastPosition, body.lastRotation).inverse() * ColliderWorldFrame(rec);
            const Vector3 p = FromBt(local.getOrigin());
            const Quaternion q = FromBt(local.getRotation());
            if (p == rec.lastPosition && q == rec.lastRotation) continue;
            body.compound->updateChildTransform(rec.childIndex, local, true);
            if (body.object->getBroadphaseHandle()) dynamics->updateSingleAabb(body.object.get());
            rec.lastPosition = p;
            rec.lastRotation = q;
        }
    }
    if (structureDirty) Rebuild();
    seenChanges = Transform::ChangeCount();
}

void PhysicsWorld::Impl::PrepareQuery() {
    if (structureDirty) Rebuild();
    Refilter();
    SyncPoses(false);
    if (aabbsStale) {
        dynamics->updateAabbs();
        aabbsStale = false;
    }
}

void PhysicsWorld::Impl::ApplyMotion(BodyRec& body, float dt) {
    Rigidbody& rb = *body.rb;
    btRigidBody& o = *body.object;
    Transform& t = rb.GetTransform();
    if (body.kinematic) {
        if (rb.hasMovePosition || rb.hasMoveRotation) {
            const Vector3 p = rb.hasMovePosition ? rb.movePosition : body.lastPosition;
            const Quaternion q = rb.hasMoveRotation ? rb.moveRotation : body.lastRotation;
            // Only the world pose moves; the interpolation pose stays behind, so the step sees the
            // motion as the body's velocity and pushes what is in the way.
            o.setWorldTransform(BodyFrame(body, p, q));
            t.SetPositionAndRotation(p, q);
            body.lastPosition = t.Position();
            body.lastRotation = t.Rotation();
        }
    } else {
        if (rb.hasMovePosition || rb.hasMoveRotation) {
            const Vector3 p = rb.hasMovePosition ? rb.movePosition : body.lastPosition;
            const Quaternion q = rb.hasMoveRotation ? rb.moveRotation : body.lastRotation;
            t.SetPositionAndRotation(p, q);
            Teleport(body, t.Position(), t.Rotation());
        }
        const btVector3 lf = body.linearFactor, af = body.angularFactor;
        btVector3 v = ToBt(rb.velocity);
        v += (ToBt(rb.pendingForce) / rb.Mass() + ToBt(rb.pendingAcceleration)) * dt + ToBt(rb.pendingVelocityChange);
        v *= lf;
        if (rb.Drag() > 0.0f) v /= (1.0f + rb.Drag() * dt);
        btVector3 w = ToBt(rb.angularVelocity);
        w += o.getInvInertiaTensorWorld() * (ToBt(rb.pendingAngularImpulse) + ToBt(rb.pendingTorque) * dt);
        w += ToBt(rb.pendingAngularAcceleration) * dt + ToBt(rb.pendingAngularVelocityChange);
        w *= af;
        if (rb.AngularDrag() > 0.0f) w /= (1.0f + rb.AngularDrag() * dt);
        o.setLinearVelocity(v);
        o.setAngularVelocity(w);
        if (rb.sleepRequested) {
            o.setLinearVelocity(btVector3(0, 0, 0));
            o.setAngularVelocity(btVector3(0, 0, 0));
            o.forceActivationState(ISLAND_SLEEPING);
        } else if (rb.wakeRequested) {
            o.activate(true);
        }
    }
    rb.hasMovePosition = rb.hasMoveRotation = false;
    rb.pendingForce = rb.pendingAcceleration = rb.pendingVelocityChange = Vector3(0.0f);
    rb.pendingTorque = rb.pendingAngularAcceleration = rb.pendingAngularImpulse = rb.pendingAngularVelocityChange =
        Vector3(0.0f);
    rb.wakeRequested = rb.sleepRequested = false;
}

void PhysicsWorld::Impl::WriteBack() {
    for (auto& body : bodies) {
        if (!body->rb || !body->object) continue;
        Rigidbody& rb = *body->rb;
        btRigidBody& o = *body->object;
        if (body->kinematic) {
            rb.sleeping = false;
            continue;
        }
        rb.sleeping = o.getActivationState() == ISLAND_SLEEPING;
        rb.velocity = FromBt(o.getLinearVelocity());
        rb.angularVelocity = FromBt(o.getAngularVelocity());
        if (rb.sleeping) continue;
        const btTransform& frame = o.getWorldTransform();
        const Quaternion q = FromBt(frame.getRotation());
        const Vector3 p = FromBt(frame.getOrigin()) - q * body->comOffset;
        Transform& t = rb.GetTransform();
        t.SetPositionAndRotation(p, q);
        body->lastPosition = t.Position();
        body->lastRotation = t.Rotation();
    }
}

// Triggers riding on dynamic bodies take the pose the step gave their body.
void PhysicsWorld::Impl::FollowBodies() {
    for (auto& recPtr : colliders) {
        ColliderRec& rec = *recPtr;
        if (!rec.collider || rec.proxy != &rec.own || !rec.body || rec.body->kinematic || !rec.object) continue;
        const btTransform frame = ColliderWorldFrame(rec);
        rec.object->setWorldTransform(frame);
        rec.object->setInterpolationWorldTransform(frame);
        rec.lastPosition = FromBt(frame.getOrigin());
        rec.lastRotation = FromBt(frame.getRotation());
    }
}

// ---------------------------------------------------------------------------------------------------
// Reports

void PhysicsWorld::Impl::CollectPairs() {
    points.clear();
    rawPoints.clear();
    runs.clear();
    const int manifolds = dispatcher->getNumManifolds();
    int order = 0;
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
        const int count = m->getNumContacts();
        if (count == 0) continue;
        auto* p0 = static_cast<Proxy*>(m->getBody0()->getUserPointer());
        auto* p1 = static_cast<Proxy*>(m->getBody1()->getUserPointer());
        if (!p0 || !p1) continue;
        // Single colliders were filtered before the narrow phase; children of compounds per point.
        const bool perPoint = p0->compound || p1->compound;
        for (int j = 0; j < count; ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            ColliderRec* c0 = p0->ChildAt(pt.m_index0);
            ColliderRec* c1 = p1->ChildAt(pt.m_index1);
            if (!c0 || !c1 || c0 == c1 || !c0->collider || !c1->collider) continue;
            const bool volume = c0->trigger || c1->trigger;
            if (pt.getDistance() > (volume ? 0.0f : ContactSlop)) continue;
            if (perPoint && !ChildrenMayTouch(c0, c1)) continue;
            PointRec r;
            const bool swap = c1->id < c0->id;
            r.a = swap ? c1 : c0;
            r.b = swap ? c0 : c1;
            r.key = PairKey{r.a->id, r.b->id};
            // Bullet's normal points from body 1 towards body 0.
            const Vector3 n = FromBt(pt.m_normalWorldOnB);
            r.normal = swap ? -n : n;
            r.point = (FromBt(pt.getPositionWorldOnA()) + FromBt(pt.getPositionWorldOnB())) * 0.5f;
            r.separation = pt.getDistance();
            r.impulse = pt.getAppliedImpulse();
            r.order = order++;
            // Points of one pair from one manifold form a run; runs are sorted, not points.
            if (runs.empty() || !(runs.back().key == r.key) ||
                runs.back().start + runs.back().count != static_cast<int>(rawPoints.size()))
                runs.push_back(PointRun{r.key, static_cast<int>(rawPoints.size()), 0, static_cast<int>(runs.size())});
            ++runs.back().count;
            rawPoints.push_back(r);
        }
    }
    std::sort(runs.begin(), runs.end(), [](const PointRun& x, const PointRun& y) {
        return x.key == y.key ? x.order < y.order : x.key < y.key;
    });
    for (const PointRun& run : runs)
        points.insert(points.end(), rawPoints.begin() + run.start, rawPoints.begin() + run.start + run.count);

    // Diff the touching pairs against the last step.
    current.clear();
    events.clear();
    std::size_t pi = 0, prev = 0;
    auto emitExit = [&](const PairState& s) {
        events.push_back(PendingEvent{s.volume ? EventType::VolumeExit : EventType::ContactExit, s.a, s.b, 0, 0, 0});
    };
    while (pi < points.size() || prev < previous.size()) {
        if (pi < points.size() && (prev >= previous.size() || points[pi].key < previous[prev].key ||
                                   points[pi].key == previous[prev].key)) {
            const PairKey key = points[pi].key;
            const std::size_t start = pi;
            bool volume = false;
            while (pi < points.size() && points[pi].key == key) volume |= (points[pi].a->trigger || points[pi].b->trigger), ++pi;
            PairState s{key, points[start].a->handle, points[start].b->handle, volume};
            const int count = static_cast<int>(pi - start);
            if (prev < previous.size() && previous[prev].key == key) {
                if (previous[prev].volume == volume) {
                    events.push_back(PendingEvent{volume ? EventType::VolumeStay : EventType::ContactStay, s.a, s.b,
                                                  static_cast<int>(start), count, 0});
                } else {
                    // A collider turned trigger (or back) while touching.
                    emitExit(previous[prev]);
                    events.push_back(PendingEvent{volume ? EventType::VolumeEnter : EventType::ContactEnter, s.a, s.b,
                                                  static_cast<int>(start), count, 0});
                }
                ++prev;
            } else {
                events.push_back(PendingEvent{volume ? EventType::VolumeEnter : EventType::ContactEnter, s.a, s.b,
                                              static_cast<int>(start), count, 0});
            }
            current.push_back(std::move(s));
        } else {
            emitExit(previous[prev]);
            ++prev;
        }
    }
    std::swap(previous, current);
}

void PhysicsWorld::Impl::EndPairs(std::uint64_t id) {
    bool any = false;
    for (const PairState& s : previous)
        if (s.key.a == id || s.key.b == id) {
            events.push_back(PendingEvent{s.volume ? EventType::VolumeExit : EventType::ContactExit, s.a, s.b, 0, 0, id});
            any = true;
        }
    if (!any) return;
    previous.erase(std::remove_if(previous.begin(), previous.end(),
                                  [&](const PairState& s) { return s.key.a == id || s.key.b == id; }),
                   previous.end());
    if (!dispatching) Drain();
}

void PhysicsWorld::Impl::Drain() {
    if (dispatching) return;
    dispatching = true;
    // Handlers may end more pairs; their exits join the end of the list.
    for (std::size_t i = 0; i < events.size(); ++i) {
        const PendingEvent e = std::move(events[i]);
        Deliver(e);
    }
    events.clear();
    dispatching = false;
}

void PhysicsWorld::Impl::Deliver(const PendingEvent& e) {
    Collider* a = e.a.Get();
    Collider* b = e.b.Get();
    if (!a || !b) return;
    // Records are looked up afresh for each side: the first side's handlers may change the world.
    if (e.skipId != a->PhysicsId()) DeliverSide(e, *a, *b, true);
    a = e.a.Get();
    b = e.b.Get();
    if (a && b && e.skipId != b->PhysicsId()) DeliverSide(e, *b, *a, false);
}

void PhysicsWorld::Impl::FillCollision(const PendingEvent& e, Collider& self, Collider& other, bool selfIsA) {
    Collision& c = collision;
    // A collider that just left the simulation still names its body, for the exit.
    c.self.Reset(&self);
    c.other.Reset(&other);
    auto bodyOf = [this](Collider& collider) -> Rigidbody* {
        const ColliderRec* rec = Find(collider);
        if (rec) return rec->body ? rec->body->rb : nullptr;
        return collider.AttachedRigidbody();
    };
    Rigidbody* otherBody = bodyOf(other);
    Rigidbody* selfBody = bodyOf(self);
    c.otherBody.Reset(otherBody);
    const Vector3 vo = otherBody ? otherBody->Velocity() : Vector3(0.0f);
    const Vector3 vs = selfBody ? selfBody->Velocity() : Vector3(0.0f);
    c.relativeVelocity = vo - vs;
    c.contacts.clear();
    c.impulse = Vector3(0.0f);
    for (int i = 0; i < e.pointCount; ++i) {
        const PointRec& p = points[static_cast<std::size_t>(e.pointStart + i)];
        ContactPoint cp;
        cp.point = p.point;
        cp.normal = selfIsA ? p.normal : -p.normal;
        cp.separation = p.separation;
        cp.thisCollider = c.self.Get();
        cp.otherCollider = c.other.Get();
        c.contacts.push_back(cp);
        c.impulse += cp.normal * p.impulse;
    }
}

void PhysicsWorld::Impl::DeliverSide(const PendingEvent& e, Collider& selfCollider, Collider& otherCollider,
                                     bool selfIsA) {
    World& world = owner.world;
    const bool contact = e.type == EventType::ContactEnter || e.type == EventType::ContactStay ||
                         e.type == EventType::ContactExit;
    GameObject* objects[2] = {&selfCollider.GetGameObject(), nullptr};
    ColliderRec* self = Find(selfCollider);
    Rigidbody* body = self && self->body && self->body->rb ? self->body->rb : selfCollider.AttachedRigidbody();
    if (body && &body->GetGameObject() != objects[0]) objects[1] = &body->GetGameObject();
    Handle<Collider> otherHandle(&otherCollider);
    bool filled = false;
    for (GameObject* object : objects) {
        if (!object) continue;
        // No hooks into a scene that is being unloaded.
        if (!object->GetScene().IsLoaded()) continue;
        Handle<GameObject> alive(object);
        for (std::size_t i = 0; alive && i < object->Components().size(); ++i) {
            Component* comp = object->Components()[i].get();
            if (!comp->IsActiveAndEnabled() || !otherHandle || IsPlainPhysicsComponent(*comp)) continue;
            if (contact && !filled) FillCollision(e, selfCollider, otherCollider, selfIsA), filled = true;
            switch (e.type) {
                case EventType::VolumeEnter:
                    world.SafeCall(*comp, "OnVolumeEnter", [&] { comp->OnVolumeEnter(otherCollider); });
                    break;
                case EventType::VolumeStay:
                    world.SafeCall(*comp, "OnVolumeStay", [&] { comp->OnVolumeStay(otherCollider); });
                    break;
                case EventType::VolumeExit:
                    world.SafeCall(*comp, "OnVolumeExit", [&] { comp->OnVolumeExit(otherCollider); });
                    break;
                case EventType::ContactEnter:
                    world.SafeCall(*comp, "OnContactEnter", [&] { comp->OnContactEnter(collision); });
                    break;
                case EventType::ContactStay:
                    world.SafeCall(*comp, "OnContactStay", [&] { comp->OnContactStay(collision); });
                    break;
                case EventType::ContactExit:
                    world.SafeCall(*comp, "OnContactExit", [&] { comp->OnContactExit(collision); });
                    break;
            }
        }
    }
}

// ---------------------------------------------------------------------------------------------------
// Queries

btTransform PhysicsWorld::Impl::ShapeWorldFrame(const ColliderRec& rec) const {
    if (rec.proxy == &rec.own && rec.object) return rec.object->getWorldTransform();
    if (rec.body && rec.body->object && !rec.body->proxy.compound && rec.proxy == &rec.body->proxy)
        return rec.body->object->getWorldTransform();
    if (rec.body && rec.body->object && rec.body->compound && rec.childIndex < rec.body->compound->getNumChildShapes())
        return rec.body->object->getWorldTransform() * rec.body->compound->getChildTransform(rec.childIndex);
    return ColliderWorldFrame(rec);
}

bool PhysicsWorld::Impl::ContainsPoint(const ColliderRec& rec, const btVector3& point) const {
    if (!rec.shape) return false;
    const btVector3 p = ShapeWorldFrame(rec).invXform(point);
    switch (rec.shape->getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            const btVector3 h = static_cast<const btBoxShape*>(rec.shape.get())->getHalfExtentsWithMargin();
            return std::abs(p.x()) <= h.x() && std::abs(p.y()) <= h.y() && std::abs(p.z()) <= h.z();
        }
        case SPHERE_SHAPE_PROXYTYPE:
            return p.length2() <= btScalar(std::pow(static_cast<const btSphereShape*>(rec.shape.get())->getRadius(), 2));
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto* cap = static_cast<const btCapsuleShape*>(rec.shape.get());
            const int axis = cap->getUpAxis();
            const btScalar half = cap->getHalfHeight();
            btVector3 q = p;
            q[axis] = std::max(-half, std::min(half, p[axis]));
            return (p - q).length2() <= cap->getRadius() * cap->getRadius();
        }
        case CONVEX_HULL_SHAPE_PROXYTYPE: {
            btGjkEpaSolver2::sResults results;
            btTransform identity;
            identity.setIdentity();
            return btGjkEpaSolver2::SignedDistance(p, 0, static_cast<const btConvexShape*>(rec.shape.get()), identity,
                                                   results) < 0;
        }
        default: return false;
    }
}

ColliderRec* PhysicsWorld::Impl::FromLeaf(const btCollisionObject* object, const btCollisionShape* leaf,
                                          int index) const {
    if (ColliderRec* rec = RecOf(leaf)) return rec;
    auto* proxy = object ? static_cast<Proxy*>(object->getUserPointer()) : nullptr;
    return proxy ? proxy->ChildAt(index) : nullptr;
}

namespace {

struct RayCallback : btCollisionWorld::RayResultCallback {
    PhysicsWorld::Impl& impl;
    std::uint32_t mask;
    QueryTriggers triggers;
    btVector3 from, to;
    bool all;
    std::vector<RaycastHit>* hits = nullptr;
    std::vector<std::pair<ColliderRec*, std::size_t>> seen;
    RaycastHit best;
    ColliderRec* bestRec = nullptr;

    RayCallback(PhysicsWorld::Impl& i, std::uint32_t m, QueryTriggers t, const btVector3& f, const btVector3& e, bool a)
        : impl(i), mask(m), triggers(t), from(f), to(e), all(a) {
        m_collisionFilterGroup = btBroadphaseProxy::AllFilter;
        m_collisionFilterMask = btBroadphaseProxy::AllFilter;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
        auto* p = static_cast<Proxy*>(o->getUserPointer());
        return p && !p->children.empty();
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        auto* p = static_cast<Proxy*>(r.m_collisionObject->getUserPointer());
        if (!p) return m_closestHitFraction;
        const int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : 0;
        ColliderRec* rec = p->ChildAt(index);
        if (!rec || !rec->collider) return m_closestHitFraction;
        if (!((mask >> (rec->collider->Layer() & 31)) & 1u)) return m_closestHitFraction;
        if (!impl.TriggerAllowed(*rec, triggers)) return m_closestHitFraction;
        if (impl.ContainsPoint(*rec, from)) return m_closestHitFraction;
        const float fraction = r.m_hitFraction;
        RaycastHit hit;
        hit.normal = FromBt(normalInWorldSpace ? r.m_hitNormalLocal
                                               : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal);
        hit.point = FromBt(from.lerp(to, fraction));
        hit.distance = static_cast<float>((to - from).length() * fraction);
        hit.collider.Reset(rec->collider);
        hit.rigidbody.Reset(rec->body ? rec->body->rb : nullptr);
        if (all) {
            // One hit per collider, its nearest.
            for (auto& [known, at] : seen)
                if (known == rec) {
                    if (hit.distance < (*hits)[at].distance) (*hits)[at] = hit;
                    return m_closestHitFraction;
                }
            seen.emplace_back(rec, hits->size());
            hits->push_back(hit);
            return m_closestHitFraction;
        }
        m_closestHitFraction = fraction;
        m_collisionObject = r.m_collisionObject;
        best = hit;
        bestRec = rec;
        return fraction;
    }
};

}  // namespace

// ---------------------------------------------------------------------------------------------------
// PhysicsWorld

PhysicsWorld::PhysicsWorld(World& owner) : world(owner), impl(std::make_unique<Impl>(*this)) {}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::SetGravity(const Vector3& value) {
    if (!Vector::IsFinite(value)) {
        Log::Warning("Physics: refused a non-finite gravity");
        return;
    }
    gravity = value;
    impl->dynamics->setGravity(ToBt(value));
    for (auto& body : impl->bodies)
        if (body->rb && body->object) impl->ApplySettings(*body), body->object->activate(true);
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (Scene* scene = world.GetSceneManager().GetActiveScene()) IgnoreLayerCollision(layerA, layerB, ignore, *scene);
    else IgnoreLayerCollision(layerA, layerB, ignore, nullptr);
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore, Scene& owner) {
    IgnoreLayerCollision(layerA, layerB, ignore, &owner);
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore, Scene* owner) {
    if (layerA < 0 || layerA >= Layers::Count || layerB < 0 || layerB >= Layers::Count) {
        Log::WarningFormat("Physics: no layer pair ({0}, {1})", layerA, layerB);
        return;
    }
    const bool previous = GetIgnoreLayerCollision(layerA, layerB);
    if (previous == ignore) return;
    // Kept with the scene that asked, so leaving that level restores the matrix.
    if (owner) impl->layerRecords.push_back(LayerRecord{Handle<Scene>(owner), layerA, layerB, previous});
    auto set = [&](int a, int b) {
        if (ignore) impl->layerCollides[a] &= ~(1u << b);
        else impl->layerCollides[a] |= (1u << b);
    };
    set(layerA, layerB);
    set(layerB, layerA);
    impl->refilterAll = true;
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
    if (layerA < 0 || layerA >= Layers::Count || layerB < 0 || layerB >= Layers::Count) return false;
    return !impl->LayersCollide(layerA, layerB);
}

void PhysicsWorld::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
    if (&a == &b) return;
    if (a.physicsId == 0) a.physicsId = ++impl->nextId;
    if (b.physicsId == 0) b.physicsId = ++impl->nextId;
    const PairKey key = MakeKey(a.physicsId, b.physicsId);
    auto& list = impl->ignored;
    auto it = std::lower_bound(list.begin(), list.end(), key, [](const IgnoredPair& p, const PairKey& k) { return p.key < k; });
    const bool present = it != list.end() && it->key == key;
    if (ignore == present) return;
    if (ignore) {
        Collider* lo = a.physicsId < b.physicsId ? &a : &b;
        Collider* hi = lo == &a ? &b : &a;
        list.insert(it, IgnoredPair{key, Handle<Collider>(lo), Handle<Collider>(hi)});
    } else {
        list.erase(it);
    }
    if (ColliderRec* r = impl->Find(a)) impl->refilter.push_back(r);
    if (ColliderRec* r = impl->Find(b)) impl->refilter.push_back(r);
}

bool PhysicsWorld::GetIgnoreCollision(const Collider& a, const Collider& b) const {
    if (a.physicsId == 0 || b.physicsId == 0) return false;
    return impl->IsIgnored(a.physicsId, b.physicsId);
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                                                std::uint32_t layerMask, QueryTriggers triggers) {
    const Vector3 dir = Vector::Normalize(direction);
    if (!Vector::IsFinite(origin) || dir == Vector::Zero() || !(maxDistance > 0.0f)) return std::nullopt;
    const float length = std::min(maxDistance, MaxQueryDistance);
    impl->PrepareQuery();
    const btVector3 from = ToBt(origin), to = ToBt(origin + dir * length);
    RayCallback cb(*impl, layerMask, triggers, from, to, false);
    impl->dynamics->rayTest(from, to, cb);
    if (!cb.bestRec) return std::nullopt;
    return cb.best;
}

int PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                             std::vector<RaycastHit>& out, std::uint32_t layerMask, QueryTriggers triggers) {
    out.clear();
    const Vector3 dir = Vector::Normalize(direction);
    if (!Vector::IsFinite(origin) || dir == Vector::Zero() || !(maxDistance > 0.0f)) return 0;
    const float length = std::min(maxDistance, MaxQueryDistance);
    impl->PrepareQuery();
    const btVector3 from = ToBt(origin), to = ToBt(origin + dir * length);
    RayCallback cb(*impl, layerMask, triggers, from, to, true);
    cb.hits = &out;
    impl->dynamics->rayTest(from, to, cb);
    std::stable_sort(out.begin(), out.end(), [](const RaycastHit& x, const RaycastHit& y) {
        if (x.distance != y.distance) return x.distance < y.distance;
        return x.collider->PhysicsId() < y.collider->PhysicsId();
    });
    return static_cast<int>(out.size());
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                                 std::uint32_t layerMask, QueryTriggers triggers) {
    std::vector<RaycastHit> out;
    RaycastAll(origin, direction, maxDistance, out, layerMask, triggers);
    return out;
}

std::optional<RaycastHit> PhysicsWorld::Linecast(const Vector3& start, const Vector3& end, std::uint32_t layerMask,
                                                 QueryTriggers triggers) {
    const float length = Vector::Distance(start, end);
    if (!(length > 0.0f)) return std::nullopt;
    return Raycast(start, end - start, length, layerMask, triggers);
}

void PhysicsWorld::Impl::Overlap(btCollisionShape& shape, const btTransform& frame, std::vector<ColliderRec*>& out,
                                 std::uint32_t mask, QueryTriggers triggers) {
    out.clear();
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(frame);
    struct Callback : btCollisionWorld::ContactResultCallback {
        Impl& impl;
        const btCollisionObject* probe;
        std::vector<ColliderRec*>& found;
        Callback(Impl& i, const btCollisionObject* p, std::vector<ColliderRec*>& f) : impl(i), probe(p), found(f) {
            m_collisionFilterGroup = btBroadphaseProxy::AllFilter;
            m_collisionFilterMask = btBroadphaseProxy::AllFilter;
        }
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
            auto* p = static_cast<Proxy*>(o->getUserPointer());
            return p && !p->children.empty();
        }
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                                 const btCollisionObjectWrapper* w1, int, int index1) override {
            if (cp.getDistance() > 0) return 0;
            const bool firstIsProbe = w0->getCollisionObject() == probe;
            const btCollisionObjectWrapper* w = firstIsProbe ? w1 : w0;
            ColliderRec* rec = impl.FromLeaf(w->getCollisionObject(), w->getCollisionShape(), firstIsProbe ? index1 : index0);
            if (rec && std::find(found.begin(), found.end(), rec) == found.end()) found.push_back(rec);
            return 0;
        }
    } cb(*this, &probe, out);
    dynamics->contactTest(&probe, cb);
    out.erase(std::remove_if(out.begin(), out.end(),
                             [&](ColliderRec* r) {
                                 return !r->collider || !((mask >> (r->collider->Layer() & 31)) & 1u) ||
                                        !TriggerAllowed(*r, triggers);
                             }),
              out.end());
    std::sort(out.begin(), out.end(), [](ColliderRec* x, ColliderRec* y) { return x->id < y->id; });
}

std::optional<RaycastHit> PhysicsWorld::SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                                                   float maxDistance, std::uint32_t layerMask, QueryTriggers triggers) {
    const Vector3 dir = Vector::Normalize(direction);
    if (!Vector::IsFinite(origin) || dir == Vector::Zero() || !(maxDistance > 0.0f) || !(radius > 0.0f))
        return std::nullopt;
    const float length = std::min(maxDistance, MaxQueryDistance);
    impl->PrepareQuery();
    btSphereShape sphere(radius);
    btTransform start = ToBt(origin, Quaternion(1, 0, 0, 0));
    btTransform end = ToBt(origin + dir * length, Quaternion(1, 0, 0, 0));
    // What the sphere already overlaps at its start is not hit.
    impl->Overlap(sphere, start, impl->scratch, Layers::Everything, QueryTriggers::Collide);
    struct Callback : btCollisionWorld::ConvexResultCallback {
        Impl& impl;
        std::uint32_t mask;
        QueryTriggers triggers;
        const std::vector<ColliderRec*>& skip;
        ColliderRec* bestRec = nullptr;
        Vector3 point{0.0f}, normal{0.0f};
        Callback(Impl& i, std::uint32_t m, QueryTriggers t, const std::vector<ColliderRec*>& s)
            : impl(i), mask(m), triggers(t), skip(s) {
            m_collisionFilterGroup = btBroadphaseProxy::AllFilter;
            m_collisionFilterMask = btBroadphaseProxy::AllFilter;
        }
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
            auto* p = static_cast<Proxy*>(o->getUserPointer());
            return p && !p->children.empty();
        }
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
            auto* p = static_cast<Proxy*>(r.m_hitCollisionObject->getUserPointer());
            if (!p) return m_closestHitFraction;
            ColliderRec* rec = p->ChildAt(r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : 0);
            if (!rec || !rec->collider) return m_closestHitFraction;
            if (!((mask >> (rec->collider->Layer() & 31)) & 1u) || !impl.TriggerAllowed(*rec, triggers))
                return m_closestHitFraction;
            if (std::find(skip.begin(), skip.end(), rec) != skip.end()) return m_closestHitFraction;
            if (r.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
            m_closestHitFraction = r.m_hitFraction;
            bestRec = rec;
            point = FromBt(r.m_hitPointLocal);
            normal = FromBt(normalInWorldSpace ? r.m_hitNormalLocal
                                               : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal);
            return r.m_hitFraction;
        }
    } cb(*impl, layerMask, triggers, impl->scratch);
    impl->dynamics->convexSweepTest(&sphere, start, end, cb, 0);
    if (!cb.bestRec) return std::nullopt;
    RaycastHit hit;
    hit.point = cb.point;
    hit.normal = Vector::Normalize(cb.normal);
    hit.distance = length * cb.m_closestHitFraction;
    hit.collider.Reset(cb.bestRec->collider);
    hit.rigidbody.Reset(cb.bestRec->body ? cb.bestRec->body->rb : nullptr);
    return hit;
}

int PhysicsWorld::OverlapSphere(const Vector3& center, float radius, std::vector<Collider*>& out,
                                std::uint32_t layerMask, QueryTriggers triggers) {
    out.clear();
    if (!Vector::IsFinite(center) || !(radius >= 0.0f)) return 0;
    impl->PrepareQuery();
    btSphereShape sphere(std::max(radius, 1e-6f));
    impl->Overlap(sphere, ToBt(center, Quaternion(1, 0, 0, 0)), impl->scratch, layerMask, triggers);
    for (ColliderRec* r : impl->scratch) out.push_back(r->collider);
    return static_cast<int>(out.size());
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& center, float radius, std::uint32_t layerMask,
                                                   QueryTriggers triggers) {
    std::vector<Collider*> out;
    OverlapSphere(center, radius, out, layerMask, triggers);
    return out;
}

int PhysicsWorld::OverlapBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& rotation,
                             std::vector<Collider*>& out, std::uint32_t layerMask, QueryTriggers triggers) {
    out.clear();
    if (!Vector::IsFinite(center) || !Vector::IsFinite(halfExtents)) return 0;
    impl->PrepareQuery();
    const Vector3 half = glm::max(glm::abs(halfExtents), Vector3(1e-6f));
    btBoxShape box(ToBt(half));
    box.setMargin(std::min(DefaultMargin, std::min({half.x, half.y, half.z}) * 0.2f));
    impl->Overlap(box, ToBt(center, glm::normalize(rotation)), impl->scratch, layerMask, triggers);
    for (ColliderRec* r : impl->scratch) out.push_back(r->collider);
    return static_cast<int>(out.size());
}

std::vector<Collider*> PhysicsWorld::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                                const Quaternion& rotation, std::uint32_t layerMask,
                                                QueryTriggers triggers) {
    std::vector<Collider*> out;
    OverlapBox(center, halfExtents, rotation, out, layerMask, triggers);
    return out;
}

void PhysicsWorld::SyncTransforms() { impl->PrepareQuery(); }

void PhysicsWorld::Simulate(World&, float fixedDelta) {
    Impl& s = *impl;
    if (s.structureDirty) s.Rebuild();
    s.Refilter();
    s.SyncPoses(false);
    for (auto& body : s.bodies) {
        if (!body->rb || !body->object) continue;
        if (body->settingsVersion != body->rb->settingsVersion) s.ApplySettings(*body);
        s.ApplyMotion(*body, fixedDelta);
    }
    // One step of exactly the fixed delta, never subdivided.
    s.dynamics->stepSimulation(fixedDelta, 0, fixedDelta);
    s.WriteBack();
    s.FollowBodies();
    s.seenChanges = Transform::ChangeCount();
    s.aabbsStale = true;
    ++steps;
    s.CollectPairs();
    s.Drain();
}

void PhysicsWorld::SceneUnloading(World&, Scene& scene) {
    // Undo, newest first, the layer settings this scene changed.
    auto& records = impl->layerRecords;
    for (auto it = records.rbegin(); it != records.rend(); ++it) {
        if (it->scene.Get() != &scene) continue;
        auto set = [&](int a, int b) {
            if (it->previous) impl->layerCollides[a] &= ~(1u << b);
            else impl->layerCollides[a] |= (1u << b);
        };
        set(it->a, it->b);
        set(it->b, it->a);
        impl->refilterAll = true;
    }
    records.erase(std::remove_if(records.begin(), records.end(),
                                 [&](const LayerRecord& r) { return r.scene.Get() == &scene || !r.scene; }),
                  records.end());
}

void PhysicsWorld::Register(Collider& collider) {
    if (collider.registered) return;
    collider.registered = true;
    if (collider.physicsId == 0) collider.physicsId = ++impl->nextId;
    auto rec = std::make_unique<ColliderRec>();
    rec->world = impl.get();
    rec->handle.Reset(&collider);
    rec->collider = &collider;
    rec->id = collider.physicsId;
    impl->colliderIndex[&collider] = rec.get();
    auto& list = impl->colliders;
    auto at = std::lower_bound(list.begin(), list.end(), rec->id, [](const auto& r, std::uint64_t id) { return r->id < id; });
    list.insert(at, std::move(rec));
    impl->structureDirty = true;
}

void PhysicsWorld::Unregister(Collider& collider) {
    if (!collider.registered) return;
    collider.registered = false;
    ColliderRec* rec = impl->Find(collider);
    impl->colliderIndex.erase(&collider);
    if (rec) {
        impl->RemoveOwn(*rec);
        if (rec->body) rec->body->dirty = true;
        rec->collider = nullptr;
        rec->proxy = nullptr;
        for (auto& pending : impl->refilter)
            if (pending == rec) pending = nullptr;
    }
    impl->structureDirty = true;
    impl->EndPairs(collider.physicsId);
}

void PhysicsWorld::ColliderChanged(Collider&) { impl->structureDirty = true; }

void PhysicsWorld::Register(Rigidbody& body) {
    if (body.registered) return;
    body.registered = true;
    auto rec = std::make_unique<BodyRec>();
    rec->handle.Reset(&body);
    rec->rb = &body;
    impl->bodyIndex[&body] = rec.get();
    impl->bodies.push_back(std::move(rec));
    impl->structureDirty = true;
}

void PhysicsWorld::Unregister(Rigidbody& body) {
    if (!body.registered) return;
    body.registered = false;
    BodyRec* rec = impl->Find(body);
    impl->bodyIndex.erase(&body);
    if (rec) {
        impl->RemoveBody(*rec);
        for (auto& c : impl->colliders)
            if (c->body == rec) {
                c->body = nullptr;
                c->proxy = nullptr;
                c->shapeVersion = ~0ull;
                if (c->object) impl->RemoveOwn(*c);
            }
        rec->rb = nullptr;
    }
    impl->structureDirty = true;
}

void PhysicsWorld::BodyChanged(Rigidbody& body) {
    if (BodyRec* rec = impl->Find(body))
        if (rec->kinematic != body.IsKinematic() || rec->centerOfMass != body.CenterOfMass()) {
            rec->dirty = true;
            impl->structureDirty = true;
        }
}

}  // namespace Engine
