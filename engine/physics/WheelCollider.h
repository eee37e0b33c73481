#pragma once
// A car wheel on the rigid body above it: a suspension ray with a spring and damper, a tyre whose grip
// the load and the slip decide, and the wheel's own spin driven by motor and brake torque. Built on the
// physics world's bodies and ray queries; stepped by the physics world in every fixed step after the
// game's PhysicsTick (which sets the torques and the steer angle) and before the simulation step.
//
// The wheel's object is fixed to the body (a child of the car); the wheel turns and travels only in
// its pose (GetWorldPose). Its body is the nearest rigid body at or above its object when it is
// activated. Without a body, or with a kinematic one, it finds the ground and poses itself but pushes
// nothing. A body with wheels does not fall asleep (it would stop hearing them).
//
// One step of length dt, per wheel (u: the wheel object's up, r: radius, L: suspensionDistance,
// k, c: suspensionSpring's spring and damper, I = mass r^2 / 2, omega: spin in rad/s):
//   Suspension. A ray from the wheel's position along -u, L + r long, that skips trigger volumes and
//     the colliders of its own body, finds the ground hit p with normal n at distance h (none: the
//     wheel hangs at full travel, airborne). Compression x = L + r - h; its rate x' = -(velocity of
//     the body at p) . u. Load N = max(0, k x + c x'): an impulse N dt along n at p. At rest on flat
//     ground each wheel carries its share of the weight, so the rest sag is x = m g / (k * wheels).
//   Spin. omega += (motorTorque - wheelDampingRate omega) dt / I.
//   Tyre frame. f = the steered forward (the object's forward turned by steerAngle degrees about u),
//     projected onto the ground plane and normalised; s = n x f (to the wheel's right).
//   Grip. G_f = forwardFriction(sigma) N dt and G_s = sidewaysFriction(sigma) N dt, the most impulse
//     the tyre passes this step, where sigma is the wheel's combined slip |(forwardSlip,
//     sidewaysSlip)| of the step before and a curve's value is stiffness x (extremumValue up to
//     extremumSlip, then linear to asymptoteValue at asymptoteSlip, then asymptoteValue).
//   Tyre and brake: sequential impulses over the body's grounded wheels, Iterations sweeps, so the
//     car's mass and inertia and every wheel's spin take part. Per wheel and sweep, with v the body's
//     velocity at p, m_f and m_s its effective masses at p along f and s, and J_f, J_s, B the sums of
//     the tyre's impulses along f and s and the brake's on the spin:
//     - side: J_s' = J_s - (v.s) m_s, which stops the sideways motion at p;
//     - locked, tried first: J_f' = J_f - (v.f) m_f, which stops the contact; both held in the
//       friction ellipse (J_f / G_f)^2 + (J_s / G_s)^2 <= 1 (scaled back towards 0 when outside);
//       the brake must then hold B' = B - omega I + (J_f' - J_f) r. If |B'| <= brakeTorque dt the
//       wheel is locked: omega = 0 exactly;
//     - otherwise rolling: the brake gives all it has, B' = +-brakeTorque dt (towards B'), and the
//       tyre makes the slip speed omega r - v.f vanish: J_f' = J_f + (omega_b r - v.f) /
//       (r^2 / I + 1 / m_f) with omega_b the spin after the brake, held in the ellipse as above;
//       omega = omega_b - (J_f' - J_f) r / I.
//     Solving each wheel's brake and tyre together keeps the light wheel from standing between the
//     brake and the heavy car, which sweeps alone would need hundreds of passes to settle. Any
//     brakeTorque up to the largest finite float locks a wheel without overflow: it is only compared.
//     A wheel in the air has no tyre: its brake alone acts on its spin.
//   The body's velocity in the sweeps starts from its velocity with this step's gravity added, so a
//   held car on a slope stays where it is; the sums go to it as impulses at p.
//   Slips, from the result: v_f = v.f; forwardSlip = (omega r - v_f) / max(|v_f|, 1 m/s);
//     sidewaysSlip = v.s / max(|v_f|, 1 m/s). While the tyre grips both are 0; a spinning drive wheel
//     has a positive forward slip, a locked wheel sliding forward -1.
//   The spin is kept within +-MaxSpin rad/s; a torque or angle that is not finite is refused and logged.
//
// What follows for a car of mass m on four equal wheels, all gripping: driving torque T on each gives
// a = 4 T / (r (m + 4 I / r^2)); brake torque B on each decelerates at 4 B / (r (m + 4 I / r^2)); locked
// wheels slide to a stop at the sliding coefficient times g; front wheels each steered square to a
// point a distance R beside the rear axle's middle turn the car at v_rear / R while the grip holds the
// needed v^2 / R, and beyond it the car's acceleration stays within the grip (the wheel tests check
// each of these). A car whose centre of mass sits high tips over before its tyres slide.
//
// Not modelled: a wheel's push on a dynamic body it stands on (the ground counts as still), camber,
// rolling resistance, tyre width.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Layers.h"
#include "engine/math/Math.h"

namespace Engine {

class Collider;
class Rigidbody;

struct WheelFrictionCurve {
    float extremumSlip = 0.2f;
    float extremumValue = 1.0f;
    float asymptoteSlip = 0.8f;
    float asymptoteValue = 0.75f;
    float stiffness = 1.0f;
    // The friction coefficient at this slip (either sign).
    float Evaluate(float slip) const;
};

struct SuspensionSpring {
    float spring = 35000.0f;  // N per metre of compression
    float damper = 4500.0f;   // N per metre per second of compression rate
};

struct WheelHit {
    Vector3 point{0.0f};
    Vector3 normal{0.0f};
    Vector3 forwardDir{0.0f};
    Vector3 sidewaysDir{0.0f};
    float force = 0.0f;  // the suspension's load N, newtons
    float forwardSlip = 0.0f;
    float sidewaysSlip = 0.0f;
    Handle<Collider> collider;
};

class WheelCollider : public Component {
public:
    static constexpr int Iterations = 8;
    static constexpr float MaxSpin = 1000.0f;  // rad/s

    WheelCollider() = default;
    ~WheelCollider() override;

    // Settings.
    float radius = 0.5f;
    float mass = 20.0f;
    float suspensionDistance = 0.3f;
    float wheelDampingRate = 0.25f;  // N m per rad/s
    SuspensionSpring suspensionSpring;
    WheelFrictionCurve forwardFriction;
    WheelFrictionCurve sidewaysFriction{0.2f, 1.0f, 0.8f, 0.75f, 1.0f};
    std::uint32_t layerMask = Layers::DefaultRaycastLayers;

    // Inputs, kept until set again.
    float SteerAngle() const { return steerAngle; }
    void SetSteerAngle(float degrees);
    float MotorTorque() const { return motorTorque; }
    void SetMotorTorque(float value);
    float BrakeTorque() const { return brakeTorque; }
    void SetBrakeTorque(float value);  // below 0 counts as 0

    // State after the last step.
    bool IsGrounded() const { return grounded; }
    bool GetGroundHit(WheelHit& hit) const;
    float AngularVelocity() const { return spin; }  // rad/s
    float Rpm() const;
    float Compression() const { return compression; }  // metres
    // The wheel's centre and its turned and spun rotation.
    void GetWorldPose(Vector3& position, Quaternion& rotation) const;
    // The body it pushes: the nearest rigid body at or above its object (found again while none).
    Rigidbody* AttachedRigidbody() const;

    void OnActivate() override;
    void OnDeactivate() override;

private:
    friend class PhysicsWorld;
    bool Refuse(float value, const char* what) const;

    RunState<float> steerAngle{0.0f};
    RunState<float> motorTorque{0.0f};
    RunState<float> brakeTorque{0.0f};
    RunState<float> spin{0.0f};
    RunState<float> turned{0.0f};  // degrees the wheel has rolled, for its pose
    RunState<float> compression{0.0f};
    RunState<bool> grounded;
    RunState<WheelHit> hit;
    RunState<Handle<Rigidbody>> body;
    RunState<bool> registered;
    RunState<std::uint64_t> pass;  // the physics world's wheel pass that last stepped it
};

}  // namespace Engine
