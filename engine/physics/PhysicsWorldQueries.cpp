/*
 * Answers rays, sphere sweeps and overlap tests against the physics world. The public methods
 * check their input, call PrepareQuery, and run a Bullet query whose callback applies the layer
 * mask and trigger rule before turning collider records into results. A search has two halves:
 * Bullet's broadphase, where objects marked unboxed are turned away, then VisitUnboxed for exactly
 * those objects. For rays, boxes are solved here instead of by the library. The overlap probe and
 * the scratch list are shared through Impl and overwritten by later queries, so queries must not
 * overlap one another.
 */
#include "engine/physics/PhysicsWorldImpl.h"

#include <cmath>

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include "engine/core/GameObject.h"

namespace Engine {

// Finds where Bullet holds the shape now, so exact tests agree with what the library tests. It
// tries the collider's own object, then a body that carries the shape directly, then a child of a
// compound, and falls back to the transform when none of them applies.
btTransform PhysicsWorld::Impl::ShapeWorldFrame(const ColliderRec& rec) const {
    if (rec.proxy == &rec.own && rec.object) return rec.object->getWorldTransform();
    if (rec.body && rec.body->object && !rec.body->proxy.compound && rec.proxy == &rec.body->proxy)
        return rec.body->object->getWorldTransform();
    // The index check covers a record whose child is not in the compound, which then takes its
    // frame from the transform.
    if (rec.body && rec.body->object && rec.body->compound && rec.childIndex < rec.body->compound->getNumChildShapes())
        return rec.body->object->getWorldTransform() * rec.body->compound->getChildTransform(rec.childIndex);
    return ColliderWorldFrame(rec);
}

// Tells whether a world point lies in a shape, by moving it into the shape's own frame, where
// boxes, spheres and capsules need just a few comparisons. RayCallback uses it to drop shapes that
// a ray starts inside.
bool PhysicsWorld::Impl::ContainsPoint(const ColliderRec& rec, const btVector3& point) const {
    if (!rec.shape) return false;
    const btVector3 p = ShapeWorldFrame(rec).invXform(point);
    switch (rec.shape->getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            // Bullet keeps a box's margin inside its size, so the extents with margin are the full
            // box. A point on a face counts as inside.
            const btVector3 h = static_cast<const btBoxShape*>(rec.shape.get())->getHalfExtentsWithMargin();
            return std::abs(p.x()) <= h.x() && std::abs(p.y()) <= h.y() && std::abs(p.z()) <= h.z();
        }
        case SPHERE_SHAPE_PROXYTYPE:
            return p.length2() <= btScalar(std::pow(static_cast<const btSphereShape*>(rec.shape.get())->getRadius(), 2));
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto* cap = static_cast<const btCapsuleShape*>(rec.shape.get());
            const int axis = cap->getUpAxis();
            const btScalar half = cap->getHalfHeight();
            // The nearest point of the capsule's axis segment.
            btVector3 q(0, 0, 0);
            // Clamping along the axis finds that point. With half height 1 and radius 0.5, a point
            // 1.3 up the axis clamps to 1 and is 0.3 away, so it is inside; at 1.6 it is 0.6 away
            // and outside.
            q[axis] = std::max(-half, std::min(half, p[axis]));
            return (p - q).length2() <= cap->getRadius() * cap->getRadius();
        }
        case CONVEX_HULL_SHAPE_PROXYTYPE: {
            btGjkEpaSolver2::sResults results;
            btTransform identity;
            identity.setIdentity();
            // The point is tested as a sphere of zero radius and is already in the hull's frame,
            // hence the identity. The distance is negative inside, so a point exactly on the
            // surface is not contained, unlike in the cases above.
            return btGjkEpaSolver2::SignedDistance(p, 0, static_cast<const btConvexShape*>(rec.shape.get()), identity,
                                                   results) < 0;
        }
        // Other shape types count as having no inside, so a ray starting within one is not dropped
        // on that ground.
        default: return false;
    }
}

namespace {
bool IsBoxShape(const ColliderRec& rec) { return rec.shape && rec.shape->getShapeType() == BOX_SHAPE_PROXYTYPE; }
}  // namespace

// Cuts the segment against the box's three pairs of faces in the box's own frame. It is in the box
// from the latest entry to the earliest exit. With half extent 1 and a ray from x = -3 to 1, d is
// 4, entry is (-1+3)/4 = 0.5 and exit (1+3)/4 = 1, so the fraction is 0.5 and the normal -x. On a
// miss, `fraction` and `normal` are left as they were.
bool PhysicsWorld::Impl::ExactBoxHit(const ColliderRec& rec, const btVector3& from, const btVector3& to,
                                     btScalar& fraction, btVector3& normal) const {
    if (!IsBoxShape(rec)) return false;
    const btVector3 h = static_cast<const btBoxShape*>(rec.shape.get())->getHalfExtentsWithMargin();
    const btTransform frame = ShapeWorldFrame(rec);
    const btVector3 a = frame.invXform(from);
    const btVector3 d = frame.invXform(to) - a;
    btScalar enter = -BT_LARGE_FLOAT, leave = BT_LARGE_FLOAT;
    int axis = -1;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to these faces never crosses them, and dividing by so small a step would
        // give useless fractions. It misses if it runs outside them; otherwise this axis sets no
        // limit.
        if (std::abs(d[i]) < btScalar(1e-12)) {
            if (std::abs(a[i]) > h[i]) return false;
            continue;
        }
        btScalar t1 = (-h[i] - a[i]) / d[i], t2 = (h[i] - a[i]) / d[i];
        // A ray heading the negative way meets the far face's plane first, so the two crossings
        // are put in order.
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > enter) enter = t1, axis = i;
        leave = std::min(leave, t2);
    }
    // No axis means a ray without length. A negative entry means the ray starts inside the box or
    // has it behind: starting at x = 0 in the example gives -1/4. An entry above 1 lies past the
    // ray's end.
    if (axis < 0 || enter < 0 || enter > leave || enter > 1) return false;
    fraction = enter;
    btVector3 local(0, 0, 0);
    // The face entered last is the one hit, and its normal points against the ray's direction on
    // that axis.
    local[axis] = d[axis] > 0 ? -1 : 1;
    normal = frame.getBasis() * local;
    return true;
}

// Asks the leaf shape for its record first, and falls back to the child index in the object's
// proxy. Null when neither leads to a collider.
ColliderRec* PhysicsWorld::Impl::FromLeaf(const btCollisionObject* object, const btCollisionShape* leaf,
                                          int index) const {
    if (ColliderRec* rec = RecOf(leaf)) return rec;
    auto* proxy = object ? static_cast<Proxy*>(object->getUserPointer()) : nullptr;
    return proxy ? proxy->ChildAt(index) : nullptr;
}

namespace {

// Queries look only at Bullet objects that still carry colliders of ours; those whose broadphase box
// lags are taken apart (VisitUnboxed), at their box as it is now.
bool CarriesColliders(const btBroadphaseProxy* proxy) {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    auto* p = static_cast<const Proxy*>(o->getUserPointer());
    return p && !p->children.empty() && !p->unboxed;
}

btTransform At(const btVector3& origin) {
    btTransform frame;
    frame.setIdentity();
    frame.setOrigin(origin);
    return frame;
}

// The library's ray test, then the objects whose broadphase box lags, one by one as the library
// tests what its broadphase finds.
void RayTest(PhysicsWorld::Impl& impl, const btVector3& from, const btVector3& to, btCollisionWorld::RayResultCallback& cb) {
    impl.dynamics->rayTest(from, to, cb);
    if (impl.unboxed.empty()) return;
    btVector3 min = from, max = from;
    min.setMin(to);
    max.setMax(to);
    const btTransform start = At(from), end = At(to);
    impl.VisitUnboxed(min, max, [&](btCollisionObject& o) {
        // A hit at fraction 0 cannot be bettered. needsCollision must be asked here because
        // rayTestSingle does not ask it, and in RayCallback that question is also what tests the
        // boxes.
        if (cb.m_closestHitFraction == btScalar(0) || !cb.needsCollision(o.getBroadphaseHandle())) return;
        btCollisionWorld::rayTestSingle(start, end, &o, o.getCollisionShape(), o.getWorldTransform(), cb);
    });
}

// The collider a query hit names, or none when the query's layer mask or trigger rule leaves it out.
ColliderRec* QueriedCollider(const PhysicsWorld::Impl& impl, ColliderRec* rec, std::uint32_t mask,
                             QueryTriggers triggers) {
    if (!rec || !rec->collider) return nullptr;
    // The mask has one bit per layer: layer 3 with mask 8 shifts down to 1 and passes. Taking the
    // layer modulo 32 keeps the shift within the width of the mask.
    if (!((mask >> (rec->layer & 31)) & 1u) || !impl.TriggerAllowed(*rec, triggers)) return nullptr;
    return rec;
}

// For a compound, Bullet reports the child's index in the triangle field. Without shape info the
// object carries a single shape, so child 0 is meant.
ColliderRec* ResultCollider(const btCollisionObject* object, const btCollisionWorld::LocalShapeInfo* info) {
    auto* p = static_cast<Proxy*>(object->getUserPointer());
    return p ? p->ChildAt(info ? info->m_triangleIndex : 0) : nullptr;
}

bool IsBox(const ColliderRec* rec) {
    return rec && rec->shape && rec->shape->getShapeType() == BOX_SHAPE_PROXYTYPE;
}

// Gathers the hits of one ray, either the nearest or, with `all`, one per collider. In the second
// case m_closestHitFraction is left at its starting value, so no hit shortens the ray for the
// shapes behind it.
struct RayCallback : btCollisionWorld::RayResultCallback {
    PhysicsWorld::Impl& impl;
    std::uint32_t mask;
    QueryTriggers triggers;
    btVector3 from, to;
    bool all;
    // Has to point at the caller's list before an `all` query runs, since Take writes through it.
    std::vector<RaycastHit>* hits = nullptr;
    RaycastHit best;
    ColliderRec* bestRec = nullptr;

    RayCallback(PhysicsWorld::Impl& i, std::uint32_t m, QueryTriggers t, const btVector3& f, const btVector3& e, bool a)
        : impl(i), mask(m), triggers(t), from(f), to(e), all(a) {
        m_collisionFilterGroup = btBroadphaseProxy::AllFilter;
        m_collisionFilterMask = btBroadphaseProxy::AllFilter;
    }
    // Boxes are hit here, exactly (ExactBoxHit); the library tests the other shapes.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!CarriesColliders(proxy)) return false;
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        bool others = false;
        for (ColliderRec* child : static_cast<const Proxy*>(o->getUserPointer())->children) {
            if (!IsBox(child)) {
                // Left to the library only when the query takes the shape: a body none of whose
                // shapes it takes costs no narrow-phase test.
                if (QueriedCollider(impl, child, mask, triggers)) others = true;
                continue;
            }
            ColliderRec* rec = QueriedCollider(impl, child, mask, triggers);
            btScalar fraction = 1;
            btVector3 normal(0, 1, 0);
            // Bullet declares this method const, yet a box hit has to be recorded at once. In
            // nearest mode that also shortens the ray for the objects tested after it.
            if (rec && impl.ExactBoxHit(*rec, from, to, fraction, normal)) const_cast<RayCallback*>(this)->Take(rec, o, fraction, normal);
        }
        // False for a body made of boxes alone, which spares it the library's narrow phase.
        return others;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        ColliderRec* rec = QueriedCollider(impl, ResultCollider(r.m_collisionObject, r.m_localShapeInfo), mask, triggers);
        // A body that mixes boxes with other shapes is tested whole by the library, so its boxes
        // turn up again here; they were already taken in needsCollision. Returning the unchanged
        // fraction lets the search go on as if nothing was met.
        if (!rec || IsBox(rec)) return m_closestHitFraction;
        // A shape the ray starts inside is not hit, the same rule ExactBoxHit keeps for boxes.
        if (impl.ContainsPoint(*rec, from)) return m_closestHitFraction;
        const btVector3 normal = normalInWorldSpace ? r.m_hitNormalLocal
                                                    : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return Take(rec, r.m_collisionObject, r.m_hitFraction, normal);
    }
    // Records one accepted hit and returns the fraction beyond which the library may stop looking.
    // In nearest mode a tie keeps the hit found first.
    btScalar Take(ColliderRec* rec, const btCollisionObject* object, btScalar at, const btVector3& normal) {
        if (!all && at >= m_closestHitFraction) return m_closestHitFraction;
        const float fraction = static_cast<float>(at);
        RaycastHit hit;
        hit.normal = FromBt(normal);
        hit.point = FromBt(from.lerp(to, fraction));
        // The fraction runs along the whole segment: 0.25 of a ray of length 10 is a distance of
        // 2.5.
        hit.distance = static_cast<float>((to - from).length() * fraction);
        hit.collider.Reset(rec->collider);
        hit.rigidbody.Reset(rec->body ? rec->body->rb : nullptr);
        if (all) {
            // One hit per collider, its nearest; found in the caller's list, so a cast into a reused
            // list allocates nothing.
            for (RaycastHit& known : *hits)
                if (known.collider.Get() == rec->collider) {
                    // A collider can be reported more than once in one cast, so the nearer report
                    // replaces the farther.
                    if (hit.distance < known.distance) known = hit;
                    return m_closestHitFraction;
                }
            hits->push_back(hit);
            return m_closestHitFraction;
        }
        m_closestHitFraction = fraction;
        m_collisionObject = object;
        best = hit;
        bestRec = rec;
        return fraction;
    }
};

}  // namespace

// Finds the nearest collider along a ray. The direction may have any length, as it is normalized
// first, so maxDistance and the hit's distance are in world units.
std::optional<RaycastHit> PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                                                std::uint32_t layerMask, QueryTriggers triggers) {
    const Vector3 dir = Vector::Normalize(direction);
    // Written as a negated comparison so that a NaN distance is refused as well.
    if (!Vector::IsFinite(origin) || dir == Vector::Zero() || !(maxDistance > 0.0f)) return std::nullopt;
    // An unbounded distance is accepted but cut to MaxQueryDistance, which keeps the end point
    // finite.
    const float length = std::min(maxDistance, MaxQueryDistance);
    // Has to come before any pose is read, and comes after the checks so that refused input costs
    // no work.
    impl->PrepareQuery();
    const btVector3 from = ToBt(origin), to = ToBt(origin + dir * length);
    RayCallback cb(*impl, layerMask, triggers, from, to, false);
    RayTest(*impl, from, to, cb);
    if (!cb.bestRec) return std::nullopt;
    return cb.best;
}

// Fills the caller's list with one hit per collider, nearest first, and returns how many there
// are. The list is cleared before the checks, so refused input leaves it empty rather than holding
// old hits.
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
    RayTest(*impl, from, to, cb);
    // One hit per collider, so the order is total and a plain sort (which allocates nothing) is stable.
    std::sort(out.begin(), out.end(), [](const RaycastHit& x, const RaycastHit& y) {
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

// Raycast normalizes the difference, and the separate length keeps the ray from passing `end`.
// From (0,0,0) to (0,3,4) the length is 5. Two equal points give no hit, and a line longer than
// MaxQueryDistance is cut there.
std::optional<RaycastHit> PhysicsWorld::Linecast(const Vector3& start, const Vector3& end, std::uint32_t layerMask,
                                                 QueryTriggers triggers) {
    const float length = Vector::Distance(start, end);
    if (!(length > 0.0f)) return std::nullopt;
    return Raycast(start, end - start, length, layerMask, triggers);
}

// Collects the colliders that touch a shape held at a frame, using the shared probe object as its
// carrier. `out` is emptied first and ends sorted by id without duplicates.
void PhysicsWorld::Impl::Overlap(btCollisionShape& shape, const btTransform& frame, std::vector<ColliderRec*>& out,
                                 std::uint32_t mask, QueryTriggers triggers) {
    out.clear();
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(frame);
    // Each collider the query takes goes in once, in id order, as it is found: a query touches a
    // handful, so the list is kept sorted in place of a sorting pass over it at the end.
    struct Callback : btCollisionWorld::ContactResultCallback {
        Impl& impl;
        const btCollisionObject* probe;
        std::vector<ColliderRec*>& found;
        std::uint32_t mask;
        QueryTriggers triggers;
        Callback(Impl& i, const btCollisionObject* p, std::vector<ColliderRec*>& f, std::uint32_t m, QueryTriggers t)
            : impl(i), probe(p), found(f), mask(m), triggers(t) {
            m_collisionFilterGroup = btBroadphaseProxy::AllFilter;
            m_collisionFilterMask = btBroadphaseProxy::AllFilter;
        }
        bool needsCollision(btBroadphaseProxy* proxy) const override { return CarriesColliders(proxy); }
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                                 const btCollisionObjectWrapper* w1, int, int index1) override {
            // Bullet also reports pairs that are merely close, with a positive distance; these do
            // not count as overlapping.
            if (cp.getDistance() > 0) return 0;
            // The library may hand over the pair in either order, so the side that is not the
            // probe is picked, along with its matching child index.
            const bool firstIsProbe = w0->getCollisionObject() == probe;
            const btCollisionObjectWrapper* w = firstIsProbe ? w1 : w0;
            ColliderRec* rec = QueriedCollider(
                impl, impl.FromLeaf(w->getCollisionObject(), w->getCollisionShape(), firstIsProbe ? index1 : index0),
                mask, triggers);
            if (!rec) return 0;
            // Walks back from the end past larger ids. With 2, 5 and 9 in the list, 7 goes between
            // 5 and 9, while a second 5 finds itself just before the slot and is dropped. Several
            // contact points on one collider therefore give one entry, as long as ids are unique.
            auto at = found.end();
            while (at != found.begin() && (*(at - 1))->id > rec->id) --at;
            if (at != found.begin() && *(at - 1) == rec) return 0;
            found.insert(at, rec);
            return 0;
        }
    } cb(*this, &probe, out, mask, triggers);
    dynamics->contactTest(&probe, cb);
    if (!unboxed.empty()) {
        btVector3 min, max;
        shape.getAabb(frame, min, max);
        VisitUnboxed(min, max, [&](btCollisionObject& o) {
            // contactPairTest does not ask the callback's filter, so it is asked by hand first.
            if (cb.needsCollision(o.getBroadphaseHandle())) dynamics->contactPairTest(&probe, &o, cb);
        });
    }
    // The shape may live on the caller's stack, as in SphereCast and OverlapBox, so the probe must
    // not keep pointing at it.
    probe.setCollisionShape(nullptr);
}

// Sweeps a sphere along a straight path and returns the first collider it meets. It works in two
// stages: an overlap at the start lists what to ignore, then the sweep runs with that list at
// hand.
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
    // Keeps the nearest accepted contact of the sweep. `skip` refers to the shared scratch list,
    // so nothing may refill that list until the sweep, including its unboxed half, is over.
    struct Callback : btCollisionWorld::ConvexResultCallback {
        Impl& impl;
        std::uint32_t mask;
        QueryTriggers triggers;
        const std::vector<ColliderRec*>& skip;
        btVector3 from, to, reach;
        ColliderRec* bestRec = nullptr;
        Vector3 point{0.0f}, normal{0.0f};
        Callback(Impl& i, std::uint32_t m, QueryTriggers t, const std::vector<ColliderRec*>& s, const btVector3& f,
                 const btVector3& e, btScalar sweptRadius)
            : impl(i), mask(m), triggers(t), skip(s), from(f), to(e),
              reach(btVector3(1, 1, 1) * (sweptRadius + gContactBreakingThreshold)) {
            m_collisionFilterGroup = btBroadphaseProxy::AllFilter;
            m_collisionFilterMask = btBroadphaseProxy::AllFilter;
        }
        // A broadphase box is stretched ahead of its object's last motion and keeps its slack, so the
        // sweep meets boxes whose object lies well off its path; the object's own box, widened by the
        // sphere and the contact threshold, turns those away before the library's convex cast.
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            if (!CarriesColliders(proxy)) return false;
            auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            btVector3 min, max, along;
            o->getCollisionShape()->getAabb(o->getWorldTransform(), min, max);
            btScalar at = m_closestHitFraction;
            // Sweeping a sphere against a box is treated as a line against the box grown by the
            // radius: at radius 0.5, a box from 2 to 3 is tested as 1.5 to 3.5, plus the
            // threshold. `at` starts as the nearest hit so far, so objects beyond it are turned
            // away too.
            return btRayAabb(from, to, min - reach, max + reach, at, along);
        }
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
            ColliderRec* rec =
                QueriedCollider(impl, ResultCollider(r.m_hitCollisionObject, r.m_localShapeInfo), mask, triggers);
            if (!rec) return m_closestHitFraction;
            if (std::find(skip.begin(), skip.end(), rec) != skip.end()) return m_closestHitFraction;
            // A compound's children may be reported out of order, so a contact farther than the
            // best one is ignored.
            if (r.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
            m_closestHitFraction = r.m_hitFraction;
            bestRec = rec;
            point = FromBt(r.m_hitPointLocal);
            normal = FromBt(normalInWorldSpace ? r.m_hitNormalLocal
                                               : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal);
            return r.m_hitFraction;
        }
    } cb(*impl, layerMask, triggers, impl->scratch, start.getOrigin(), end.getOrigin(), radius);
    impl->dynamics->convexSweepTest(&sphere, start, end, cb, 0);
    if (!impl->unboxed.empty()) {
        // The bounds enclose the centre's path and are grown by the radius, as the sphere reaches
        // that far to each side.
        const btVector3 r(radius, radius, radius);
        btVector3 min = start.getOrigin(), max = start.getOrigin();
        min.setMin(end.getOrigin());
        max.setMax(end.getOrigin());
        impl->VisitUnboxed(min - r, max + r, [&](btCollisionObject& o) {
            // objectQuerySingle does not filter, so the checks the broadphase half would make are
            // repeated here.
            if (cb.m_closestHitFraction == btScalar(0) || !cb.needsCollision(o.getBroadphaseHandle())) return;
            btCollisionWorld::objectQuerySingle(&sphere, start, end, &o, o.getCollisionShape(), o.getWorldTransform(), cb, 0);
        });
    }
    if (!cb.bestRec) return std::nullopt;
    RaycastHit hit;
    hit.point = cb.point;
    hit.normal = Vector::Normalize(cb.normal);
    // This is how far the centre travels, not the distance to the contact point. With length 10,
    // fraction 0.3 and radius 0.5, a head-on hit has distance 3 while its point lies about 3.5
    // from the origin.
    hit.distance = length * cb.m_closestHitFraction;
    hit.collider.Reset(cb.bestRec->collider);
    hit.rigidbody.Reset(cb.bestRec->body ? cb.bestRec->body->rb : nullptr);
    return hit;
}

// Lists the colliders touching a sphere in id order and returns their count. A radius of 0 is
// allowed and acts nearly as a point test; a negative or NaN radius gives an empty list.
int PhysicsWorld::OverlapSphere(const Vector3& center, float radius, std::vector<Collider*>& out,
                                std::uint32_t layerMask, QueryTriggers triggers) {
    out.clear();
    if (!Vector::IsFinite(center) || !(radius >= 0.0f)) return 0;
    impl->PrepareQuery();
    // The shared sphere is resized for each call instead of being built anew. The small floor
    // keeps it from having no size at all.
    impl->probeSphere.setUnscaledRadius(std::max(radius, 1e-6f));
    impl->Overlap(impl->probeSphere, ToBt(center, Quaternion(1, 0, 0, 0)), impl->scratch, layerMask, triggers);
    // Overlap has already left out records without a collider, so no null is passed on.
    for (ColliderRec* r : impl->scratch) out.push_back(r->collider);
    return static_cast<int>(out.size());
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& center, float radius, std::uint32_t layerMask,
                                                   QueryTriggers triggers) {
    std::vector<Collider*> out;
    OverlapSphere(center, radius, out, layerMask, triggers);
    return out;
}

// Lists the colliders touching a turned box, in id order. Negative half extents count by their
// size, and a zero one is thickened to 1e-6, so a flat box still works.
int PhysicsWorld::OverlapBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& rotation,
                             std::vector<Collider*>& out, std::uint32_t layerMask, QueryTriggers triggers) {
    out.clear();
    if (!Vector::IsFinite(center) || !Vector::IsFinite(halfExtents)) return 0;
    impl->PrepareQuery();
    const Vector3 half = glm::max(glm::abs(halfExtents), Vector3(1e-6f));
    btBoxShape box(ToBt(half));
    // The margin lies inside the box, so one larger than a half extent would leave no core. It is
    // held to a fifth of the thinnest half extent: 0.05 allows at most 0.01, or DefaultMargin if
    // that is smaller.
    box.setMargin(std::min(DefaultMargin, std::min({half.x, half.y, half.z}) * 0.2f));
    // A rotation that is not of unit length would not give a pure turn, so it is normalized before
    // it becomes a frame.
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

}  // namespace Engine
