#include "engine/physics/PhysicsWorldImpl.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include "engine/core/FramePool.h"

namespace Engine {

namespace {

// Child pairs inside compounds: the shapes carry their collider records.
bool ChildPairAllowed(const btCollisionShape* s0, const btCollisionShape* s1) {
    // A direct body's shared shape stands for a collider of its layer with no ignored pairs on a body
    // of its own, so against a compound's child only the layers decide, as they would for it.
    if (IsSharedShape(s0) || IsSharedShape(s1)) {
        const btCollisionShape* shared = IsSharedShape(s0) ? s0 : s1;
        ColliderRec* child = RecOf(shared == s0 ? s1 : s0);
        if (!child || !child->world) return true;
        return child->collider && child->world->LayersCollide(child->layer, shared->getUserIndex2());
    }
    ColliderRec* r0 = RecOf(s0);
    ColliderRec* r1 = RecOf(s1);
    // Shapes that are not ours (triangles of a mesh) were admitted at the object level.
    if (!r0 || !r1 || !r0->world) return true;
    return r0->world->ChildrenMayTouch(r0, r1);
}

// The broadphase keeps a pair while the two objects' enlarged boxes overlap; a pair whose boxes of
// this step (each already widened by the contact threshold) are apart cannot touch, so it skips the
// narrow phase, and any points its manifolds still hold from an earlier step are dropped, as that
// narrow phase would have dropped them.
void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    const btBroadphaseProxy* p0 = pair.m_pProxy0;
    const btBroadphaseProxy* p1 = pair.m_pProxy1;
    if (TestAabbAgainstAabb2(p0->m_aabbMin, p0->m_aabbMax, p1->m_aabbMin, p1->m_aabbMax)) {
        btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
        return;
    }
    if (!pair.m_algorithm) return;
    // Room on the stack for the usual few; a compound with more children grows it in Bullet's heap.
    btPersistentManifold* room[16];
    btManifoldArray manifolds;
    manifolds.initializeFromBuffer(room, 0, 16);
    pair.m_algorithm->getAllContactManifolds(manifolds);
    for (int i = 0; i < manifolds.size(); ++i) manifolds[i]->clearManifold();
}

}  // namespace

bool PhysicsWorld::Impl::ProxiesMayPair(const Proxy* p0, const Proxy* p1) {
    if (!p0 || !p1 || p0 == p1) return false;
    if (p0->children.empty() || p1->children.empty()) return false;
    if (p0->body && p0->body == p1->body) return false;
    // At least one side moves with a body.
    if (!p0->body && !p1->body) return false;
    const bool trigger = p0->kind == ProxyKind::Trigger || p1->kind == ProxyKind::Trigger;
    if (!trigger) {
        // Solid against solid: one side must be dynamic.
        const bool dynamic0 = p0->kind == ProxyKind::Body && p0->body && !p0->body->kinematic;
        const bool dynamic1 = p1->kind == ProxyKind::Body && p1->body && !p1->body->kinematic;
        if (!dynamic0 && !dynamic1) return false;
    }
    // Compounds are filtered child by child (ChildPairAllowed); single colliders here, once for the
    // pair's life: a change of layers or of ignored pairs re-adds the objects it concerns, so their
    // pairs are found again under it.
    if (p0->compound || p1->compound) return true;
    const ColliderRec* r0 = p0->ChildAt(0);
    const ColliderRec* r1 = p1->ChildAt(0);
    return r0 && r1 && r0->world->ChildrenMayTouch(r0, r1);
}

bool PhysicsWorld::Impl::Filter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
    auto* o0 = static_cast<btCollisionObject*>(a->m_clientObject);
    auto* o1 = static_cast<btCollisionObject*>(b->m_clientObject);
    return ProxiesMayPair(static_cast<Proxy*>(o0->getUserPointer()), static_cast<Proxy*>(o1->getUserPointer()));
}

namespace {

// Bullet frees without a size, so each block carries its own in front of what Bullet sees; 16 bytes
// keep the default alignment.
constexpr std::size_t BlockHeader = 16;

void* BulletAllocate(std::size_t size) {
    auto* block = static_cast<unsigned char*>(FramePool::Allocate(size + BlockHeader));
    *reinterpret_cast<std::size_t*>(block) = size;
    return block + BlockHeader;
}

void BulletFree(void* memory) {
    if (!memory) return;
    unsigned char* block = static_cast<unsigned char*>(memory) - BlockHeader;
    FramePool::Free(block, *reinterpret_cast<std::size_t*>(block) + BlockHeader);
}

// The library's world, less two walks its step makes over everything it holds. Saving the kinematic
// bodies' poses, from which the step reads their motion as velocities, goes through the world's list
// of every object, statics and triggers included (a crowd's hitboxes): the physics world's own list of
// bodies holds every rigid body the library has and no other object. And motion states are not used
// here, so syncing them finds nothing to do whatever it reads.
class BodiesWorld final : public btDiscreteDynamicsWorld {
public:
    BodiesWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                btCollisionConfiguration* configuration, const std::vector<std::unique_ptr<BodyRec>>& bodies)
        : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration), bodies(bodies) {}

    void synchronizeMotionStates() override {}

protected:
    void saveKinematicState(btScalar timeStep) override {
        for (const auto& body : bodies) {
            btRigidBody* o = body->object.get();
            if (o && o->isInWorld() && o->isKinematicObject() && o->getActivationState() != ISLAND_SLEEPING)
                o->saveKinematicState(timeStep);
        }
    }

private:
    const std::vector<std::unique_ptr<BodyRec>>& bodies;
};

}  // namespace

PooledBulletHeap::PooledBulletHeap() {
    static const bool routed = (btAlignedAllocSetCustom(&BulletAllocate, &BulletFree), true);
    (void)routed;
}

void PooledBulletHeap::Reserve(std::size_t colliders) {
    if (colliders == 0) return;
    // Blocks per collider of each small class: a broadphase leaf and its inner node, the collision
    // object and its shapes, the compound pair algorithms' child and manifold lists, and the world's
    // index entry for it (64 bytes); with room to spare over the store's peak in a full arena, routine
    // frames included (about 0.4 besides the index entry, 2.1, 0.3, 0.4 and 0.2 per pooled collider),
    // and on a track of cars, whose compound bodies meet one another (about 2.7, 7.3, 2.1, 1 and 1.1
    // per collider).
    // The lists of the whole world (pairs, manifolds, islands, solver rows) double in size as they
    // grow, so a few blocks of each larger class cover them (twice what a full arena was seen to
    // need, as a crowded moment now and then reaches a new high; the arena's pair list was seen to
    // reach 32 KiB late in play, and the store's largest class is 64 KiB).
    struct Share {
        std::size_t bytes, perCollider, fixed;
    };
    constexpr Share Shares[] = {{64, 3, 0},    {128, 8, 0},   {256, 3, 0},   {512, 1, 0},
                                {1024, 2, 0},  {2048, 0, 16}, {4096, 0, 16}, {8192, 0, 16}, {16384, 0, 8},
                                {32768, 0, 8}, {65536, 0, 4}};
    for (const Share& share : Shares) FramePool::Reserve(share.bytes, share.perCollider * colliders + share.fixed);
}

PhysicsWorld::Impl::Impl(PhysicsWorld& o) : owner(o) {
    dispatcher = std::make_unique<btCollisionDispatcher>(&configuration);
    dispatcher->setDispatcherFlags(dispatcher->getDispatcherFlags() | btCollisionDispatcher::CD_STATIC_STATIC_REPORTED);
    dispatcher->setNearCallback(&NearCallback);
    dynamics = std::make_unique<BodiesWorld>(dispatcher.get(), &broadphase, &solver, &configuration, bodies);
    dynamics->setGravity(ToBt(owner.gravity));
    dynamics->getPairCache()->setOverlapFilterCallback(&filter);
    dynamics->setForceUpdateAllAabbs(false);
    // A moving object's broadphase box is stretched ahead of its motion by half its size: with the
    // library's 5 cm of slack alone, anything faster than 2.5 m/s (the arena's enemies fly at nearly
    // 3) left its box every step and searched both trees again, finding a crowd's pairs anew. The
    // pairs the longer boxes keep are turned away by NearCallback's test of the step's own boxes.
    broadphase.m_prediction = 0.5f;
    layerCollides.fill(~0u);
    // Room for the kinds of crates, enemies and shots of a level, so their first spawns in play find it.
    sharedShapes.reserve(64);
    // Room for the pairs and points of a crowded moment, so the first bumps of play (cars into one
    // another, a pile of crates) find it; the lists keep what they grow to.
    collision.contacts.reserve(64);
    points.reserve(512);
    pointRefs.reserve(512);
    runs.reserve(256);
    // A place per manifold: the arena's peak with four times its enemies holds about 470 manifolds.
    runPlaces.reserve(1024);
    current.reserve(256);
    // A step's changes come with a place per run and per pair: room for as many as the manifolds.
    changedRuns.reserve(1024);
    startedPairs.reserve(256);
    placesNow.reserve(1024);
    previous.reserve(256);
    events.reserve(256);
    // Room for what a crowded query takes (every crate around an explosion), so the first queries
    // of a fresh world ask nothing of the heap either.
    scratch.reserve(64);
    gCompoundChildShapePairCallback = &ChildPairAllowed;
    gCompoundCompoundChildShapePairCallback = &ChildPairAllowed;
}

PhysicsWorld::Impl::~Impl() {
    for (auto& joint : joints) DropConstraint(*joint);
    // Objects that outlive the world's physics must not point at its moves list.
    for (auto& body : bodies)
        if (body->rb && body->rb->registered) {
            moves.Unwatch(body->rb->GetTransform());
            body->rb->physicsRec = nullptr;
        }
    for (auto& rec : colliders)
        if (rec->collider && rec->collider->registered) {
            moves.Unwatch(rec->collider->GetTransform());
            rec->collider->physicsRec = nullptr;
        }
    for (auto& body : bodies)
        if (body->object && body->proxy.inWorld) dynamics->removeRigidBody(body->object.get());
    for (auto& rec : colliders)
        if (rec->object && rec->own.inWorld) dynamics->removeCollisionObject(rec->object.get());
}

}  // namespace Engine
