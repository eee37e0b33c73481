/*
 * Keeps Bullet's collision objects in step with the engine's colliders, rigid bodies and joints.
 * Rebuild drives it: it finds which body a changed collider moves with, builds its shape, then
 * gives a static collider or trigger an object of its own, or marks the body so that RebuildBody
 * gathers its solid colliders into one shape. Joints are synced once the bodies stand, and records
 * of things that left are recycled after that, because shapes, constraints and lists hold raw
 * pointers to them. Refilter works apart from this, taking objects out of the world and putting
 * them back so that their pairs are found afresh.
 */
#include "engine/physics/PhysicsWorldImpl.h"

#include <bit>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"

namespace Engine {

namespace {

// Key values are the raw bits of the floats, so MakeShape gets back exactly the number that went
// in: 0.5f is stored as 0x3F000000.
std::uint32_t Bits(float value) { return std::bit_cast<std::uint32_t>(value); }

// Boxes and spheres are built here, for a collider and for the shared shapes, so a shared shape is
// the collider's own bit for bit.
std::unique_ptr<btCollisionShape> MakeShape(const ShapeKey& key) {
    const auto value = [&](int i) { return std::bit_cast<float>(key.values[static_cast<std::size_t>(i)]); };
    if (key.kind == ShapeKey::Sphere) return std::make_unique<btSphereShape>(value(0));
    auto box = std::make_unique<btBoxShape>(btVector3(value(0), value(1), value(2)));
    // Bullet takes the margin out of the box's inner dimensions, so the outer half extents stay as
    // given whatever the margin.
    box->setMargin(value(3));
    return box;
}

}  // namespace

// Picks the shape a single-collider body uses. Boxes and spheres share one shape per key and
// layer; capsules and meshes have no key and keep their own. So does a collider with ignored
// pairs: its own shape's user pointer leads back to its record, while a shared one carries just
// the mark and the layer.
btCollisionShape* PhysicsWorld::Impl::DirectShape(const ColliderRec& rec) {
    if (rec.shapeKey.kind == ShapeKey::None || rec.ignores != 0 || !rec.shape) return rec.shape.get();
    ShapeKey key = rec.shapeKey;
    key.layer = rec.layer;
    for (const SharedShape& shared : sharedShapes)
        if (shared.key == key) return shared.shape.get();
    // Later calls with an equal key find this entry. The shape is a separate allocation, so
    // pointers already handed to bodies stay good when the list grows.
    SharedShape& shared = sharedShapes.emplace_back(SharedShape{key, MakeShape(key)});
    shared.shape->setUserIndex(SharedShapeMark);
    shared.shape->setUserIndex2(key.layer);
    return shared.shape.get();
}

// Chooses the shape again without a full rebuild, for a body that uses its one collider's shape
// directly. The replacement has the same dimensions, so mass and inertia are left as they are.
// Compound bodies and bodies without colliders are passed over.
void PhysicsWorld::Impl::RefreshDirectShape(BodyRec& body) {
    if (!body.object || body.proxy.compound || body.proxy.children.size() != 1 || !body.proxy.first) return;
    btCollisionShape* shape = DirectShape(*body.proxy.first);
    if (!shape || shape == body.simShape) return;
    body.simShape = shape;
    body.object->setCollisionShape(shape);
}

// Replaces the collider's shape for the given world scale. The old shape is destroyed at once, so
// a body that was using it has to be rebuilt before the next step; Rebuild marks it dirty first.
// The record may end up with no shape, as with an empty mesh.
void PhysicsWorld::Impl::BuildShape(ColliderRec& rec, const Vector3& scale) {
    Collider& c = *rec.collider;
    // Sizes use the scale without its sign; the mesh branch uses the signed scale, so a mirrored
    // mesh stays mirrored.
    const Vector3 s = glm::abs(scale);
    rec.mesh.reset();
    rec.shape.reset();
    rec.shapeKey = ShapeKey{};
    switch (c.Shape()) {
        case ColliderShape::Box: rec.center = static_cast<const BoxCollider&>(c).Center(); break;
        case ColliderShape::Sphere: rec.center = static_cast<const SphereCollider&>(c).Center(); break;
        case ColliderShape::Capsule: rec.center = static_cast<const CapsuleCollider&>(c).Center(); break;
        case ColliderShape::Mesh: rec.center = Vector3(0.0f); break;
    }
    switch (c.Shape()) {
        case ColliderShape::Box: {
            const Vector3 half = static_cast<BoxCollider&>(c).Size() * s * 0.5f;
            const float smallest = std::min({half.x, half.y, half.z});
            // The margin is at most a fifth of the smallest half extent, so a thin box is not
            // swallowed by it: a half extent of 0.05 allows 0.01 at most. A negative size gives a
            // margin of 0.
            const float margin = std::min(DefaultMargin, std::max(smallest * 0.2f, 0.0f));
            rec.shapeKey.kind = ShapeKey::Box;
            rec.shapeKey.values = {Bits(half.x), Bits(half.y), Bits(half.z), Bits(margin)};
            rec.shape = MakeShape(rec.shapeKey);
            break;
        }
        case ColliderShape::Sphere: {
            // A sphere cannot be stretched, so the largest axis decides: radius 0.5 under scale
            // (1, 2, 1) becomes 1.
            const float r = static_cast<SphereCollider&>(c).Radius() * std::max({s.x, s.y, s.z});
            rec.shapeKey.kind = ShapeKey::Sphere;
            rec.shapeKey.values = {Bits(r), 0, 0, 0};
            rec.shape = MakeShape(rec.shapeKey);
            break;
        }
        case ColliderShape::Capsule: {
            auto& cap = static_cast<CapsuleCollider&>(c);
            // The capsule runs along axis a; b and d are the two axes across it, so direction 2
            // gives b = 0 and d = 1.
            const int a = cap.Direction(), b = (a + 1) % 3, d = (a + 2) % 3;
            const float r = cap.Radius() * std::max(s[b], s[d]);
            // Bullet wants the length between the two cap centres, not the full height. Height 2
            // with radius 0.5 gives 1; if the scaled radius grows to 1.5, 2 - 3 is held at 0 and
            // the capsule becomes a ball.
            const float cylinder = std::max(cap.Height() * s[a] - 2.0f * r, 0.0f);
            if (a == 0) rec.shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
            else if (a == 2) rec.shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
            else rec.shape = std::make_unique<btCapsuleShape>(r, cylinder);
            break;
        }
        case ColliderShape::Mesh: {
            auto& m = static_cast<MeshCollider&>(c);
            bool convex = m.Convex();
            // Reads rec.body, so the caller must set the new body before building. This is also
            // why Rebuild treats gaining or losing a body as a shape change: the same mesh is
            // triangles without a body and a hull with one.
            if (!convex && rec.body) {
                if (!rec.warnedConcave)
                    Log::WarningFormat("MeshCollider on {0}: a non-convex mesh on a rigid body collides as its convex hull",
                                       c.GetGameObject().Name());
                // Kept on the record, so the warning is not logged again at every rebuild.
                rec.warnedConcave = true;
                convex = true;
            }
            // A hull can be made from vertices alone, but triangles need indices. Leaving here
            // keeps rec.shape null, and the collider stays out of the world.
            if (m.Indices().empty() && (!convex || m.Vertices().empty())) break;
            if (convex) {
                auto hull = std::make_unique<btConvexHullShape>();
                for (const Vector3& v : m.Vertices()) hull->addPoint(ToBt(v * scale), false);
                hull->setMargin(0);
                // Has to come after the points and the margin: the points were added without
                // updating the cached box, and that box includes the margin.
                hull->recalcLocalAabb();
                rec.shape = std::move(hull);
            } else {
                rec.mesh = std::make_unique<btTriangleMesh>();
                const auto& v = m.Vertices();
                const auto& idx = m.Indices();
                // Indices left over after the last full triangle are ignored: 7 indices make two
                // triangles.
                for (std::size_t i = 0; i + 2 < idx.size(); i += 3)
                    rec.mesh->addTriangle(ToBt(v[idx[i]] * scale), ToBt(v[idx[i + 1]] * scale),
                                          ToBt(v[idx[i + 2]] * scale), false);
                // The shape reads its triangles through this pointer, so rec.mesh must live as
                // long as the shape does.
                rec.shape = std::make_unique<btBvhTriangleMeshShape>(rec.mesh.get(), true);
            }
            break;
        }
    }
    // This is the record's address. Records are held by pointer, so compacting the list in Rebuild
    // does not move them and the address stays good.
    if (rec.shape) rec.shape->setUserPointer(&rec);
    // Rebuild compares this version and scale with the collider's current ones to decide whether
    // the shape must be built again.
    rec.shapeVersion = c.ShapeVersion();
    rec.shapeScale = scale;
}


// Takes the collider's own object out of the world and out of the lists that hold its raw pointer
// before destroying it. Does no harm when there is no object.
void PhysicsWorld::Impl::RemoveOwn(ColliderRec& rec) {
    if (rec.object && rec.own.inWorld) dynamics->removeCollisionObject(rec.object.get());
    if (rec.object) {
        wokenStatics.erase(std::remove(wokenStatics.begin(), wokenStatics.end(), rec.object.get()), wokenStatics.end());
        if (rec.own.unboxed) unboxed.erase(std::remove(unboxed.begin(), unboxed.end(), rec.object.get()), unboxed.end());
        rec.own.unboxed = false;
    }
    rec.own.inWorld = false;
    rec.object.reset();
    rec.own.children.clear();
    rec.own.first = nullptr;
    rec.own.listenVersion = ~0ull;
    // A proxy that belongs to a body is left alone; just the link to the record's own proxy is
    // cut.
    if (rec.proxy == &rec.own) rec.proxy = nullptr;
}

// Gives a static collider or a trigger its own collision object. It clears any earlier object
// first, so it can be called again at any time.
void PhysicsWorld::Impl::AddOwn(ColliderRec& rec) {
    RemoveOwn(rec);
    // Without a shape rec.proxy stays null, which makes Rebuild try again the next time the
    // collider is marked dirty.
    if (!rec.shape) return;
    rec.own.kind = rec.trigger ? ProxyKind::Trigger : ProxyKind::Static;
    rec.own.body = rec.body;  // a trigger moving with a body
    rec.own.children.assign(1, &rec);
    rec.own.first = &rec;
    rec.own.listenVersion = ~0ull;
    rec.object = std::make_unique<btCollisionObject>();
    rec.object->setCollisionShape(rec.shape.get());
    rec.object->setUserPointer(&rec.own);
    int flags = rec.object->getCollisionFlags();
    if (rec.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    // A trigger that rides a body is moved by code, so it is kinematic; a collider without a body
    // is static.
    if (rec.body) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    else flags |= btCollisionObject::CF_STATIC_OBJECT;
    rec.object->setCollisionFlags(flags);
    // A trigger riding a body stays awake with it; a static collider sleeps after its first step.
    rec.object->setActivationState(rec.body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    const Transform& t = rec.collider->GetTransform();
    // Here the last pose is in world space. For a solid collider on a body, RebuildBody keeps the
    // pose relative to the body in these same fields.
    rec.lastPosition = t.TransformPoint(rec.center);
    rec.lastRotation = t.Rotation();
    const btTransform frame = ToBt(rec.lastPosition, rec.lastRotation);
    rec.object->setWorldTransform(frame);
    rec.object->setInterpolationWorldTransform(frame);
    rec.proxy = &rec.own;
    rec.childIndex = 0;
    dynamics->addCollisionObject(rec.object.get());
    rec.own.inWorld = true;
    // The object was just put to sleep, and a sleeping static finds no pairs with bodies that
    // sleep too, so it is woken for its first step.
    if (!rec.body) WakeStatic(rec.object.get());
}

// Takes the body out of the world but keeps the btRigidBody itself, so its velocity and the joint
// constraints that refer to it survive a rebuild.
void PhysicsWorld::Impl::RemoveBody(BodyRec& body) {
    if (body.object && body.proxy.inWorld) {
        dynamics->removeRigidBody(body.object.get());
        if (body.proxy.unboxed) unboxed.erase(std::remove(unboxed.begin(), unboxed.end(), body.object.get()), unboxed.end());
        body.proxy.unboxed = false;
    }
    body.proxy.inWorld = false;
}

// Copies the Rigidbody's settings to the Bullet body. The body's object, shape and list of
// children must be set already, since the inertia is worked out from them.
void PhysicsWorld::Impl::ApplySettings(BodyRec& body) {
    Rigidbody& rb = *body.rb;
    btRigidBody& o = *body.object;
    const RigidbodyConstraints c = rb.Constraints();
    // A factor of 0 blocks an axis: freezing X alone gives (0, 1, 1).
    body.linearFactor = btVector3(HasAny(c, RigidbodyConstraints::FreezePositionX) ? 0 : 1,
                                  HasAny(c, RigidbodyConstraints::FreezePositionY) ? 0 : 1,
                                  HasAny(c, RigidbodyConstraints::FreezePositionZ) ? 0 : 1);
    body.angularFactor = btVector3(HasAny(c, RigidbodyConstraints::FreezeRotationX) ? 0 : 1,
                                   HasAny(c, RigidbodyConstraints::FreezeRotationY) ? 0 : 1,
                                   HasAny(c, RigidbodyConstraints::FreezeRotationZ) ? 0 : 1);
    o.setLinearFactor(body.linearFactor);
    o.setAngularFactor(body.angularFactor);
    if (body.kinematic) {
        // Bullet treats mass 0 as infinite, so contacts and forces cannot move a kinematic body.
        o.setMassProps(0, btVector3(0, 0, 0));
    } else {
        btVector3 inertia(0, 0, 0);
        // A body without colliders has Bullet's empty shape, which asserts when asked for an
        // inertia, so it is skipped and gets the small ball's below.
        if (!body.proxy.children.empty() && body.simShape) body.simShape->calculateLocalInertia(rb.Mass(), inertia);
        // A body with no colliders spins like a small ball.
        if (inertia.isZero()) inertia = btVector3(0.1f, 0.1f, 0.1f) * rb.Mass();
        o.setMassProps(rb.Mass(), inertia);
    }
    // setMassProps changes the inertia in the body's own axes; this turns it into world axes for
    // the current rotation.
    o.updateInertiaTensor();
    int flags = o.getFlags();
    if (rb.UseGravity()) flags &= ~BT_DISABLE_WORLD_GRAVITY;
    else flags |= BT_DISABLE_WORLD_GRAVITY;
    o.setFlags(flags);
    o.setGravity(rb.UseGravity() && !body.kinematic ? ToBt(owner.gravity) : btVector3(0, 0, 0));
    // The threshold is kinetic energy per unit of mass, v * v / 2, and Bullet wants a speed: 0.005
    // gives sqrt(0.01) = 0.1. The same number serves for the spin.
    const float threshold = std::sqrt(2.0f * rb.SleepThreshold());
    o.setSleepingThresholds(threshold, threshold);
    o.setDamping(0, 0);
    body.settingsVersion = rb.settingsVersion;
}

// Builds the body's shape from its solid colliders and puts it back in the world. The body leaves
// the world first, so its shape, mass and flags change while no pair refers to them, and is added
// again once all of them are set.
void PhysicsWorld::Impl::RebuildBody(BodyRec& body) {
    RemoveBody(body);
    Rigidbody& rb = *body.rb;
    body.kinematic = rb.IsKinematic();
    const Transform& t = rb.GetTransform();
    const Vector3 position = t.Position();
    const Quaternion rotation = t.Rotation();
    // Set before BodyFrame is handed the body. A centre of mass of (0, 0.5, 0) under scale 2 gives
    // an offset of (0, 1, 0).
    body.comOffset = t.LossyScale() * rb.CenterOfMass();
    const btTransform frame = BodyFrame(body, position, rotation);
    const btTransform inverse = frame.inverse();

    body.proxy.kind = ProxyKind::Body;
    body.proxy.body = &body;
    body.proxy.children.clear();
    auto compound = std::make_unique<btCompoundShape>(true, 0);
    for (ColliderRec* rec : body.colliders) {
        // Triggers have their own objects and are left out, as are colliders that are gone or have
        // no shape.
        if (!rec->collider || rec->trigger || !rec->shape) continue;
        const btTransform local = inverse * ColliderWorldFrame(*rec);
        // Counts just the colliders added, so it matches the position in proxy.children: if the
        // first of three is a trigger, the other two get 0 and 1.
        rec->childIndex = compound->getNumChildShapes();
        compound->addChildShape(local, rec->shape.get());
        rec->proxy = &body.proxy;
        rec->lastPosition = FromBt(local.getOrigin());
        rec->lastRotation = FromBt(local.getRotation());
        body.proxy.children.push_back(rec);
    }
    // The velocity is taken from the Rigidbody when the object is first made; later rebuilds keep
    // the object and the velocity it has.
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
    // Bullet adds a rigid body to the world only if it has a shape, so a body without colliders
    // gets an empty one and still moves.
    if (body.proxy.children.empty()) {
        if (!body.empty) body.empty = std::make_unique<btEmptyShape>();
        body.simShape = body.empty.get();
    } else if (direct) {
        body.simShape = DirectShape(*body.proxy.children.front());
        compound->removeChildShapeByIndex(0);
    } else {
        body.simShape = compound.get();
    }
    body.proxy.compound = !direct && !body.proxy.children.empty();
    body.proxy.first = body.proxy.children.empty() ? nullptr : body.proxy.children.front();
    body.proxy.listenVersion = ~0ull;
    body.object->setCollisionShape(body.simShape);
    // The previous compound is destroyed here, after the object has been given its new shape.
    body.compound = std::move(compound);
    body.centerOfMass = rb.CenterOfMass();
    int flags = body.object->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (body.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body.object->setCollisionFlags(flags);
    body.object->setWorldTransform(frame);
    // Bullet works out a kinematic body's velocity from the gap between these two transforms, so
    // both are set alike; otherwise a rebuild would look like a sudden movement.
    body.object->setInterpolationWorldTransform(frame);
    body.lastPosition = position;
    body.lastRotation = rotation;
    ApplySettings(body);
    // Comes after ApplySettings, because Bullet looks at the mass and flags when it decides how to
    // add the body.
    dynamics->addRigidBody(body.object.get());
    // Adding resets the gravity of a body that uses the world's; apply ours after it.
    body.object->setGravity(rb.UseGravity() && !body.kinematic ? ToBt(owner.gravity) : btVector3(0, 0, 0));
    // A kinematic body stays awake to push what it meets; one without colliders (a limb whose collider
    // is off) meets nothing, and asleep the step leaves its box alone.
    if (body.kinematic) body.object->forceActivationState(body.proxy.children.empty() ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
    else body.object->forceActivationState(rb.IsSleeping() ? ISLAND_SLEEPING : ACTIVE_TAG);
    // Re-adding dropped its pairs; a sleeping body finds those with sleeping statics only if they wake.
    if (!body.kinematic && rb.IsSleeping()) WakeStaticsAround(*body.object);
    body.proxy.inWorld = true;
    body.dirty = false;
}

// Keeps the list sorted by id, so the children of a compound come in the same order however the
// colliders arrived: 5 goes between 2 and 7. The caller sets rec.body.
void PhysicsWorld::Impl::AttachToBody(ColliderRec& rec, BodyRec& body) {
    auto& list = body.colliders;
    list.insert(std::lower_bound(list.begin(), list.end(), rec.id, [](const ColliderRec* r, std::uint64_t id) { return r->id < id; }),
                &rec);
}

void PhysicsWorld::Impl::DetachFromBody(ColliderRec& rec) {
    auto& list = rec.body->colliders;
    list.erase(std::remove(list.begin(), list.end(), &rec), list.end());
}

// Brings the world up to date with the changes since the last call. Colliders are all placed
// before any body is rebuilt, so a body with several changed colliders is rebuilt once.
void PhysicsWorld::Impl::Rebuild() {
    structureDirty = false;
    for (auto& body : bodies)
        if (body->rb && (body->kinematic != body->rb->IsKinematic())) body->dirty = true;
    // Which body each collider that may have changed moves with now, in id order as they were made.
    std::sort(dirtyColliders.begin(), dirtyColliders.end(),
              [](const ColliderRec* x, const ColliderRec* y) { return x->id < y->id; });
    for (ColliderRec* dirty : dirtyColliders) {
        ColliderRec& rec = *dirty;
        rec.dirty = false;
        // The collider has left; its record is dealt with further down.
        if (!rec.collider) continue;
        BodyRec* body = NearestBody(rec.collider->GetGameObject());
        const bool trigger = rec.collider->IsTrigger();
        const Vector3 scale = rec.collider->GetTransform().LossyScale();
        const bool shapeChanged = rec.shapeVersion != rec.collider->ShapeVersion() || scale != rec.shapeScale ||
                                  (body != nullptr) != (rec.body != nullptr);
        // A null proxy means the collider is not in the world yet, or has no shape, so it is
        // placed even if nothing else changed.
        const bool placeChanged = body != rec.body || trigger != rec.trigger || shapeChanged || !rec.proxy;
        if (!placeChanged) continue;
        // Leave the old place.
        if (rec.proxy == &rec.own) RemoveOwn(rec);
        else if (rec.body) rec.body->dirty = true;
        rec.proxy = nullptr;
        // Must run before rec.body is replaced, because DetachFromBody finds the old list through
        // it.
        if (rec.body != body) {
            if (rec.body) DetachFromBody(rec);
            if (body) AttachToBody(rec, *body);
        }
        if (rec.body != body) rec.listenVersion = ~0ull;
        rec.body = body;
        rec.trigger = trigger;
        if (shapeChanged || !rec.shape) BuildShape(rec, scale);
        // A collider that moves from one body to another marks both: the old one above, where it
        // left, and the new one here.
        if (body && !trigger) body->dirty = true;
        else AddOwn(rec);
    }
    dirtyColliders.clear();
    for (auto& body : bodies)
        if (body->rb && body->dirty) RebuildBody(*body);
    // Before records of bodies that left go: their constraints point at them.
    SyncJoints();
    // Records of colliders and bodies that left can go now no compound refers to their shapes.
    if (collidersLeft) {
        // Closes the gaps in place and keeps the order of live records. Those that left go to the
        // spare list until it is full; the rest are destroyed when they are overwritten or erased.
        auto kept = colliders.begin();
        for (auto it = colliders.begin(); it != colliders.end(); ++it) {
            if ((*it)->collider) {
                if (kept != it) *kept = std::move(*it);
                ++kept;
            } else if (spareColliders.size() < SpareColliderLimit) {
                spareColliders.push_back(std::move(*it));
            }
        }
        colliders.erase(kept, colliders.end());
        collidersLeft = false;
    }
    if (bodiesLeft) {
        auto kept = bodies.begin();
        for (auto it = bodies.begin(); it != bodies.end(); ++it) {
            if ((*it)->rb) {
                if (kept != it) *kept = std::move(*it);
                ++kept;
            } else if (spareBodies.size() < SpareColliderLimit) {
                spareBodies.push_back(std::move(*it));
            }
        }
        bodies.erase(kept, bodies.end());
        bodiesLeft = false;
    }
    // The triggers riding dynamic bodies, which follow their body after every step.
    riders.clear();
    // Filled after the lists were compacted, so it holds no record that has just gone.
    for (auto& body : bodies)
        if (body->rb && !body->kinematic)
            for (ColliderRec* rec : body->colliders)
                if (rec->collider && rec->proxy == &rec->own && rec->object) riders.push_back(rec);
    // Ignored pairs of destroyed colliders are dropped.
    ignored.erase(std::remove_if(ignored.begin(), ignored.end(),
                                 [](const IgnoredPair& p) {
                                     // The pair goes once either collider is destroyed. A record
                                     // that can still be found drops the other's id: for ids 4 and
                                     // 9, record 4 drops 9.
                                     if (!p.a.IsDestroyed() && !p.b.IsDestroyed()) return false;
                                     for (const Collider* c : {p.a.Get(), p.b.Get()})
                                         if (ColliderRec* rec = c ? Find(*c) : nullptr)
                                             DropIgnore(*rec, rec->id == p.key.a ? p.key.b : p.key.a);
                                     return true;
                                 }),
                  ignored.end());
}

// Reuses a spare record if there is one, so colliders that come and go in play need fewer
// allocations.
std::unique_ptr<ColliderRec> PhysicsWorld::Impl::NewColliderRec() {
    if (spareColliders.empty()) return std::make_unique<ColliderRec>();
    std::unique_ptr<ColliderRec> rec = std::move(spareColliders.back());
    spareColliders.pop_back();
    // As new, but with the storage of its list of one kept.
    auto children = std::move(rec->own.children);
    children.clear();
    *rec = ColliderRec{};
    rec->own.children = std::move(children);
    return rec;
}

std::unique_ptr<BodyRec> PhysicsWorld::Impl::NewBodyRec() {
    std::unique_ptr<BodyRec> rec;
    if (spareBodies.empty()) {
        rec = std::make_unique<BodyRec>();
        // Room for a few colliders, so limbs whose colliders come and go do not grow these in play.
        rec->colliders.reserve(4);
        rec->proxy.children.reserve(4);
        return rec;
    }
    rec = std::move(spareBodies.back());
    spareBodies.pop_back();
    // As new, but with the storage of its lists kept.
    auto colliderList = std::move(rec->colliders);
    // Moved out before the record is reset, which would otherwise throw the storage away.
    auto children = std::move(rec->proxy.children);
    colliderList.clear();
    children.clear();
    *rec = BodyRec{};
    rec->colliders = std::move(colliderList);
    rec->proxy.children = std::move(children);
    return rec;
}

// The constraint leaves the world before it is destroyed, since the world holds a plain pointer to
// it. Clearing a and b lets SyncJoints make a new one later.
void PhysicsWorld::Impl::DropConstraint(JointRec& joint) {
    if (joint.constraint) dynamics->removeConstraint(joint.constraint.get());
    joint.constraint.reset();
    joint.a = nullptr;
    joint.b = nullptr;
}

// Gives a joint its constraint while both of its bodies are in the world, and drops it when either
// leaves or changes. It needs the bodies rebuilt already and the records of departed ones still
// alive.
void PhysicsWorld::Impl::SyncJoints() {
    for (auto& recPtr : joints) {
        JointRec& rec = *recPtr;
        BodyRec* a = nullptr;
        BodyRec* b = nullptr;
        if (rec.joint) {
            if (Rigidbody* own = rec.joint->GetComponent<Rigidbody>()) a = Find(*own);
            if (Rigidbody* other = rec.joint->connectedBody.Get()) b = Find(*other);
        }
        const auto usable = [](const BodyRec* body) { return body && body->rb && body->object && body->proxy.inWorld; };
        // A joint that lacks a usable body, or ties a body to itself, gets two nulls, so an
        // existing constraint is dropped on the next line. From there on, a constraint means that
        // a and b are both set.
        if (!usable(a) || !usable(b) || a == b) a = b = nullptr;
        if (rec.constraint && (rec.a != a || rec.b != b)) DropConstraint(rec);
        if (a && !rec.constraint) {
            // The anchor in each body's frame, as the bodies stand now.
            const btVector3 anchor = ToBt(rec.joint->GetTransform().TransformPoint(rec.joint->anchor));
            // For an unrotated body at (0, 2, 0) and an anchor at (0, 1, 0) this gives (0, -1, 0).
            // It is worked out when the constraint is made, not at every sync.
            const btVector3 inA = a->object->getWorldTransform().inverse() * anchor;
            const btVector3 inB = b->object->getWorldTransform().inverse() * anchor;
            rec.constraint = std::make_unique<btPoint2PointConstraint>(*a->object, *b->object, inA, inB);
            dynamics->addConstraint(rec.constraint.get(), true);
            rec.a = a;
            rec.b = b;
        }
        // Colliders switched on later join their body here too, so this runs on every rebuild.
        if (rec.constraint && !rec.joint->enableCollision)
            for (ColliderRec* x : a->colliders)
                for (ColliderRec* y : b->colliders)
                    if (x->collider && y->collider && !IsIgnored(x->id, y->id)) owner.IgnoreCollision(*x->collider, *y->collider);
        // Between two kinematic bodies there is nothing to solve.
        if (rec.constraint) rec.constraint->setEnabled(!(a->kinematic && b->kinematic));
    }
    // A joint that left found no bodies above, so its constraint is gone before its record is
    // reset for reuse.
    auto kept = joints.begin();
    for (auto it = joints.begin(); it != joints.end(); ++it) {
        if ((*it)->joint) {
            if (kept != it) *kept = std::move(*it);
            ++kept;
        } else if (spareJoints.size() < SpareColliderLimit) {
            **it = JointRec{};
            spareJoints.push_back(std::move(*it));
        }
    }
    joints.erase(kept, joints.end());
}

void PhysicsWorld::Impl::Readd(btCollisionObject* object) {
    // An object without a broadphase handle is not in the world and has no pairs to drop.
    if (!object || !object->getBroadphaseHandle()) return;
    // Re-inserting the object drops its pairs (and their cached contacts) and finds them again under
    // the new filter.
    if (auto* body = btRigidBody::upcast(object)) {
        // Adding can replace the gravity and put a body of mass 0 to sleep, so both are saved here
        // and put back afterwards.
        const int state = body->getActivationState();
        const btVector3 gravity = body->getGravity();
        dynamics->removeRigidBody(body);
        dynamics->addRigidBody(body);
        body->setGravity(gravity);
        body->forceActivationState(state);
        if (state == ISLAND_SLEEPING) WakeStaticsAround(*body);
    } else {
        dynamics->removeCollisionObject(object);
        dynamics->addCollisionObject(object);
        auto* proxy = static_cast<Proxy*>(object->getUserPointer());
        // A proxy without a body is a static collider, which sleeps and has to wake to find its
        // pairs again. A trigger riding a body never sleeps.
        if (proxy && !proxy->body) WakeStatic(object);
    }
}

// Re-adds the objects of colliders whose filtering changed, or of all colliders if refilterAll is
// set.
void PhysicsWorld::Impl::Refilter() {
    if (!refilterAll && refilter.empty()) return;
    std::vector<btCollisionObject*>& objects = refilterObjects;
    objects.clear();
    auto add = [&](ColliderRec* rec) {
        if (!rec || !rec->collider || !rec->proxy) return;
        // A collider is found either in its own object or in its body's, depending on which proxy
        // it uses.
        btCollisionObject* o = rec->proxy == &rec->own ? rec->object.get()
                                                        : (rec->body ? rec->body->object.get() : nullptr);
        // Colliders of one body share its object, so a body with three changed colliders is
        // re-added once.
        if (o && std::find(objects.begin(), objects.end(), o) == objects.end()) objects.push_back(o);
    };
    if (refilterAll)
        for (auto& rec : colliders) add(rec.get());
    else
        for (ColliderRec* rec : refilter) add(rec);
    for (btCollisionObject* o : objects) Readd(o);
    objects.clear();
    refilter.clear();
    refilterAll = false;
}

}  // namespace Engine
