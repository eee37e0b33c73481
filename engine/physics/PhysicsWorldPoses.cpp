/*
 * Keeps transforms and Bullet's collision objects at the same poses, in both directions. SyncPoses
 * drains the moves recorded on transforms, teleports bodies, then places colliders, and ends with
 * boxes, rebuild and refilter. Around a step, ApplyMotion hands a rigidbody's pending inputs to
 * Bullet, then WriteBack and FollowBodies bring the results back. A slot in `poses`, indexed by
 * the tag a transform carries, ties that transform to its body and its chain of colliders.
 * Broadphase boxes are updated late: an object that has left its box waits in `unboxed`, with its
 * present bounds in its proxy, until BoxUnboxed or LeaveBoxesToStep empties the list.
 */
#include "engine/physics/PhysicsWorldImpl.h"

#include "engine/core/GameObject.h"

namespace Engine {

// Reads the live transform, so the result can be ahead of the Bullet object until SyncPoses has
// run.
btTransform PhysicsWorld::Impl::ColliderWorldFrame(const ColliderRec& rec) const {
    return ColliderWorldFrame(rec, rec.collider->GetTransform());
}

// The centre passes through the full transform, scale included, but the frame itself takes just
// position and rotation. Scale has to be in the shape, which is why SyncPoses marks a collider
// dirty when its scale changes.
btTransform PhysicsWorld::Impl::ColliderWorldFrame(const ColliderRec& rec, const Transform& t) const {
    return ToBt(t.TransformPoint(rec.center), t.Rotation());
}

// Bullet places a body by its centre of mass, so the offset is turned with the body and added. At
// (1,0,0), turned 90 degrees about z, an offset of (0,0.5,0) becomes (-0.5,0,0) and the frame's
// origin is (0.5,0,0). WriteBack undoes this sum; the two must stay in step.
btTransform PhysicsWorld::Impl::BodyFrame(const BodyRec& body, const Vector3& position,
                                          const Quaternion& rotation) const {
    return ToBt(position + rotation * body.comOffset, rotation);
}


// Places a body at once, without giving it velocity. With `later` set the box work is queued for
// BoxPendingBodies, so a sync that moves the body and its child colliders does it once; otherwise
// the broadphase box is updated before returning.
void PhysicsWorld::Impl::Teleport(BodyRec& body, const Vector3& position, const Quaternion& rotation, bool later) {
    const btTransform frame = BodyFrame(body, position, rotation);
    body.object->setWorldTransform(frame);
    // World and interpolation pose must agree: a difference between them would be read as motion,
    // the very effect ApplyMotion uses for kinematic bodies.
    body.object->setInterpolationWorldTransform(frame);
    if (!body.kinematic) body.object->activate(true);
    // SyncPoses compares with these exactly, so the same pose does not teleport the body again.
    body.lastPosition = position;
    body.lastRotation = rotation;
    if (later) {
        BoxLater(body);
    } else if (body.object->getBroadphaseHandle() && !body.proxy.children.empty()) {
        // A body without colliders meets nothing and no query sees it: its box may lag.
        dynamics->updateSingleAabb(body.object.get());
    }
}

// Lists an object whose bounds have outgrown its broadphase box, so that queries test it apart at
// the bounds stored here. An object without a broadphase handle is passed over.
void PhysicsWorld::Impl::MarkUnboxed(btCollisionObject& object, Proxy& proxy) {
    // The cast relies on the world using Bullet's dynamic AABB tree broadphase, whose proxies
    // carry a tree leaf.
    auto* leaf = static_cast<const btDbvtProxy*>(object.getBroadphaseHandle());
    if (!leaf) return;
    Proxy* p = &proxy;
    btVector3 min, max;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), min, max);
    // Still inside the slack of its broadphase box (a body at rest, a limb that moved a little, a
    // body the step moved as it foresaw): queries find it through the broadphase as they are.
    if (!p->unboxed && leaf->leaf) {
        // With a leaf box from 0 to 2 on x, bounds of 0.1 to 1.9 return here if the other axes fit
        // too, while 0.1 to 2.1 go on to be listed.
        const btDbvtVolume& box = leaf->leaf->volume;
        const btVector3 &lo = box.Mins(), &hi = box.Maxs();
        if (min.x() >= lo.x() && min.y() >= lo.y() && min.z() >= lo.z() && max.x() <= hi.x() && max.y() <= hi.y() &&
            max.z() <= hi.z())
            return;
    }
    // An object already listed gets its bounds refreshed even if it has come back inside its old
    // box, since it leaves the list just when the whole list is emptied. The flag keeps it from
    // being listed twice.
    p->boxMin = min;
    p->boxMax = max;
    if (p->unboxed) return;
    p->unboxed = true;
    unboxed.push_back(&object);
}

// Brings the broadphase up to date and lowers the flags, so queries find these objects through the
// tree again. The list holds raw pointers: an object must stay alive while it is listed.
void PhysicsWorld::Impl::BoxUnboxed() {
    for (btCollisionObject* object : unboxed) {
        static_cast<Proxy*>(object->getUserPointer())->unboxed = false;
        dynamics->updateSingleAabb(object);
    }
    unboxed.clear();
}

// Belongs right before the step. The flags drop here while awake objects still have their old
// boxes, so a query run in between would look for them in the wrong place.
void PhysicsWorld::Impl::LeaveBoxesToStep() {
    // The step boxes every awake object before it looks for pairs, as it does the library's own
    // kinematic bodies: a moved limb's pairs are searched for there, once, however often it moved.
    // Only what sleeps through the step is boxed here.
    for (btCollisionObject* object : unboxed) {
        static_cast<Proxy*>(object->getUserPointer())->unboxed = false;
        if (!object->isActive()) dynamics->updateSingleAabb(object);
    }
    unboxed.clear();
}

// The flag folds repeated requests into one entry: a compound with ten moved children gets one box
// recalculation, not ten.
void PhysicsWorld::Impl::BoxLater(BodyRec& body) {
    if (body.boxPending) return;
    body.boxPending = true;
    boxesPending.push_back(&body);
}

void PhysicsWorld::Impl::BoxPendingBodies() {
    for (BodyRec* body : boxesPending) {
        body->boxPending = false;
        // The children were moved without refreshing the compound's own bounds. That has to happen
        // before MarkUnboxed, which reads those bounds through getAabb.
        if (body->childMoved && body->compound) body->compound->recalculateLocalAabb();
        body->childMoved = false;
        if (body->object && !body->proxy.children.empty()) MarkUnboxed(*body->object, body->proxy);
    }
    boxesPending.clear();
}

// Returns the slot index for a transform and counts one more user; a matching ReleasePose gives it
// back. Freed slots are reused before the list grows. Growth can relocate the slots, so no pointer
// or reference into `poses` may be held across this call.
std::uint32_t PhysicsWorld::Impl::EnterPose(Transform& transform) {
    moves.Watch(transform);
    std::uint32_t tag = moves.Tag(transform);
    if (tag == TransformMoves::NoTag) {
        if (freePoses.empty()) {
            tag = static_cast<std::uint32_t>(poses.size());
            poses.emplace_back();
        } else {
            tag = freePoses.back();
            freePoses.pop_back();
        }
        poses[tag] = PoseRec{&transform};
        moves.SetTag(transform, tag);
    }
    ++poses[tag].users;
    return tag;
}

void PhysicsWorld::Impl::ReleasePose(std::uint32_t tag) {
    // An index past the end or a slot without users is ignored, which keeps the count from running
    // below zero.
    if (tag >= poses.size() || poses[tag].users == 0) return;
    if (--poses[tag].users > 0) return;
    poses[tag] = PoseRec{};
    freePoses.push_back(tag);
}

// The slot must be entered first, since EnterPose may relocate `poses` and the walk below keeps a
// pointer into it.
void PhysicsWorld::Impl::Link(ColliderRec& rec) {
    rec.pose = EnterPose(rec.collider->GetTransform());
    // In id order, as the colliders list.
    ColliderRec** at = &poses[rec.pose].colliders;
    while (*at && (*at)->id < rec.id) at = &(*at)->nextOnPose;
    // `at` is the link to change, be it the chain's head or a record's nextOnPose, so inserting at
    // the front needs no case of its own. Adding id 4 to a chain of 2 and 5 stops at the link that
    // leads to 5.
    rec.nextOnPose = *at;
    *at = &rec;
}

void PhysicsWorld::Impl::Unlink(ColliderRec& rec) {
    if (rec.pose >= poses.size()) return;
    for (ColliderRec** at = &poses[rec.pose].colliders; *at; at = &(*at)->nextOnPose)
        if (*at == &rec) {
            *at = rec.nextOnPose;
            break;
        }
    // The record leaves the chain before the slot is released, because releasing the last user
    // resets the slot and its chain head with it. The tag is cleared last, as ReleasePose still
    // needs it.
    rec.nextOnPose = nullptr;
    ReleasePose(rec.pose);
    rec.pose = TransformMoves::NoTag;
}

// Queues a collider for the next Rebuild. The record's own flag keeps it in the list once, however
// many changes hit it.
void PhysicsWorld::Impl::MarkDirty(ColliderRec& rec) {
    structureDirty = true;
    if (rec.dirty) return;
    rec.dirty = true;
    dirtyColliders.push_back(&rec);
}

void PhysicsWorld::Impl::MarkSubtreeDirty(GameObject& object) {
    const std::uint32_t tag = moves.Tag(object.GetTransform());
    if (tag != TransformMoves::NoTag)
        for (ColliderRec* c = poses[tag].colliders; c; c = c->nextOnPose) MarkDirty(*c);
    // The walk goes on below objects without a tag, as their descendants may still have colliders.
    for (GameObject* child : object.Children()) MarkSubtreeDirty(*child);
}

// Starts at the object itself, so a body there wins over one on a parent. Returns null when no
// object up to the root has one.
BodyRec* PhysicsWorld::Impl::NearestBody(const GameObject& object) const {
    for (const GameObject* o = &object; o; o = o->Parent()) {
        const std::uint32_t tag = moves.Tag(o->GetTransform());
        if (tag != TransformMoves::NoTag && poses[tag].body) return poses[tag].body;
    }
    return nullptr;
}

// Carries recorded transform changes into Bullet. The order matters: drain the changes, move
// bodies, place colliders, then settle boxes, structure and filters. With no recorded moves it
// returns at once, so pending structure or filter work is left to PrepareAll.
void PhysicsWorld::Impl::SyncPoses() {
    if (moves.Empty()) return;
    movedPoses.clear();
    moves.Drain([this](Transform& t, std::uint8_t changes) {
        const std::uint32_t tag = moves.Tag(t);
        if (tag == TransformMoves::NoTag) return;
        PoseRec& pose = poses[tag];
        // Under another parent its colliders may move with another body.
        if (changes & TransformMoves::Reparented)
            for (ColliderRec* c = pose.colliders; c; c = c->nextOnPose) MarkDirty(*c);
        // Under another layer its pairs are found again.
        if (changes & TransformMoves::Relayered)
            for (ColliderRec* c = pose.colliders; c; c = c->nextOnPose) {
                c->layer = t.GetGameObject().Layer();
                if (c->body && c->proxy == &c->body->proxy) RefreshDirectShape(*c->body);
                refilter.push_back(c);
            }
        // Moves are gathered rather than applied here, since transforms may be drained in an order
        // that puts a child before its body.
        if (changes & TransformMoves::Moved) movedPoses.push_back(tag);
    });
    // Bodies first: a collider on a child object is placed relative to its body's new pose.
    for (const std::uint32_t tag : movedPoses) {
        BodyRec* body = poses[tag].body;
        if (!body || !body->rb || !body->object) continue;
        const Transform& t = *poses[tag].transform;
        const Vector3 p = t.Position();
        const Quaternion q = t.Rotation();
        // The comparison is exact, so a transform that moved and came back costs no teleport and
        // does not wake its body.
        if (p != body->lastPosition || q != body->lastRotation) Teleport(*body, p, q, true);
    }
    for (const std::uint32_t tag : movedPoses) {
        const PoseRec& pose = poses[tag];
        if (!pose.colliders) continue;
        const Vector3 scale = pose.transform->LossyScale();
        for (ColliderRec* c = pose.colliders; c; c = c->nextOnPose) {
            ColliderRec& rec = *c;
            if (!rec.collider || !rec.proxy) continue;
            if (scale != rec.shapeScale) MarkDirty(rec);
            // For a collider with its own collision object, lastPosition and lastRotation hold a
            // world pose. In the branch below the same fields hold a pose relative to the body's
            // frame, so the two must not be mixed.
            if (rec.proxy == &rec.own) {
                const Transform& t = *pose.transform;
                const Vector3 p = t.TransformPoint(rec.center);
                const Quaternion q = t.Rotation();
                if (p == rec.lastPosition && SameFrameRotation(q, rec.lastRotation)) continue;
                const btTransform frame = ToBt(p, q);
                const bool solidStatic = !rec.body && !rec.trigger;
                btVector3 fromMin, fromMax;
                // The old bounds have to be read before the object moves. Bodies sleeping at the
                // old place may have lost their support, and those at the new place may now be
                // overlapped, so both regions are woken.
                if (solidStatic) rec.object->getCollisionShape()->getAabb(rec.object->getWorldTransform(), fromMin, fromMax);
                rec.object->setWorldTransform(frame);
                rec.object->setInterpolationWorldTransform(frame);
                if (!rec.body) WakeStatic(rec.object.get());
                if (solidStatic) {
                    btVector3 toMin, toMax;
                    rec.object->getCollisionShape()->getAabb(frame, toMin, toMax);
                    WakeBodiesAround(fromMin, fromMax);
                    WakeBodiesAround(toMin, toMax);
                }
                MarkUnboxed(*rec.object, rec.own);
                rec.lastPosition = p;
                rec.lastRotation = q;
            } else if (rec.body && &rec.collider->GetGameObject() != &rec.body->rb->GetGameObject()) {
                // A collider on a child object may move within its body.
                BodyRec& body = *rec.body;
                // The body's last pose is already the new one from the loop above. A body at
                // (5,0,0) with no offset and a collider at (5,1,0) give a local (0,1,0); if both
                // move together that stays the same, apart from rounding, and nothing is updated.
                const btTransform local =
                    BodyFrame(body, body.lastPosition, body.lastRotation).inverse() * ColliderWorldFrame(rec, *pose.transform);
                const Vector3 p = FromBt(local.getOrigin());
                const Quaternion q = FromBt(local.getRotation());
                if (p == rec.lastPosition && q == rec.lastRotation) continue;
                // Passing false skips recalculating the compound's bounds for this child;
                // childMoved has BoxPendingBodies do it once for the body.
                body.compound->updateChildTransform(rec.childIndex, local, false);
                body.childMoved = true;
                BoxLater(body);
                rec.lastPosition = p;
                rec.lastRotation = q;
            }
        }
    }
    movedPoses.clear();
    BoxPendingBodies();
    if (structureDirty) Rebuild();
    Refilter();
}

// Rouses a sleeping static object and notes it for SleepStatics. Once active it fails the first
// test, which also keeps it from being listed twice.
void PhysicsWorld::Impl::WakeStatic(btCollisionObject* object) {
    if (!object || object->getActivationState() != ISLAND_SLEEPING) return;
    object->forceActivationState(ACTIVE_TAG);
    wokenStatics.push_back(object);
}

// Wakes the bodiless collider objects whose broadphase boxes meet the given object's bounds,
// widened by ContactSlop so that near contacts count. Those boxes have slack, so a static a little
// further off may wake too.
void PhysicsWorld::Impl::WakeStaticsAround(btCollisionObject& object) {
    if (!object.getBroadphaseHandle()) return;
    struct Callback : btBroadphaseAabbCallback {
        Impl& impl;
        explicit Callback(Impl& i) : impl(i) {}
        bool process(const btBroadphaseProxy* proxy) override {
            auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
            auto* p = static_cast<Proxy*>(o->getUserPointer());
            if (p && p->kind != ProxyKind::Body && !p->body) impl.WakeStatic(o);
            return true;
        }
    } cb(*this);
    btVector3 min, max;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), min, max);
    const btVector3 slop(ContactSlop, ContactSlop, ContactSlop);
    dynamics->getBroadphase()->aabbTest(min - slop, max + slop, cb);
}

// The counterpart for sleeping dynamic bodies: kinematic ones and those already awake are left as
// they are.
void PhysicsWorld::Impl::WakeBodiesAround(const btVector3& min, const btVector3& max) {
    struct Callback : btBroadphaseAabbCallback {
        bool process(const btBroadphaseProxy* proxy) override {
            auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
            auto* p = static_cast<Proxy*>(o->getUserPointer());
            if (p && p->kind == ProxyKind::Body && p->body && !p->body->kinematic && o->getActivationState() == ISLAND_SLEEPING)
                o->activate(true);
            return true;
        }
    } cb;
    const btVector3 slop(ContactSlop, ContactSlop, ContactSlop);
    dynamics->getBroadphase()->aabbTest(min - slop, max + slop, cb);
}

// Puts back to sleep what WakeStatic roused. The listed objects must still exist when this runs.
void PhysicsWorld::Impl::SleepStatics() {
    for (btCollisionObject* object : wokenStatics) object->forceActivationState(ISLAND_SLEEPING);
    wokenStatics.clear();
}

// Structure comes first, so that SyncPoses places records whose objects are built. SyncPoses may
// find new structure changes itself and then rebuilds again.
void PhysicsWorld::Impl::PrepareAll() {
    if (structureDirty) Rebuild();
    Refilter();
    SyncPoses();
}

// Feeds one body's requests into Bullet before a step of length dt. Kinematic bodies take a pose,
// untouched dynamic ones keep their velocity less drag, and the rest go through the full sum. The
// inputs are cleared at the end, so each counts for one step.
void PhysicsWorld::Impl::ApplyMotion(BodyRec& body, float dt) {
    Rigidbody& rb = *body.rb;
    btRigidBody& o = *body.object;
    if (body.kinematic) {
        if (rb.hasMovePosition || rb.hasMoveRotation) {
            Transform& t = rb.GetTransform();
            const Vector3 p = rb.hasMovePosition ? rb.movePosition : body.lastPosition;
            const Quaternion q = rb.hasMoveRotation ? rb.moveRotation : body.lastRotation;
            // Only the world pose moves; the interpolation pose stays behind, so the step sees the
            // motion as the body's velocity and pushes what is in the way.
            o.setWorldTransform(BodyFrame(body, p, q));
            t.SetPositionAndRotation(p, q);
            moves.Settle(t);
            // Read back rather than copied from p and q: a child's world pose passes through its
            // parent and may return slightly rounded, and SyncPoses compares exactly.
            body.lastPosition = t.Position();
            body.lastRotation = t.Rotation();
        }
    } else if (!rb.wakeRequested && !rb.sleepRequested) {
        // Nothing asked of it since the last step: every force, torque, velocity or move sets one of
        // these flags, and only this step clears what was pending, so its inputs are all zero. The
        // velocities go on as they were, with the drag; adding the zero inputs as the full path does
        // keeps its numbers (a -0 turns +0).
        btVector3 v = (ToBt(rb.velocity) + btVector3(0, 0, 0)) * body.linearFactor;
        if (rb.Drag() > 0.0f) v /= (1.0f + rb.Drag() * dt);
        btVector3 w = (ToBt(rb.angularVelocity) + btVector3(0, 0, 0)) * body.angularFactor;
        if (rb.AngularDrag() > 0.0f) w /= (1.0f + rb.AngularDrag() * dt);
        o.setLinearVelocity(v);
        o.setAngularVelocity(w);
        return;
    } else {
        if (rb.hasMovePosition || rb.hasMoveRotation) {
            Transform& t = rb.GetTransform();
            const Vector3 p = rb.hasMovePosition ? rb.movePosition : body.lastPosition;
            const Quaternion q = rb.hasMoveRotation ? rb.moveRotation : body.lastRotation;
            t.SetPositionAndRotation(p, q);
            moves.Settle(t);
            Teleport(body, t.Position(), t.Rotation());
        }
        const btVector3 lf = body.linearFactor, af = body.angularFactor;
        btVector3 v = ToBt(rb.velocity);
        // Force and acceleration act over time and are scaled by dt; a velocity change is added
        // whole. A force of 20 on mass 2 with dt 0.02 adds 0.2.
        v += (ToBt(rb.pendingForce) / rb.Mass() + ToBt(rb.pendingAcceleration)) * dt + ToBt(rb.pendingVelocityChange);
        // The factor comes after the inputs, so a force along an axis with factor 0 is cancelled
        // too.
        v *= lf;
        // Dividing, rather than subtracting a share, cannot reverse the velocity however large
        // drag or dt is. With drag 2 and dt 0.02, a speed of 10.4 becomes 10.
        if (rb.Drag() > 0.0f) v /= (1.0f + rb.Drag() * dt);
        btVector3 w = ToBt(rb.angularVelocity);
        // Torque times dt is an angular impulse, so both pass through the inverse inertia
        // together. The accelerations and velocity changes below skip it.
        w += o.getInvInertiaTensorWorld() * (ToBt(rb.pendingAngularImpulse) + ToBt(rb.pendingTorque) * dt);
        w += ToBt(rb.pendingAngularAcceleration) * dt + ToBt(rb.pendingAngularVelocityChange);
        w *= af;
        if (rb.AngularDrag() > 0.0f) w /= (1.0f + rb.AngularDrag() * dt);
        o.setLinearVelocity(v);
        o.setAngularVelocity(w);
        // Comes last because Teleport wakes the body. Sleep wins when both flags are set, and the
        // velocity just summed is dropped.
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

// Copies the step's results into the rigidbodies and their transforms. A kinematic body is
// skipped, since its transform already leads. A sleeping body gets its velocities copied but its
// pose left alone.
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
        // Takes the centre of mass offset out again, the reverse of BodyFrame.
        const Vector3 p = FromBt(frame.getOrigin()) - q * body->comOffset;
        Transform& t = rb.GetTransform();
        t.SetPositionAndRotation(p, q);
        // The step put it there; only what moves below it still needs a look.
        moves.Settle(t);
        // A root's world pose is its local one: read without building its matrix, which waits for
        // whoever looks at the object next.
        body->lastPosition = t.Parent() ? t.Position() : t.LocalPosition();
        body->lastRotation = t.Parent() ? t.Rotation() : t.LocalRotation();
        // The body may have moved out of its broadphase box during the step, so queries need its
        // present bounds.
        MarkUnboxed(o, body->proxy);
    }
}

// Triggers riding on dynamic bodies take the pose the step gave their body.
void PhysicsWorld::Impl::FollowBodies() {
    for (ColliderRec* rec : riders) {
        const Transform& t = *poses[rec->pose].transform;
        const Vector3 p = t.TransformPoint(rec->center);
        const Quaternion q = t.Rotation();
        const btTransform frame = ToBt(p, q);
        rec->object->setWorldTransform(frame);
        rec->object->setInterpolationWorldTransform(frame);
        rec->lastPosition = p;
        rec->lastRotation = q;
        MarkUnboxed(*rec->object, rec->own);
    }
}

}  // namespace Engine
