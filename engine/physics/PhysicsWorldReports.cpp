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

}  // namespace

void PhysicsWorld::Impl::CollectPairs() {
    GatherPoints();
    if (MatchPairs()) {
        events.clear();
        return;
    }
    TellChanges();
}

// Most steps end with every pair as it was: each pair touching touched at the last step as the same
// kind of pair, none stopped, and nobody takes the stays. No event is then due and the last step's
// pairs stand as they are. The runs come in the order of the library's manifolds, which it keeps from
// step to step while no pair starts or ends, so a manifold's run looks first where its pair stood at
// the last step.
bool PhysicsWorld::Impl::MatchPairs() {
    if (++pairPass == 0) {
        for (PairState& s : previous) s.seen = 0;
        pairPass = 1;
    }
    std::size_t found = 0;
    bool changed = false;
    for (PointRun& run : runs) {
        std::uint32_t at = run.hint == PointRun::NoHint ? PointRun::NoHint : runPlaces[run.hint];
        if (at >= previous.size() || !(previous[at].key == run.key)) {
            const auto it = std::lower_bound(previous.begin(), previous.end(), run.key,
                                             [](const PairState& s, const PairKey& k) { return s.key < k; });
            if (it == previous.end() || !(it->key == run.key)) {
                run.change = PointRun::Started;
                changed = true;
                continue;
            }
            at = static_cast<std::uint32_t>(it - previous.begin());
            if (run.hint != PointRun::NoHint) runPlaces[run.hint] = at;
        }
        run.place = at;
        PairState& s = previous[at];
        // A stay nobody on either side takes is not delivered at all.
        if (s.volume != run.volume) run.change = PointRun::Turned;
        else if (run.hooks & (run.volume ? HookVolumeStay : HookContactStay)) run.change = PointRun::Stays;
        else run.change = PointRun::Same;
        changed |= run.change != PointRun::Same;
        if (s.seen != pairPass) {
            s.seen = pairPass;
            ++found;
        }
    }
    return !changed && found == previous.size();
}

// The events go out in pair order, each pair's points in the order found. Every run of a pair has the
// same change (it follows from the pair's two colliders and the last step's record of them), so the
// runs with events, sorted, come in whole pairs; the pairs that ended are the last step's records this
// step did not find.
void PhysicsWorld::Impl::TellChanges() {
    events.clear();
    changedRuns.clear();
    startedPairs.clear();
    for (std::size_t i = 0; i < runs.size(); ++i)
        if (runs[i].change != PointRun::Same) changedRuns.push_back(static_cast<std::uint32_t>(i));
    std::sort(changedRuns.begin(), changedRuns.end(), [&](std::uint32_t x, std::uint32_t y) {
        const PointRun &a = runs[x], &b = runs[y];
        return a.key == b.key ? a.order < b.order : a.key < b.key;
    });
    bool ended = false;
    std::size_t prev = 0;
    const auto endBefore = [&](const PairKey* key) {
        for (; prev < previous.size() && (!key || previous[prev].key < *key); ++prev)
            if (previous[prev].seen != pairPass) {
                events.push_back(ExitEvent(previous[prev], 0));
                ended = true;
            }
    };
    for (std::size_t g = 0; g < changedRuns.size();) {
        PointRun& first = runs[changedRuns[g]];
        const auto start = static_cast<int>(points.size());
        std::size_t end = g;
        for (; end < changedRuns.size() && runs[changedRuns[end]].key == first.key; ++end) MakePoints(runs[changedRuns[end]]);
        const int count = static_cast<int>(points.size()) - start;
        endBefore(&first.key);
        const PointRec& p = points[static_cast<std::size_t>(start)];
        const auto touching = [&](EventType type) {
            return PendingEvent{type, p.a->handle, p.b->handle, start, count, 0};
        };
        const bool volume = first.volume;
        switch (first.change) {
            case PointRun::Started:
                events.push_back(touching(volume ? EventType::VolumeEnter : EventType::ContactEnter));
                for (std::size_t i = g; i < end; ++i) runs[changedRuns[i]].place = static_cast<std::uint32_t>(startedPairs.size());
                startedPairs.push_back(PairState{first.key, p.a->handle, p.b->handle, volume});
                break;
            case PointRun::Turned:
                // A collider turned trigger (or back) while touching.
                events.push_back(ExitEvent(previous[first.place], 0));
                events.push_back(touching(volume ? EventType::VolumeEnter : EventType::ContactEnter));
                previous[first.place].volume = volume;
                break;
            case PointRun::Stays: events.push_back(touching(volume ? EventType::VolumeStay : EventType::ContactStay)); break;
            case PointRun::Same: break;
        }
        g = end;
    }
    endBefore(nullptr);
    if (!ended && startedPairs.empty()) return;
    // The next step's pairs: the last step's that go on, and those that started, in pair order; each
    // manifold's run finds its pair where it now stands.
    // (`placesNow` holds the last step's pairs' places, then the started ones'.)
    current.clear();
    const std::size_t kept = previous.size();
    placesNow.assign(kept + startedPairs.size(), 0);
    std::size_t n = 0;
    const auto start = [&] {
        placesNow[kept + n] = static_cast<std::uint32_t>(current.size());
        current.push_back(startedPairs[n++]);
    };
    for (std::size_t i = 0; i < kept; ++i) {
        if (previous[i].seen != pairPass) continue;
        while (n < startedPairs.size() && startedPairs[n].key < previous[i].key) start();
        placesNow[i] = static_cast<std::uint32_t>(current.size());
        current.push_back(previous[i]);
    }
    while (n < startedPairs.size()) start();
    for (const PointRun& run : runs)
        if (run.hint != PointRun::NoHint)
            runPlaces[run.hint] = placesNow[run.change == PointRun::Started ? kept + run.place : run.place];
    std::swap(previous, current);
}

void PhysicsWorld::Impl::GatherPoints() {
    points.clear();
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

// The records of a run's points, for a step that tells its pair's change.
void PhysicsWorld::Impl::MakePoints(const PointRun& run) {
    for (int i = run.start; i < run.start + run.count; ++i) {
        const PointRef& ref = pointRefs[static_cast<std::size_t>(i)];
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
        r.order = i;
        points.push_back(r);
    }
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
