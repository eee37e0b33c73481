// The wheels' step (WheelCollider.h has the model and its formulas): each body's wheels find the
// ground, load their springs and solve their tyres and brakes together against the body, which then
// takes the result as impulses before the simulation step.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/WheelCollider.h"

namespace Engine {

namespace {

// The nearest solid collider along a wheel's suspension ray that is not part of the wheel's own body.
struct WheelRay : btCollisionWorld::RayResultCallback {
    const PhysicsWorld::Impl& impl;
    const BodyRec* own;
    std::uint32_t mask;
    btVector3 from, to;
    ColliderRec* best = nullptr;
    btVector3 normal{0, 1, 0};

    WheelRay(const PhysicsWorld::Impl& world, const BodyRec* ownBody, std::uint32_t layers, const btVector3& start,
             const btVector3& end)
        : impl(world), own(ownBody), mask(layers), from(start), to(end) {
        m_collisionFilterGroup = btBroadphaseProxy::AllFilter;
        m_collisionFilterMask = btBroadphaseProxy::AllFilter;
    }
    bool Counts(const ColliderRec* rec) const {
        return rec && rec->collider && !rec->trigger && !(own && rec->body == own) &&
               ((mask >> (rec->layer & 31)) & 1u);
    }
    void Take(ColliderRec* rec, const btCollisionObject* object, btScalar fraction, const btVector3& n) {
        if (fraction >= m_closestHitFraction) return;
        m_closestHitFraction = fraction;
        m_collisionObject = object;
        normal = n;
        best = rec;
    }
    // Boxes are met exactly here (Impl::ExactBoxHit); the library tests the other shapes.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        auto* p = static_cast<const Proxy*>(o->getUserPointer());
        if (!p || p->children.empty() || p->kind == ProxyKind::Trigger || (own && p == &own->proxy)) return false;
        bool others = false;
        for (ColliderRec* child : p->children) {
            btScalar fraction = 1;
            btVector3 n(0, 1, 0);
            if (!Counts(child)) continue;
            if (impl.ExactBoxHit(*child, from, to, fraction, n)) const_cast<WheelRay*>(this)->Take(child, o, fraction, n);
            else if (child->shape && child->shape->getShapeType() != BOX_SHAPE_PROXYTYPE) others = true;
        }
        return others;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        auto* p = static_cast<Proxy*>(r.m_collisionObject->getUserPointer());
        ColliderRec* rec = p ? p->ChildAt(r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : 0) : nullptr;
        if (!Counts(rec) || rec->shape->getShapeType() == BOX_SHAPE_PROXYTYPE) return m_closestHitFraction;
        Take(rec, r.m_collisionObject,  r.m_hitFraction,
             normalInWorldSpace ? r.m_hitNormalLocal : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal);
        return m_closestHitFraction;
    }
};

// Inverse effective mass of a body along `dir` at `rel` from its centre of mass.
btScalar InverseMassAlong(const btRigidBody& o, const btVector3& rel, const btVector3& dir) {
    const btVector3 arm = rel.cross(dir);
    return o.getInvMass() * dir.dot(o.getLinearFactor() * dir) +
           arm.dot((o.getInvInertiaTensorWorld() * arm) * o.getAngularFactor());
}

}  // namespace

void PhysicsWorld::Register(WheelCollider& wheel) {
    if (wheel.registered) return;
    wheel.registered = true;
    impl->wheels.push_back(&wheel);
    impl->wheelScratch.reserve(impl->wheels.size());
    impl->wheelContacts.reserve(impl->wheels.size());
}

void PhysicsWorld::Unregister(WheelCollider& wheel) {
    if (!wheel.registered) return;
    wheel.registered = false;
    auto& list = impl->wheels;
    list.erase(std::remove(list.begin(), list.end(), &wheel), list.end());
}

void PhysicsWorld::Impl::StepWheels(float dt) {
    // Registration order decides the groups and the order within them, so runs repeat.
    ++wheelPass;
    for (std::size_t i = 0; i < wheels.size(); ++i) {
        if (wheels[i]->pass == wheelPass) continue;
        Rigidbody* rb = wheels[i]->body.Get();
        wheelScratch.clear();
        for (std::size_t j = i; j < wheels.size(); ++j)
            if (wheels[j]->pass != wheelPass && wheels[j]->body.Get() == rb) {
                wheels[j]->pass = wheelPass;
                wheelScratch.push_back(wheels[j]);
            }
        StepWheelGroup(rb, dt);
    }
}

namespace {

// The gravity the step will add and the springs' loads, pushed into the body first so the tyres hold
// against them too; and how hard the body resists each tyre's push.
void LoadBody(WheelBody& body, std::vector<WheelContact>& contacts, float dt) {
    btRigidBody& o = *body.o;
    body.v += o.getGravity() * dt * o.getLinearFactor();
    for (WheelContact& c : contacts) {
        if (!c.grounded) continue;
        body.Push(c.normal * (c.load * dt), c.rel);
        c.invMassForward = static_cast<float>(InverseMassAlong(o, c.rel, c.forward));
        c.invMassSide = static_cast<float>(InverseMassAlong(o, c.rel, c.side));
    }
}

// The brake alone: on a wheel in the air, or on one without a body to push against.
void BrakeOnly(WheelContact& c) {
    const float wanted = c.braked - c.spin * c.inertia;
    if (std::abs(wanted) <= c.brakeLimit) {
        c.braked = wanted;
        c.spin = 0.0f;
    } else {
        const float held = std::clamp(wanted, -c.brakeLimit, c.brakeLimit);
        c.spin += (held - c.braked) / c.inertia;
        c.braked = held;
    }
}

// Holds the tyre's summed impulses inside its friction ellipse.
void Grip(const WheelContact& c, float& forward, float& side) {
    const float qf = c.gripForward > 0.0f ? forward / c.gripForward : 0.0f;
    const float qs = c.gripSide > 0.0f ? side / c.gripSide : 0.0f;
    if (c.gripForward <= 0.0f) forward = 0.0f;
    if (c.gripSide <= 0.0f) side = 0.0f;
    const float q = qf * qf + qs * qs;
    if (q > 1.0f) {
        const float scale = 1.0f / std::sqrt(q);
        forward *= scale;
        side *= scale;
    }
}

// One wheel's tyre and brake together (the header has the formulas): locked if the brake can hold it,
// else braked as hard as it can and rolling with the road.
void SolveTyre(WheelBody& body, WheelContact& c) {
    const btVector3 at = body.VelocityAt(c.rel);
    const float along = static_cast<float>(at.dot(c.forward));
    const float across = static_cast<float>(at.dot(c.side));
    const float sideWanted = c.sideImpulse - (c.invMassSide > 0.0f ? across / c.invMassSide : 0.0f);
    float forward = c.forwardImpulse - (c.invMassForward > 0.0f ? along / c.invMassForward : 0.0f);
    float side = sideWanted;
    Grip(c, forward, side);
    float braked = c.braked - c.spin * c.inertia + (forward - c.forwardImpulse) * c.radius;
    float spin = 0.0f;
    if (std::abs(braked) > c.brakeLimit) {
        braked = std::clamp(braked, -c.brakeLimit, c.brakeLimit);
        const float free = c.spin + (braked - c.braked) / c.inertia;
        forward = c.forwardImpulse + (free * c.radius - along) / (c.radius * c.radius / c.inertia + c.invMassForward);
        side = sideWanted;
        Grip(c, forward, side);
        spin = free - (forward - c.forwardImpulse) * c.radius / c.inertia;
    }
    body.Push(c.forward * (forward - c.forwardImpulse) + c.side * (side - c.sideImpulse), c.rel);
    c.forwardImpulse = forward;
    c.sideImpulse = side;
    c.braked = braked;
    c.spin = spin;
}

// Every tyre of the body against it, a few sweeps so each sees the others' pushes.
void SolveTyres(WheelBody& body, std::vector<WheelContact>& contacts) {
    for (WheelContact& c : contacts)
        if (!(body.o && c.grounded && c.load > 0.0f)) BrakeOnly(c);
    if (!body.o) return;
    for (int sweep = 0; sweep < WheelCollider::Iterations; ++sweep)
        for (WheelContact& c : contacts)
            if (c.grounded && c.load > 0.0f) SolveTyre(body, c);
}

// The body takes what the wheels solved as impulses before the simulation step.
void PushBody(const WheelBody& body, const std::vector<WheelContact>& contacts, float dt) {
    for (const WheelContact& c : contacts)
        if (c.grounded)
            body.o->applyImpulse(c.normal * (c.load * dt) + c.forward * c.forwardImpulse + c.side * c.sideImpulse, c.rel);
    body.o->activate(true);
}

}  // namespace

// Where one wheel meets the ground along its suspension ray, and the load its spring takes there.
void PhysicsWorld::Impl::FindGround(const BodyRec* rec, const WheelBody& body, float dt, WheelContact& c) const {
    const WheelCollider& wheel = *c.wheel;
    const Transform& t = wheel.GetTransform();
    const float travel = std::max(0.0f, wheel.suspensionDistance);
    const btVector3 from = ToBt(t.Position());
    const btVector3 to = from - c.up * (travel + c.radius);
    WheelRay ray(*this, rec, wheel.layerMask, from, to);
    dynamics->rayTest(from, to, ray);
    c.grounded = ray.best != nullptr;
    if (!c.grounded) return;
    c.ground = ray.best;
    c.point = from.lerp(to, ray.m_closestHitFraction);
    c.normal = ray.normal.safeNormalize();
    const float distance = static_cast<float>((to - from).length() * ray.m_closestHitFraction);
    c.compression = std::clamp(travel + c.radius - distance, 0.0f, travel + c.radius);
    c.rel = c.point - body.com;
    const btVector3 at = body.VelocityAt(c.rel);
    const float rate = -static_cast<float>(at.dot(c.up));
    c.load = std::max(0.0f, wheel.suspensionSpring.spring * c.compression + wheel.suspensionSpring.damper * rate);
    btVector3 forward = ToBt(Quat::Rotate(t.Rotation() * Quat::AngleAxis(wheel.steerAngle, Vector::Up()), Vector::Forward()));
    forward -= c.normal * forward.dot(c.normal);
    c.forward = forward.fuzzyZero() ? c.normal.cross(ToBt(t.Right())) : forward.normalized();
    c.side = c.normal.cross(c.forward);
    const float sigma = std::hypot(wheel.hit.forwardSlip, wheel.hit.sidewaysSlip);
    c.gripForward = wheel.forwardFriction.Evaluate(sigma) * c.load * dt;
    c.gripSide = wheel.sidewaysFriction.Evaluate(sigma) * c.load * dt;
}

// One wheel's contact before the tyres are solved: its ground and load, and its spin under its own
// motor and damping.
WheelContact PhysicsWorld::Impl::StartContact(const BodyRec* rec, const WheelBody& body, WheelCollider& wheel,
                                              float dt) const {
    WheelContact c;
    c.wheel = &wheel;
    c.radius = std::max(0.01f, wheel.radius);
    c.inertia = 0.5f * std::max(0.01f, wheel.mass) * c.radius * c.radius;
    c.up = ToBt(wheel.GetTransform().Up());
    FindGround(rec, body, dt, c);
    float spin = wheel.spin;
    spin += (wheel.motorTorque - wheel.wheelDampingRate * spin) * dt / c.inertia;
    c.spin = std::clamp(spin, -WheelCollider::MaxSpin, WheelCollider::MaxSpin);
    c.brakeLimit = wheel.brakeTorque * dt;
    return c;
}

// The wheel keeps its spin, turn and compression, and reports where it touches and how it slips.
void PhysicsWorld::Impl::ReportWheel(const WheelBody& body, const WheelContact& c, float dt) {
    WheelCollider& wheel = *c.wheel;
    wheel.spin = std::clamp(c.spin, -WheelCollider::MaxSpin, WheelCollider::MaxSpin);
    wheel.turned = Mathf::Repeat(wheel.turned + wheel.spin * dt * (180.0f / std::numbers::pi_v<float>), 360.0f);
    wheel.grounded = c.grounded;
    wheel.compression = c.compression;
    WheelHit hit;
    if (c.grounded) {
        const btVector3 at = body.o ? body.VelocityAt(c.rel) : btVector3(0, 0, 0);
        const float along = static_cast<float>(at.dot(c.forward));
        const float scale = std::max(std::abs(along), 1.0f);
        hit.point = FromBt(c.point);
        hit.normal = FromBt(c.normal);
        hit.forwardDir = FromBt(c.forward);
        hit.sidewaysDir = FromBt(c.side);
        hit.force = c.load;
        hit.forwardSlip = (wheel.spin * c.radius - along) / scale;
        hit.sidewaysSlip = static_cast<float>(at.dot(c.side)) / scale;
        hit.collider.Reset(c.ground->collider);
    }
    wheel.hit = hit;
}

void PhysicsWorld::Impl::StepWheelGroup(Rigidbody* rb, float dt) {
    BodyRec* rec = rb ? Find(*rb) : nullptr;
    WheelBody body(rec);
    wheelContacts.clear();
    for (WheelCollider* wheel : wheelScratch) wheelContacts.push_back(StartContact(rec, body, *wheel, dt));
    if (body.o) LoadBody(body, wheelContacts, dt);
    SolveTyres(body, wheelContacts);
    if (body.o) PushBody(body, wheelContacts, dt);
    for (const WheelContact& c : wheelContacts) ReportWheel(body, c, dt);
}

}  // namespace Engine
