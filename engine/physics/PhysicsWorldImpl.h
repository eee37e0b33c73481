#pragma once
// The inside of PhysicsWorld, shared by the files that implement it: the Bullet world, the records that
// tie colliders and bodies to Bullet objects, and the pair and report state. Only the physics layer's
// own sources include this; Bullet stays out of every public header.
#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include "engine/core/FramePool.h"
#include "engine/core/Handle.h"
#include "engine/core/Scene.h"
#include "engine/core/TransformMoves.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

namespace Engine {

inline btVector3 ToBt(const Vector3& v) { return btVector3(v.x, v.y, v.z); }
inline Vector3 FromBt(const btVector3& v) { return Vector3(v.x(), v.y(), v.z()); }
inline btQuaternion ToBt(const Quaternion& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Quaternion FromBt(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }
inline btTransform ToBt(const Vector3& p, const Quaternion& q) { return btTransform(ToBt(q), ToBt(p)); }
// Whether frames made from these two rotations have the same rotation, read back: equal rotations do
// (their frames differ at most in the sign of a zero), and two a last bit apart may. Reading a frame's
// rotation back costs more than the rest of placing a collider, so only rotations that differ pay it.
inline bool SameFrameRotation(const Quaternion& a, const Quaternion& b) {
    return a == b || FromBt(btTransform(ToBt(a)).getRotation()) == FromBt(btTransform(ToBt(b)).getRotation());
}

// Solid pairs count as touching up to this gap, so a body resting on the ground does not flicker
// between enter and exit while the solver settles it; volumes need a real overlap.
inline constexpr float ContactSlop = 0.01f;
// Bullet's default collision margin, reduced on small shapes so they keep their size.
inline constexpr float DefaultMargin = 0.04f;

struct PairKey {
    std::uint64_t a = 0, b = 0;  // a < b
    bool operator==(const PairKey& o) const { return a == o.a && b == o.b; }
    bool operator<(const PairKey& o) const { return a != o.a ? a < o.a : b < o.b; }
};

inline PairKey MakeKey(std::uint64_t x, std::uint64_t y) { return x < y ? PairKey{x, y} : PairKey{y, x}; }

struct BodyRec;
struct ColliderRec;

// What a box or sphere shape is built from, bit for bit, and the layer of its collider: direct
// bodies of equal keys share one shape (PhysicsWorld::Impl::DirectShape). Other shapes have no key.
struct ShapeKey {
    enum Kind : std::uint32_t { None, Box, Sphere } kind = None;
    std::array<std::uint32_t, 4> values{};  // a box's half extents and margin, a sphere's radius
    int layer = 0;
    bool operator==(const ShapeKey& o) const { return kind == o.kind && values == o.values && layer == o.layer; }
};
// The user index marking a shared shape; its second user index holds the layer it stands for.
inline constexpr int SharedShapeMark = 0x53484150;

enum class ProxyKind { Body, Static, Trigger };

// One object in the Bullet world: a body (the compound of its solid colliders), or a single static or
// trigger collider. What the pair filter and the pair collection read of every object that meets
// another comes first, in one cache line where the record's place allows.
struct Proxy {
    ProxyKind kind = ProxyKind::Static;
    bool compound = false;  // children are addressed by their index in a compound shape
    bool inWorld = false;
    // It has left its broadphase box (moved since the last step, or by it) until the next step boxes
    // it; queries test it apart, against `boxMin` and `boxMax`, so a query never changes the
    // broadphase the step goes on with.
    bool unboxed = false;
    // For an object of one collider, its collider's listeners (ColliderRec::listens) kept here too,
    // so a pair nobody listens to is passed over without reading the colliders' records.
    std::uint32_t listens = 0;
    BodyRec* body = nullptr;  // the body itself, or the body a trigger moves with
    // The first of them, kept beside the flags: the pair collection and the filter read the one
    // collider of a single-collider object from here rather than from the list's storage.
    ColliderRec* first = nullptr;
    std::uint64_t listenVersion = ~0ull;
    std::vector<ColliderRec*> children;
    btVector3 boxMin{0, 0, 0}, boxMax{0, 0, 0};

    ColliderRec* ChildAt(int index) const {
        if (!compound) return first;
        return index >= 0 && index < static_cast<int>(children.size()) ? children[index] : nullptr;
    }
};

// What the pair filter and the pair collection read of a collider comes first; then what the pose
// sync reads of one that moved; the rest after.
struct ColliderRec {
    PhysicsWorld::Impl* world = nullptr;
    Collider* collider = nullptr;  // none once it left the simulation
    std::uint64_t id = 0;
    // The volume and contact hooks live components on its object or its body's object have, as of
    // the world's live hooks version `listenVersion` and its body then (~0: look again).
    std::uint64_t listenVersion = ~0ull;
    std::uint32_t listens = 0;
    // Its object's layer, kept as the object's layer changes, and the ignored pairs naming it.
    int layer = 0;
    std::uint32_t ignores = 0;
    std::uint32_t ignoringCount = 0;
    bool ignoringAll = true;
    bool trigger = false;
    // Its body, trigger flag or shape may have changed: the next rebuild looks at it again.
    bool dirty = false;
    BodyRec* body = nullptr;
    // The other sides of its ignored pairs, while they fit (`ignoringAll`), so the pair filter settles
    // a limb tied to its neighbours without searching the world's list, which grows with the crowd.
    // A destroyed partner's id may stay: ids are never reused, so it matches nothing.
    static constexpr std::uint32_t InlineIgnores = 4;
    std::array<std::uint64_t, InlineIgnores> ignoring{};
    Proxy* proxy = nullptr;
    ColliderRec* nextOnPose = nullptr;
    // Its place among the colliders of its transform's pose record.
    std::uint32_t pose = TransformMoves::NoTag;
    int childIndex = 0;
    // The shape's centre in its object's frame, as of the shape built.
    Vector3 center{0.0f};
    Vector3 shapeScale{1.0f};
    // Own object: the world pose last given to Bullet, as the position and rotation its frame was made
    // from (see SameFrameRotation). Compound child: the pose relative to the body, as read back from
    // the child's frame.
    Vector3 lastPosition{0.0f};
    Quaternion lastRotation{1.0f, 0.0f, 0.0f, 0.0f};
    std::unique_ptr<btCollisionObject> object;  // static and trigger colliders
    Handle<Collider> handle;
    std::unique_ptr<btCollisionShape> shape;
    ShapeKey shapeKey;  // what `shape` was built from, when it may be shared
    std::unique_ptr<btTriangleMesh> mesh;
    Proxy own;
    std::uint64_t shapeVersion = ~0ull;
    bool warnedConcave = false;
};

struct BodyRec {
    // What each step reads comes first (the motion applied, the pose written back).
    Rigidbody* rb = nullptr;
    std::unique_ptr<btRigidBody> object;
    std::uint64_t settingsVersion = ~0ull;
    bool kinematic = false;
    bool dirty = true;
    btVector3 linearFactor{1, 1, 1}, angularFactor{1, 1, 1};
    Vector3 comOffset{0.0f};  // centre of mass from the object's origin, in its rotated frame
    Vector3 lastPosition{0.0f};
    Quaternion lastRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Proxy proxy;
    Handle<Rigidbody> handle;
    std::uint32_t pose = TransformMoves::NoTag;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btEmptyShape> empty;
    btCollisionShape* simShape = nullptr;  // the compound, or the one collider's own shape
    Vector3 centerOfMass{0.0f};
    // Every collider moving with this body (its compound children and its triggers), in id order.
    std::vector<ColliderRec*> colliders;
    // Moved by the pose sync, its broadphase box (and for a child that moved, its compound's box)
    // waits for the end of the sync, so a body is boxed once however many of its parts moved.
    bool boxPending = false;
    bool childMoved = false;
};

// What the physics world mirrors of one watched transform: the body on its object (the first in
// component order that is in the simulation) and the colliders on it, in id order. Kept packed, so
// the pose sync of what moved reads these and the records they name, nothing else.
struct PoseRec {
    Transform* transform = nullptr;
    BodyRec* body = nullptr;
    ColliderRec* colliders = nullptr;
    std::uint32_t users = 0;
};

struct PairState {
    PairKey key;
    Handle<Collider> a, b;  // a has the lower id
    bool volume = false;
    std::uint32_t seen = 0;  // the last step that found it touching again (MatchPairs)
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

// A touching point as the step found it, its pair ordered by id: its record (PointRec) is made from
// it only for a step that has events to tell.
struct PointRef {
    const btManifoldPoint* point = nullptr;
    ColliderRec* a = nullptr;
    ColliderRec* b = nullptr;
    bool swapped = false;  // a is the manifold's second body
};

struct PointRun {
    PairKey key;
    int start = 0, count = 0;
    int order = 0;
    // Both follow from the pair's two colliders, so every point of the pair has the same.
    bool volume = false;
    std::uint32_t hooks = 0;  // the volume and contact hooks either side listens with
    // The index of its manifold for the first run of a manifold (NoHint for the others): where
    // `runPlaces` keeps the place its pair had in `previous` at the last look.
    std::uint32_t hint = NoHint;
    static constexpr std::uint32_t NoHint = 0xFFFFFFFFu;
    // What became of its pair since the last step, and where that step's record of it stands in
    // `previous` (for one that started, its place among the pairs started).
    enum Change : std::uint8_t { Same, Started, Turned, Stays } change = Same;
    std::uint32_t place = 0;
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

// A CharacterJoint and the Bullet constraint it is, while both its bodies are in the simulation.
struct JointRec {
    Handle<Component> handle;
    CharacterJoint* joint = nullptr;  // none once it left
    BodyRec* a = nullptr;
    BodyRec* b = nullptr;
    std::unique_ptr<btPoint2PointConstraint> constraint;
};
struct IgnoredPair {
    PairKey key;
    Handle<Collider> a, b;
};

// One wheel's part in its body's wheel step (PhysicsWorldWheels.cpp).
struct WheelContact {
    WheelCollider* wheel = nullptr;
    bool grounded = false;
    ColliderRec* ground = nullptr;
    btVector3 point{0, 0, 0}, normal{0, 1, 0}, up{0, 1, 0}, forward{0, 0, 1}, side{1, 0, 0}, rel{0, 0, 0};
    float radius = 0.0f, inertia = 0.0f, compression = 0.0f, load = 0.0f, spin = 0.0f;
    float brakeLimit = 0.0f, braked = 0.0f, gripForward = 0.0f, gripSide = 0.0f;
    float invMassForward = 0.0f, invMassSide = 0.0f, forwardImpulse = 0.0f, sideImpulse = 0.0f;
};

// The body a group of wheels stands on, and its velocity as the wheels' impulses change it within the
// step. None (`o` null) for a wheel without a simulated body, which only turns and brakes.
struct WheelBody {
    btRigidBody* o = nullptr;
    btVector3 com{0, 0, 0}, v{0, 0, 0}, w{0, 0, 0};

    explicit WheelBody(const BodyRec* rec)
        : o(rec && rec->rb && rec->object && !rec->kinematic && rec->object->isInWorld() ? rec->object.get() : nullptr) {
        if (!o) return;
        com = o->getCenterOfMassPosition();
        v = o->getLinearVelocity();
        w = o->getAngularVelocity();
    }
    btVector3 VelocityAt(const btVector3& rel) const { return v + w.cross(rel); }
    void Push(const btVector3& impulse, const btVector3& rel) {
        v += impulse * o->getInvMass() * o->getLinearFactor();
        w += (o->getInvInertiaTensorWorld() * rel.cross(impulse)) * o->getAngularFactor();
    }
};

// Routes the physics library's own allocations, once per process and before the first of them, to the
// engine's recycling block store: its broadphase leaves, contact records and the shapes and objects of
// colliders coming and going are then reused instead of taken from the heap in steady play.
struct PooledBulletHeap {
    PooledBulletHeap();
    // Fills the store's classes the library uses up to what `colliders` colliders need at most.
    static void Reserve(std::size_t colliders);
};

struct PhysicsWorld::Impl {
    PhysicsWorld& owner;
    PooledBulletHeap pooledHeap;  // before every Bullet member
    btDefaultCollisionConfiguration configuration;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    struct Filter : btOverlapFilterCallback {
        bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
    } filter;
    std::unique_ptr<btDiscreteDynamicsWorld> dynamics;
    // Shapes shared by direct bodies of one geometry and layer, kept for the world's life (a pooled
    // enemy coming back finds its shape): the step reads one shape for a field of equal crates where
    // it would read one each. Each collider still owns its own shape for queries and compounds.
    struct SharedShape {
        ShapeKey key;
        std::unique_ptr<btCollisionShape> shape;
    };
    std::vector<SharedShape> sharedShapes;

    std::vector<std::unique_ptr<ColliderRec>> colliders;  // in id order
    // Records of colliders, bodies and joints that left, kept for the next to come in: a pooled enemy
    // or shot, or a limb collider switched off and on again, takes nothing from the heap.
    static constexpr std::size_t SpareColliderLimit = 1024;
    std::vector<std::unique_ptr<ColliderRec>> spareColliders;
    std::vector<std::unique_ptr<BodyRec>> bodies;  // in registration order
    std::vector<std::unique_ptr<BodyRec>> spareBodies;
    std::vector<std::unique_ptr<JointRec>> joints;  // in registration order
    std::vector<std::unique_ptr<JointRec>> spareJoints;
    // Triggers on their own objects moving with a dynamic body, in body order, as of the last rebuild.
    std::vector<ColliderRec*> riders;
    std::vector<WheelCollider*> wheels;  // in registration order
    std::vector<WheelCollider*> wheelScratch;
    std::vector<WheelContact> wheelContacts;
    std::uint64_t wheelPass = 0;
    std::uint64_t nextId = 0;
    bool structureDirty = false;
    // Colliders the next rebuild looks at (entered, changed, or their body or chain of parents did).
    std::vector<ColliderRec*> dirtyColliders;
    // Records left since the last rebuild, dropped by it.
    bool collidersLeft = false, bodiesLeft = false;
    // The transforms of registered colliders and bodies, listed when they change; each carries the
    // number of its pose record.
    TransformMoves moves;
    std::vector<PoseRec> poses;
    std::vector<std::uint32_t> freePoses;
    std::vector<std::uint32_t> movedPoses;
    std::vector<BodyRec*> boxesPending;
    // Objects whose broadphase boxes lag their pose: moved by the pose sync, or by the last step
    // (awake dynamic bodies, triggers riding them). The next step boxes them; queries until then
    // test them apart (VisitUnboxed).
    std::vector<btCollisionObject*> unboxed;
    // Static colliders sleep in Bullet, so a step neither updates their bounds nor runs their pairs
    // against sleeping bodies. One that was added, moved or re-filtered is woken for the next step so
    // its pairs are found again, and put back to sleep after it.
    std::vector<btCollisionObject*> wokenStatics;

    std::array<std::uint32_t, Layers::Count> layerCollides;
    std::vector<LayerRecord> layerRecords;
    std::vector<IgnoredPair> ignored;  // sorted by key
    std::vector<ColliderRec*> refilter;  // objects whose pairs must be rebuilt after a filter change
    bool refilterAll = false;
    std::vector<btCollisionObject*> refilterObjects;  // Refilter's own list, kept between calls

    std::vector<PairState> previous, current;
    std::vector<PointRec> points;
    std::vector<PointRef> pointRefs;
    std::vector<PointRun> runs;
    // Where the pair of each manifold's first run stood in `previous` at the last look, by manifold.
    std::vector<std::uint32_t> runPlaces;
    // A step that tells changes: the runs whose pairs have events, the pairs that started, and
    // where each of the last step's pairs stands after it.
    std::vector<std::uint32_t> changedRuns;
    std::vector<PairState> startedPairs;
    std::vector<std::uint32_t> placesNow;
    std::uint32_t pairPass = 0;
    std::vector<PendingEvent> events;
    bool dispatching = false;
    Collision collision;
    std::vector<ColliderRec*> scratch;
    // The object and sphere an overlap query tests with, kept from query to query as a caller of the
    // library keeps its own: a query then runs none of their set-up and tear-down, whose code would
    // push the library's own contact test out of the instruction cache.
    btCollisionObject probe;
    btSphereShape probeSphere{1.0f};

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
    static bool Ignoring(const ColliderRec& rec, std::uint64_t other) {
        for (std::uint32_t i = 0; i < rec.ignoringCount; ++i)
            if (rec.ignoring[i] == other) return true;
        return false;
    }
    bool ChildrenMayTouch(const ColliderRec* x, const ColliderRec* y) const {
        if (!x || !y || !x->collider || !y->collider) return false;
        if (x->body && x->body == y->body) return false;
        if (!LayersCollide(x->layer, y->layer)) return false;
        if (!x->ignores || !y->ignores) return true;
        if (x->ignoringAll) return !Ignoring(*x, y->id);
        if (y->ignoringAll) return !Ignoring(*y, x->id);
        return !IsIgnored(x->id, y->id);
    }
    // A pair naming `rec` is now ignored, or no longer.
    static void AddIgnore(ColliderRec& rec, std::uint64_t other) {
        ++rec.ignores;
        if (rec.ignoringCount < ColliderRec::InlineIgnores) rec.ignoring[rec.ignoringCount++] = other;
        else rec.ignoringAll = false;
    }
    static void DropIgnore(ColliderRec& rec, std::uint64_t other) {
        --rec.ignores;
        for (std::uint32_t i = 0; i < rec.ignoringCount; ++i)
            if (rec.ignoring[i] == other) {
                rec.ignoring[i] = rec.ignoring[--rec.ignoringCount];
                break;
            }
    }
    // The ignored pairs naming a collider with this id, for one that (re-)enters the simulation.
    void CountIgnores(ColliderRec& rec) const {
        rec.ignores = 0;
        rec.ignoringCount = 0;
        rec.ignoringAll = true;
        for (const IgnoredPair& p : ignored)
            if (p.key.a == rec.id || p.key.b == rec.id) AddIgnore(rec, p.key.a == rec.id ? p.key.b : p.key.a);
    }
    static bool ProxiesMayPair(const Proxy* p0, const Proxy* p1);

    static ColliderRec* Find(const Collider& c) { return c.physicsRec; }
    static BodyRec* Find(const Rigidbody& b) { return b.physicsRec; }
    // The body a collider moves with, as of its last rebuild; for one that left, the body it would
    // have (its exit still names it).
    static Rigidbody* BodyOf(const Collider& c) {
        if (const ColliderRec* rec = Find(c)) return rec->body ? rec->body->rb : nullptr;
        return c.AttachedRigidbody();
    }

    // Pose records: a user (a collider or body on the transform's object) watches the transform and
    // takes its record, made for the first; the last to leave frees it.
    std::uint32_t EnterPose(Transform& transform);
    void ReleasePose(std::uint32_t pose);
    // A collider enters its transform's record, or leaves it.
    void Link(ColliderRec& rec);
    void Unlink(ColliderRec& rec);
    void MarkDirty(ColliderRec& rec);
    // Colliders of the subtree of `object` look at their body again.
    void MarkSubtreeDirty(GameObject& object);
    // The nearest body in the simulation on `object` or up its parents.
    BodyRec* NearestBody(const GameObject& object) const;

    // Structure.
    void Rebuild();
    std::unique_ptr<ColliderRec> NewColliderRec();
    std::unique_ptr<BodyRec> NewBodyRec();
    // Makes the constraints of joints whose bodies are both in, drops those of joints or bodies gone.
    void SyncJoints();
    void DropConstraint(JointRec& joint);
    void BuildShape(ColliderRec& rec, const Vector3& scale);
    void RemoveOwn(ColliderRec& rec);
    void AddOwn(ColliderRec& rec);
    void RebuildBody(BodyRec& body);
    // The shape a direct body of this one collider simulates with: the shared shape of its key and
    // layer, or its own when it has none or takes part in ignored pairs (a shared shape stands for a
    // collider with none, on a body of its own, in its layer).
    btCollisionShape* DirectShape(const ColliderRec& rec);
    // A direct body takes the shape DirectShape gives now (after its collider's layer or ignored
    // pairs changed); the geometry is the same either way.
    void RefreshDirectShape(BodyRec& body);
    void AttachToBody(ColliderRec& rec, BodyRec& body);
    void DetachFromBody(ColliderRec& rec);
    void RemoveBody(BodyRec& body);
    void ApplySettings(BodyRec& body);
    void Refilter();
    void Readd(btCollisionObject* object);

    // Poses.
    btTransform ColliderWorldFrame(const ColliderRec& rec) const;
    // The same from its transform, which the pose sync and the riders' follow have at hand in the pose
    // records: the collider component itself need not be read.
    btTransform ColliderWorldFrame(const ColliderRec& rec, const Transform& transform) const;
    btTransform BodyFrame(const BodyRec& body, const Vector3& position, const Quaternion& rotation) const;
    void SyncPoses();
    void WakeStatic(btCollisionObject* object);
    void WakeStaticsAround(btCollisionObject& object);
    // Wakes the sleeping bodies whose boxes come within the contact slop of a box: a static collider
    // moved from under them or into them (the library wakes bodies only for kinematic movers).
    void WakeBodiesAround(const btVector3& min, const btVector3& max);
    void SleepStatics();
    // Puts a body at a pose; its broadphase box follows at once, or with `later` when the pose sync
    // is done (BoxPendingBodies).
    void Teleport(BodyRec& body, const Vector3& position, const Quaternion& rotation, bool later = false);
    void BoxLater(BodyRec& body);
    void BoxPendingBodies();
    // An object that moved: one that left its broadphase box is taken apart by queries, and the step
    // boxes it in the broadphase (LeaveBoxesToStep), or BoxUnboxed does at once. `proxy` is the one
    // its user pointer names, which the caller has at hand.
    void MarkUnboxed(btCollisionObject& object, Proxy& proxy);
    void BoxUnboxed();
    void LeaveBoxesToStep();
    // Calls `test` with each object whose box lags and whose box as it is now meets [min, max]; the
    // object reads as boxed meanwhile, so the query's own callbacks take it.
    template <class Test>
    void VisitUnboxed(const btVector3& min, const btVector3& max, Test&& test) {
        for (btCollisionObject* object : unboxed) {
            auto* p = static_cast<Proxy*>(object->getUserPointer());
            if (!TestAabbAgainstAabb2(p->boxMin, p->boxMax, min, max)) continue;
            p->unboxed = false;
            test(*object);
            p->unboxed = true;
        }
    }
    // Structure, filters and the poses of what moved, as the step and every query need them. Most
    // queries find nothing to do: they answer that here, without calling into the work.
    void PrepareQuery() {
        if (structureDirty || refilterAll || !refilter.empty() || !moves.Empty()) PrepareAll();
    }
    void PrepareAll();
    void ApplyMotion(BodyRec& body, float dt);
    void WriteBack();
    void FollowBodies();

    // Wheels.
    void StepWheels(float dt);
    void StepWheelGroup(Rigidbody* rb, float dt);
    WheelContact StartContact(const BodyRec* rec, const WheelBody& body, WheelCollider& wheel, float dt) const;
    void FindGround(const BodyRec* rec, const WheelBody& body, float dt, WheelContact& c) const;
    static void ReportWheel(const WheelBody& body, const WheelContact& c, float dt);

    // Reports.
    std::uint32_t Listeners(ColliderRec& rec);
    std::uint32_t SingleListeners(Proxy& proxy);
    // The touching pairs someone listens to, in pair order, and the events that tell how they changed
    // since the last step.
    void CollectPairs();
    void GatherPoints();
    void AddPoint(const btManifoldPoint& pt, ColliderRec* c0, ColliderRec* c1, bool volume, std::uint32_t hooks,
                  std::uint32_t& hint);
    // Finds each run's pair among the last step's and what became of it: true when every pair
    // rests as it was, so that no event is due.
    bool MatchPairs();
    // The events of the pairs that started, ended, turned or are heard staying, in pair order, and
    // the pairs kept for the next step.
    void TellChanges();
    void MakePoints(const PointRun& run);
    void EndPairs(std::uint64_t id);
    void Drain();
    void Deliver(const PendingEvent& e);
    void DeliverSide(const PendingEvent& e, Collider& selfCollider, Collider& otherCollider, bool selfIsA);
    void FillCollision(const PendingEvent& e, Collider& self, Collider& other, bool selfIsA);

    // Queries.
    // Whether a query of this rule takes triggers: when it does, no collider's record need be read
    // for it.
    bool TakesTriggers(QueryTriggers triggers) const {
        switch (triggers) {
            case QueryTriggers::Ignore: return false;
            case QueryTriggers::Collide: return true;
            case QueryTriggers::UseGlobal: break;
        }
        return owner.queriesHitTriggers;
    }
    bool TriggerAllowed(const ColliderRec& rec, QueryTriggers triggers) const {
        return TakesTriggers(triggers) || !rec.trigger;
    }
    bool ContainsPoint(const ColliderRec& rec, const btVector3& point) const;
    // Where a ray from `from` to `to` enters a box collider, as a fraction of the ray, and the face's
    // normal. Rays meet boxes here rather than in the library, whose convex cast errs by a centimetre
    // on a 200 m floor and now and then misses it. False when the ray misses, starts inside the box,
    // or the collider is no box.
    bool ExactBoxHit(const ColliderRec& rec, const btVector3& from, const btVector3& to, btScalar& fraction,
                     btVector3& normal) const;
    btTransform ShapeWorldFrame(const ColliderRec& rec) const;
    ColliderRec* FromLeaf(const btCollisionObject* object, const btCollisionShape* leaf, int index) const;
    void Overlap(btCollisionShape& shape, const btTransform& frame, std::vector<ColliderRec*>& out,
                 std::uint32_t mask, QueryTriggers triggers);
};

inline bool IsSharedShape(const btCollisionShape* shape) { return shape && shape->getUserIndex() == SharedShapeMark; }
inline ColliderRec* RecOf(const btCollisionShape* shape) {
    return shape && !IsSharedShape(shape) ? static_cast<ColliderRec*>(shape->getUserPointer()) : nullptr;
}

}  // namespace Engine
