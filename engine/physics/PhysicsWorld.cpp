/*
 * Keeps the engine's colliders, bodies and joints matched with a Bullet dynamics world held behind
 * Impl. Register and Unregister make or empty records and raise dirty flags, while changes to
 * ignored layers or pairs ask for fresh filtering. A step syncs transforms, applies settings and
 * motion, runs the wheels, steps Bullet, writes results back and delivers hooks, in that order.
 * Collider records are kept sorted by id and ignored pairs by key, so an insertion must go where
 * the binary search points.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/Rigidbody.h"

namespace Engine {

// Impl is built in the initializer list, ahead of the subscription, because the bound handler
// reaches into it.
PhysicsWorld::PhysicsWorld(World& owner) : world(owner), impl(std::make_unique<Impl>(*this)) {
    // A scene's set-up, as a loaded level's is, makes room for what it holds.
    sceneLoaded = owner.GetSceneManager().SceneLoaded.Subscribe(
        Delegate<Scene&, LoadSceneMode>::Bind<&PhysicsWorld::ReserveForLoaded>(this));
}

void PhysicsWorld::ReserveForLoaded(Scene&, LoadSceneMode) { ReserveForLoadedScenes(); }

// Defaulted here, where Impl is a complete type, since unique_ptr cannot delete an incomplete one.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::SetGravity(const Vector3& value) {
    // A NaN or infinity would spread into velocities and positions, so the previous gravity stays
    // in force.
    if (!Vector::IsFinite(value)) {
        Log::Warning("Physics: refused a non-finite gravity");
        return;
    }
    gravity = value;
    impl->dynamics->setGravity(ToBt(value));
    // Sleeping bodies would go on resting under the old pull, so each one that has a Bullet object
    // gets its settings again and is forced awake.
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
    // A request that changes nothing leaves no record, so each record stands for a real flip of
    // the pair.
    if (previous == ignore) return;
    // Kept with the scene that asked, so leaving that level restores the matrix.
    if (owner) impl->layerRecords.push_back(LayerRecord{Handle<Scene>(owner), layerA, layerB, previous});
    // Each layer has a mask with one bit per layer, and both halves are written to keep the matrix
    // symmetric: ignoring (3, 5) clears bit 5 in row 3 and bit 3 in row 5.
    auto set = [&](int a, int b) {
        if (ignore) impl->layerCollides[a] &= ~(1u << b);
        else impl->layerCollides[a] |= (1u << b);
    };
    set(layerA, layerB);
    set(layerB, layerA);
    // Bullet filters a pair when its broadphase boxes first overlap, so pairs met under the old
    // matrix need another look.
    impl->refilterAll = true;
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
    // A pair out of range reads as not ignored, without the warning the setter gives.
    if (layerA < 0 || layerA >= Layers::Count || layerB < 0 || layerB >= Layers::Count) return false;
    return !impl->LayersCollide(layerA, layerB);
}

void PhysicsWorld::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
    if (&a == &b) return;
    // Ids are handed out here as well as in Register, so a pair can be ignored before either
    // collider has entered the simulation; 0 means no id yet.
    if (a.physicsId == 0) a.physicsId = ++impl->nextId;
    if (b.physicsId == 0) b.physicsId = ++impl->nextId;
    const PairKey key = MakeKey(a.physicsId, b.physicsId);
    auto& list = impl->ignored;
    auto it = std::lower_bound(list.begin(), list.end(), key, [](const IgnoredPair& p, const PairKey& k) { return p.key < k; });
    const bool present = it != list.end() && it->key == key;
    // Asking for the state already held ends here, which keeps the list free of duplicate keys.
    if (ignore == present) return;
    if (ignore) {
        // The handles are stored lower id first: with a at id 9 and b at id 4, `lo` is b.
        Collider* lo = a.physicsId < b.physicsId ? &a : &b;
        Collider* hi = lo == &a ? &b : &a;
        list.insert(it, IgnoredPair{key, Handle<Collider>(lo), Handle<Collider>(hi)});
    } else {
        list.erase(it);
    }
    // A collider out of the simulation has no record to update; the list still holds its pair, and
    // Register runs CountIgnores when it comes in.
    for (ColliderRec* r : {impl->Find(a), impl->Find(b)})
        if (r) {
            const std::uint64_t other = r->id == a.physicsId ? b.physicsId : a.physicsId;
            if (ignore) Impl::AddIgnore(*r, other);
            else Impl::DropIgnore(*r, other);
            if (r->body && r->proxy == &r->body->proxy) impl->RefreshDirectShape(*r->body);
            impl->refilter.push_back(r);
        }
}

bool PhysicsWorld::GetIgnoreCollision(const Collider& a, const Collider& b) const {
    // Ignoring a pair gives both colliders an id, so one without an id cannot be in the list.
    if (a.physicsId == 0 || b.physicsId == 0) return false;
    return impl->IsIgnored(a.physicsId, b.physicsId);
}

void PhysicsWorld::ReserveColliders(std::size_t count) {
    auto& s = *impl;
    count = std::min(count, Impl::SpareColliderLimit);
    PooledBulletHeap::Reserve(count);
    s.colliders.reserve(s.colliders.size() + count);
    s.dirtyColliders.reserve(s.dirtyColliders.size() + count);
    s.riders.reserve(s.riders.size() + count);
    s.unboxed.reserve(s.unboxed.size() + count);
    s.poses.reserve(s.poses.size() + count);
    // Sized by the capacity of `poses`, not its current size, so both lists have room for as many
    // entries as `poses` can hold before it grows.
    s.freePoses.reserve(s.poses.capacity());
    s.movedPoses.reserve(s.poses.capacity());
    s.spareColliders.reserve(Impl::SpareColliderLimit);
    // Tops the spares up to `count` instead of adding that many: with 30 spares and a count of 50,
    // 20 are made, and a repeated call makes none.
    while (s.spareColliders.size() < count) {
        s.spareColliders.push_back(std::make_unique<ColliderRec>());
        s.spareColliders.back()->own.children.reserve(1);
    }
}

void PhysicsWorld::ReserveForLoadedScenes() {
    auto& s = *impl;
    std::vector<Collider*> colliders;
    std::vector<Rigidbody*> bodies;
    std::vector<CharacterJoint*> joints;
    for (const auto& scene : world.GetSceneManager().Scenes()) {
        if (!scene->IsLoaded()) continue;
        for (GameObject* root : scene->RootObjects()) {
            if (!root) continue;
            root->GetComponentsInChildren<Collider>(colliders, true);
            root->GetComponentsInChildren<Rigidbody>(bodies, true);
            root->GetComponentsInChildren<CharacterJoint>(joints, true);
        }
    }
    // A joint's two bodies ignore each other's colliders (a few pairs a joint, kept while they are
    // out of play), and a collider coming in may have its pairs filtered again.
    s.ignored.reserve(s.ignored.size() + 4 * std::min(joints.size(), Impl::SpareColliderLimit));
    s.refilter.reserve(std::min(colliders.size(), Impl::SpareColliderLimit));
    s.refilterObjects.reserve(std::min(colliders.size(), Impl::SpareColliderLimit));
    std::size_t waiting = 0;
    // A collider keeps its id after leaving, so one that has been in before is not counted; bodies
    // count whenever they have no record at present.
    for (const Collider* c : colliders) waiting += c->PhysicsId() == 0 ? 1 : 0;
    std::size_t waitingBodies = 0;
    for (const Rigidbody* b : bodies) waitingBodies += Impl::Find(*b) ? 0 : 1;
    // The library's working memory grows with every collider, in play or not; records are made for
    // those not in play yet.
    PooledBulletHeap::Reserve(std::min(colliders.size(), Impl::SpareColliderLimit));
    ReserveColliders(waiting);
    waitingBodies = std::min(waitingBodies, Impl::SpareColliderLimit);
    s.spareBodies.reserve(Impl::SpareColliderLimit);
    s.bodies.reserve(s.bodies.size() + waitingBodies);
    while (s.spareBodies.size() < waitingBodies) {
        s.spareBodies.push_back(std::make_unique<BodyRec>());
        s.spareBodies.back()->colliders.reserve(4);
        s.spareBodies.back()->proxy.children.reserve(4);
    }
}

void PhysicsWorld::SyncTransforms() { impl->PrepareQuery(); }

void PhysicsWorld::FrameStart(World&) { impl->PrepareQuery(); }

void PhysicsWorld::Simulate(World&, float fixedDelta) {
    Impl& s = *impl;
    s.PrepareQuery();
    for (auto& body : s.bodies) {
        // Unregister leaves an emptied record with a null `rb`, and a body may have no Bullet
        // object yet; neither can take settings or forces.
        if (!body->rb || !body->object) continue;
        if (body->settingsVersion != body->rb->settingsVersion) s.ApplySettings(*body);
        s.ApplyMotion(*body, fixedDelta);
    }
    // After the game's inputs reached the bodies, so the wheels solve against the velocities the
    // step starts from; their rays see every box where it is.
    if (!s.wheels.empty()) {
        s.BoxUnboxed();
        s.StepWheels(fixedDelta);
    }
    s.LeaveBoxesToStep();
    // One step of exactly the fixed delta, never subdivided.
    s.dynamics->stepSimulation(fixedDelta, 0, fixedDelta);
    s.SleepStatics();
    // Transforms are written before the hooks go out, so handlers see where this step left the
    // bodies.
    s.WriteBack();
    s.FollowBodies();
    // Counted before delivery, so a handler that reads StepCount finds the current step included.
    ++steps;
    s.CollectPairs();
    // Delivery comes last because handlers may register, disable or destroy components, which
    // changes the lists the earlier stages walk.
    s.Drain();
}

void PhysicsWorld::SceneUnloading(World&, Scene& scene) {
    // Undo, newest first, the layer settings this scene changed.
    auto& records = impl->layerRecords;
    // Order matters when a scene flipped a pair twice. Ignoring it stores previous = false,
    // colliding again stores previous = true; undone in reverse, the pair ends up colliding as at
    // first, while oldest first would leave it ignored.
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
    // Records whose scene is already gone are dropped too, as no later unload could match them.
    records.erase(std::remove_if(records.begin(), records.end(),
                                 [&](const LayerRecord& r) { return r.scene.Get() == &scene || !r.scene; }),
                  records.end());
}

void PhysicsWorld::Register(Collider& collider) {
    if (collider.registered) return;
    collider.registered = true;
    // A returning collider keeps its old id, and with it the ignored pairs stored under that id.
    if (collider.physicsId == 0) collider.physicsId = ++impl->nextId;
    auto rec = impl->NewColliderRec();
    rec->world = impl.get();
    rec->handle.Reset(&collider);
    rec->collider = &collider;
    rec->id = collider.physicsId;
    rec->layer = collider.GetGameObject().Layer();
    impl->CountIgnores(*rec);
    // The raw pointer stays good after the move below, since moving a unique_ptr or growing the
    // list does not move the record itself.
    collider.physicsRec = rec.get();
    impl->Link(*rec);
    impl->MarkDirty(*rec);
    auto& list = impl->colliders;
    // A returning collider can have a lower id than those present, so appending would break the
    // order: id 4 joining {2, 5, 9} goes before 5.
    auto at = std::lower_bound(list.begin(), list.end(), rec->id, [](const auto& r, std::uint64_t id) { return r->id < id; });
    list.insert(at, std::move(rec));
}

void PhysicsWorld::Unregister(Collider& collider, bool objectAlive) {
    if (!collider.registered) return;
    collider.registered = false;
    ColliderRec* rec = impl->Find(collider);
    collider.physicsRec = nullptr;
    if (rec) {
        impl->Unlink(*rec);
        impl->RemoveOwn(*rec);
        if (rec->body) {
            rec->body->dirty = true;
            impl->DetachFromBody(*rec);
            rec->body = nullptr;
        }
        rec->collider = nullptr;
        rec->proxy = nullptr;
        // This queue holds raw pointers, so entries for the leaving record are blanked; the list
        // keeps its length.
        for (auto& pending : impl->refilter)
            if (pending == rec) pending = nullptr;
        // The emptied record stays in the list for now, and this flag tells that there are such
        // records.
        impl->collidersLeft = true;
    }
    if (objectAlive) impl->moves.Unwatch(collider.GetTransform());
    impl->structureDirty = true;
    // Runs last, since the exit hooks can call game code, which must find the collider already
    // out. It goes by id because the record has been emptied.
    impl->EndPairs(collider.physicsId);
}

void PhysicsWorld::ColliderChanged(Collider& collider) {
    if (ColliderRec* rec = impl->Find(collider)) impl->MarkDirty(*rec);
}

void PhysicsWorld::Register(Rigidbody& body) {
    if (body.registered) return;
    body.registered = true;
    auto rec = impl->NewBodyRec();
    rec->handle.Reset(&body);
    rec->rb = &body;
    body.physicsRec = rec.get();
    rec->pose = impl->EnterPose(body.GetTransform());
    // Taken after EnterPose, which may add to `poses` and so move its elements.
    PoseRec& pose = impl->poses[rec->pose];
    // With several bodies on one object, the first to register holds the pose.
    if (!pose.body) pose.body = rec.get();
    // Colliders on its object and below may move with it now.
    impl->MarkSubtreeDirty(body.GetGameObject());
    impl->bodies.push_back(std::move(rec));
    impl->structureDirty = true;
}

void PhysicsWorld::Unregister(Rigidbody& body, bool objectAlive) {
    if (!body.registered) return;
    body.registered = false;
    BodyRec* rec = impl->Find(body);
    body.physicsRec = nullptr;
    if (rec) {
        PoseRec& pose = impl->poses[rec->pose];
        if (pose.body == rec) {
            // Another body on the same object, if any, takes its place.
            pose.body = nullptr;
            if (objectAlive)
                for (const auto& c : body.GetGameObject().Components())
                    if (auto* other = c->As<Rigidbody>(); other && other != &body && other->physicsRec)
                        if (!pose.body) pose.body = other->physicsRec;
        }
        impl->ReleasePose(rec->pose);
        impl->RemoveBody(*rec);
        // The colliders stay registered without the body. Each is detached and marked dirty, and
        // its versions are set to the largest 64-bit value, which no counter reaches in practice,
        // so the next comparison sees a change.
        for (ColliderRec* c : rec->colliders) {
            c->body = nullptr;
            c->listenVersion = ~0ull;
            if (c->proxy) c->proxy->listenVersion = ~0ull;
            c->proxy = nullptr;
            c->shapeVersion = ~0ull;
            if (c->object) impl->RemoveOwn(*c);
            impl->MarkDirty(*c);
        }
        rec->colliders.clear();
        rec->rb = nullptr;
        impl->bodiesLeft = true;
    }
    if (objectAlive) impl->moves.Unwatch(body.GetTransform());
    impl->structureDirty = true;
}

void PhysicsWorld::Register(CharacterJoint& joint) {
    if (joint.registered) return;
    joint.registered = true;
    std::unique_ptr<JointRec> rec;
    // Records are reused from the spares when there are some, which avoids a heap allocation.
    if (impl->spareJoints.empty()) {
        rec = std::make_unique<JointRec>();
    } else {
        rec = std::move(impl->spareJoints.back());
        impl->spareJoints.pop_back();
    }
    rec->handle.Reset(&joint);
    rec->joint = &joint;
    impl->joints.push_back(std::move(rec));
    impl->structureDirty = true;
}

void PhysicsWorld::Unregister(CharacterJoint& joint) {
    if (!joint.registered) return;
    joint.registered = false;
    for (auto& rec : impl->joints)
        if (rec->joint == &joint) {
            // The constraint goes at once, so the bodies are no longer held together even though
            // the emptied record stays in the list.
            impl->DropConstraint(*rec);
            rec->joint = nullptr;
        }
    impl->structureDirty = true;
}

void PhysicsWorld::BodyChanged(Rigidbody& body) {
    // Only a kinematic switch or a moved centre of mass marks the body dirty here; Simulate picks
    // up other settings by comparing settingsVersion.
    if (BodyRec* rec = impl->Find(body))
        if (rec->kinematic != body.IsKinematic() || rec->centerOfMass != body.CenterOfMass()) {
            rec->dirty = true;
            impl->structureDirty = true;
        }
}

}  // namespace Engine
