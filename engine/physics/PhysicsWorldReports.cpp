#include "engine/physics/PhysicsWorldImpl.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace Engine {

namespace {

std::uint32_t HookOf(EventType type) {
    switch (type) {
        case EventType::VolumeEnter: return HookVolumeEnter;
        case EventType::VolumeStay: return HookVolumeStay;
        case EventType::VolumeExit: return HookVolumeExit;
        case EventType::ContactEnter: return HookContactEnter;
        case EventType::ContactStay: return HookContactStay;
        case EventType::ContactExit: return HookContactExit;
    }
    return HookNone;
}

}  // namespace

std::uint32_t PhysicsWorld::Impl::Listeners(ColliderRec& rec) {
    // Kept until some object's live hooks change or the collider moves with another body: a step
    // reads only the records of the pairs touching, not their objects.
    const std::uint64_t version = owner.world.LiveHooksVersion();
    if (rec.listenVersion == version) return rec.listens;
    std::uint32_t hooks = rec.collider->GetGameObject().LiveHooks();
    if (rec.body && rec.body->rb) hooks |= rec.body->rb->GetGameObject().LiveHooks();
    rec.listens = hooks & (HookVolumes | HookContacts);
    rec.listenVersion = version;
    return rec.listens;
}

std::uint32_t PhysicsWorld::Impl::SingleListeners(Proxy& proxy) {
    const std::uint64_t version = owner.world.LiveHooksVersion();
    if (proxy.listenVersion == version) return proxy.listens;
    proxy.listens = proxy.first && proxy.first->collider ? Listeners(*proxy.first) : 0;
    proxy.listenVersion = version;
    return proxy.listens;
}


namespace {

// A manifold between two single colliders is one pair for all its points: whether anyone listens to
// it is asked once, and what it is (a volume or a contact, who listens) is kept for all its points.
bool SinglePairHeard(PhysicsWorld::Impl& impl, Proxy& p0, Proxy& p1, std::uint32_t& hooks, bool& volume) {
    if (!((impl.SingleListeners(p0) | impl.SingleListeners(p1)) & (HookVolumes | HookContacts))) return false;
    ColliderRec* c0 = p0.ChildAt(0);
    ColliderRec* c1 = p1.ChildAt(0);
    if (!c0 || !c1 || c0 == c1 || !c0->collider || !c1->collider) return false;
    hooks = impl.Listeners(*c0) | impl.Listeners(*c1);
    volume = c0->trigger || c1->trigger;
    return hooks & (volume ? HookVolumes : HookContacts);
}

PendingEvent ExitEvent(const PairState& s, std::uint64_t skipId) {
    return PendingEvent{s.volume ? EventType::VolumeExit : EventType::ContactExit, s.a, s.b, 0, 0, skipId};
}

// The events of one pair touching now (points[start] on, `count` of them), against what the pair
// did at the last step (previous[prev], when it is the same pair: then `prev` moves past it).
void DiffPair(PhysicsWorld::Impl& impl, std::size_t start, std::size_t count, bool volume, std::size_t& prev) {
    const std::vector<PointRec>& points = impl.points;
    const std::vector<PairState>& previous = impl.previous;
    std::vector<PendingEvent>& events = impl.events;
    PairState s{points[start].key, points[start].a->handle, points[start].b->handle, volume};
    const auto touching = [&](EventType type) {
        return PendingEvent{type, s.a, s.b, static_cast<int>(start), static_cast<int>(count), 0};
    };
    if (prev < previous.size() && previous[prev].key == s.key) {
        if (previous[prev].volume == volume) {
            // A stay nobody on either side takes is not delivered at all.
            const std::uint32_t stay = volume ? HookVolumeStay : HookContactStay;
            if ((impl.Listeners(*points[start].a) | impl.Listeners(*points[start].b)) & stay)
                events.push_back(touching(volume ? EventType::VolumeStay : EventType::ContactStay));
        } else {
            // A collider turned trigger (or back) while touching.
            events.push_back(ExitEvent(previous[prev], 0));
            events.push_back(touching(volume ? EventType::VolumeEnter : EventType::ContactEnter));
        }
        ++prev;
    } else {
        events.push_back(touching(volume ? EventType::VolumeEnter : EventType::ContactEnter));
    }
    impl.current.push_back(std::move(s));
}

}  // namespace

void PhysicsWorld::Impl::CollectPairs() {
    GatherPoints();
    if (PairsAsBefore()) {
        events.clear();
        return;
    }
    MakePoints();
    SortPoints();
    DiffPairs();
    // The pairs' places moved with those that started or ended: each manifold's run finds its pair
    // where it now stands (both lists are in pair order now).
    std::size_t at = 0;
    for (const PointRun& run : runs) {
        while (at < previous.size() && previous[at].key < run.key) ++at;
        if (run.hint != PointRun::NoHint) runPlaces[run.hint] = static_cast<std::uint32_t>(at);
    }
}

// Most steps end with every pair as it was: each pair touching touched at the last step as the same
// kind of pair, none stopped, and nobody takes the stays. No event is then due and the last step's
// pairs stand as they are, with nothing sorted, copied or compared in order. The runs come in the
// order of the library's manifolds, which it keeps from step to step while no pair starts or ends,
// so a manifold's run looks first where its pair stood at the last step.
bool PhysicsWorld::Impl::PairsAsBefore() {
    if (++pairPass == 0) {
        for (PairState& s : previous) s.seen = 0;
        pairPass = 1;
    }
    std::size_t found = 0;
    for (const PointRun& run : runs) {
        std::uint32_t at = run.hint == PointRun::NoHint ? PointRun::NoHint : runPlaces[run.hint];
        if (at >= previous.size() || !(previous[at].key == run.key)) {
            const auto it = std::lower_bound(previous.begin(), previous.end(), run.key,
                                             [](const PairState& s, const PairKey& k) { return s.key < k; });
            if (it == previous.end() || !(it->key == run.key)) return false;
            at = static_cast<std::uint32_t>(it - previous.begin());
            if (run.hint != PointRun::NoHint) runPlaces[run.hint] = at;
        }
        PairState& s = previous[at];
        if (s.volume != run.volume || (run.hooks & (run.volume ? HookVolumeStay : HookContactStay))) return false;
        if (s.seen != pairPass) {
            s.seen = pairPass;
            ++found;
        }
    }
    return found == previous.size();
}

void PhysicsWorld::Impl::GatherPoints() {
    points.clear();
    rawPoints.clear();
    pointRefs.clear();
    runs.clear();
    const int manifolds = dispatcher->getNumManifolds();
    if (runPlaces.size() < static_cast<std::size_t>(manifolds)) runPlaces.resize(static_cast<std::size_t>(manifolds), 0);
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
        const int count = m->getNumContacts();
        if (count == 0) continue;
        auto* p0 = static_cast<Proxy*>(m->getBody0()->getUserPointer());
        auto* p1 = static_cast<Proxy*>(m->getBody1()->getUserPointer());
        if (!p0 || !p1) continue;
        auto hint = static_cast<std::uint32_t>(i);
        // Single colliders were filtered before the narrow phase; a pair nobody listens to is passed
        // over at once.
        if (!p0->compound && !p1->compound) {
            std::uint32_t hooks = 0;
            bool volume = false;
            if (!SinglePairHeard(*this, *p0, *p1, hooks, volume)) continue;
            const float reach = volume ? 0.0f : ContactSlop;
            for (int j = 0; j < count; ++j) {
                const btManifoldPoint& pt = m->getContactPoint(j);
                if (pt.getDistance() > reach) continue;
                AddPoint(pt, p0->first, p1->first, volume, hooks, hint);
            }
            continue;
        }
        // Children of compounds are filtered per point.
        for (int j = 0; j < count; ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            ColliderRec* c0 = p0->ChildAt(pt.m_index0);
            ColliderRec* c1 = p1->ChildAt(pt.m_index1);
            if (!c0 || !c1 || c0 == c1 || !c0->collider || !c1->collider) continue;
            const bool volume = c0->trigger || c1->trigger;
            if (pt.getDistance() > (volume ? 0.0f : ContactSlop)) continue;
            // A pair nobody listens to is not tracked: a listener that arrives later hears it enter.
            const std::uint32_t hooks = Listeners(*c0) | Listeners(*c1);
            if (!(hooks & (volume ? HookVolumes : HookContacts))) continue;
            if (!ChildrenMayTouch(c0, c1)) continue;
            AddPoint(pt, c0, c1, volume, hooks, hint);
        }
    }
}

// One touching point at the end of its run: points of one pair from one manifold form a run, and
// runs are sorted, not points.
void PhysicsWorld::Impl::AddPoint(const btManifoldPoint& pt, ColliderRec* c0, ColliderRec* c1, bool volume,
                                  std::uint32_t hooks, std::uint32_t& hint) {
    const bool swap = c1->id < c0->id;
    const PointRef ref{&pt, swap ? c1 : c0, swap ? c0 : c1, swap};
    const PairKey key{ref.a->id, ref.b->id};
    const int at = static_cast<int>(pointRefs.size());
    if (runs.empty() || !(runs.back().key == key) || runs.back().start + runs.back().count != at) {
        runs.push_back(PointRun{key, at, 0, static_cast<int>(runs.size()), volume, hooks, hint});
        hint = PointRun::NoHint;
    }
    ++runs.back().count;
    pointRefs.push_back(ref);
}

// The records of the points found, in the order found, for a step that tells what changed.
void PhysicsWorld::Impl::MakePoints() {
    for (std::size_t i = 0; i < pointRefs.size(); ++i) {
        const PointRef& ref = pointRefs[i];
        const btManifoldPoint& pt = *ref.point;
        PointRec r;
        r.a = ref.a;
        r.b = ref.b;
        r.key = PairKey{r.a->id, r.b->id};
        // Bullet's normal points from body 1 towards body 0.
        const Vector3 n = FromBt(pt.m_normalWorldOnB);
        r.normal = ref.swapped ? -n : n;
        r.point = (FromBt(pt.getPositionWorldOnA()) + FromBt(pt.getPositionWorldOnB())) * 0.5f;
        r.separation = pt.getDistance();
        r.impulse = pt.getAppliedImpulse();
        r.order = static_cast<int>(i);
        rawPoints.push_back(r);
    }
}

void PhysicsWorld::Impl::SortPoints() {
    std::sort(runs.begin(), runs.end(), [](const PointRun& x, const PointRun& y) {
        return x.key == y.key ? x.order < y.order : x.key < y.key;
    });
    for (const PointRun& run : runs)
        points.insert(points.end(), rawPoints.begin() + run.start, rawPoints.begin() + run.start + run.count);
}

void PhysicsWorld::Impl::DiffPairs() {
    current.clear();
    events.clear();
    std::size_t pi = 0, prev = 0;
    while (pi < points.size() || prev < previous.size()) {
        if (pi < points.size() && (prev >= previous.size() || points[pi].key < previous[prev].key ||
                                   points[pi].key == previous[prev].key)) {
            const PairKey key = points[pi].key;
            const std::size_t start = pi;
            bool volume = false;
            while (pi < points.size() && points[pi].key == key) volume |= (points[pi].a->trigger || points[pi].b->trigger), ++pi;
            DiffPair(*this, start, pi - start, volume, prev);
        } else {
            events.push_back(ExitEvent(previous[prev], 0));
            ++prev;
        }
    }
    std::swap(previous, current);
}

void PhysicsWorld::Impl::EndPairs(std::uint64_t id) {
    bool any = false;
    for (const PairState& s : previous)
        if (s.key.a == id || s.key.b == id) {
            events.push_back(ExitEvent(s, id));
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
    Rigidbody* otherBody = BodyOf(other);
    Rigidbody* selfBody = BodyOf(self);
    c.otherBody.Reset(otherBody);
    const Vector3 vo = otherBody ? otherBody->Velocity() : Vector3(0.0f);
    const Vector3 vs = selfBody ? selfBody->Velocity() : Vector3(0.0f);
    c.relativeVelocity = vo - vs;
    c.contacts.clear();
    // One list serves every report; it grows ahead of need, so bumps in play rarely find it short.
    if (c.contacts.capacity() < static_cast<std::size_t>(e.pointCount))
        c.contacts.reserve(std::max<std::size_t>(64, 2 * static_cast<std::size_t>(e.pointCount)));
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
    Rigidbody* body = BodyOf(selfCollider);
    if (body && &body->GetGameObject() != objects[0]) objects[1] = &body->GetGameObject();
    Handle<Collider> otherHandle(&otherCollider);
    const std::uint32_t hook = HookOf(e.type);
    bool filled = false;
    for (GameObject* object : objects) {
        if (!object) continue;
        // No hooks into a scene that is being unloaded.
        if (!object->GetScene().IsLoaded()) continue;
        Handle<GameObject> alive(object);
        for (std::size_t i = 0; alive && i < object->Components().size(); ++i) {
            Component* comp = object->Components()[i].get();
            if (!comp->IsActiveAndEnabled() || !otherHandle || !(comp->Hooks() & hook)) continue;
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

}  // namespace Engine
