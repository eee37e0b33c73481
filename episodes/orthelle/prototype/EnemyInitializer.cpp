#include "episodes/orthelle/prototype/EnemyInitializer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "episodes/orthelle/qx/EnemyHealth.h"
#include "episodes/orthelle/qx/QXPauseHandler.h"

namespace Orthelle::Prototype {

void EnemyInitializer::OnActivate() {
    pauseSubscription =
        QX::QXPauseHandler::QXPaused.Subscribe(Engine::Delegate<bool>::Bind<&EnemyInitializer::RBDPause>(this));
    RBDInitialize();
}

void EnemyInitializer::OnDeactivate() {
    pauseSubscription.Reset();
    Reset(false);
}

bool EnemyInitializer::IsRagdoll() const {
    const Engine::Animator* animator = anim.Get();
    return animator && !animator->Enabled();
}

void EnemyInitializer::RBDInitialize() {
    if (!anim) anim.Reset(GetComponent<Engine::Animator>());
    if (Engine::Animator* animator = anim.Get()) animator->SetEnabled(true);
    if (!gathered) {
        gathered = true;
        std::vector<Engine::Rigidbody*> bodies;
        GetComponentsInChildren<Engine::Rigidbody>(bodies, true);
        rbds.assign(bodies.begin(), bodies.end());
        poses.clear();
        for (const Engine::Rigidbody* body : bodies)
            poses.push_back(Pose{body->GetTransform().LocalPosition(), body->GetTransform().LocalRotation()});
        velocities.reserve(rbds.size());
        angVelocities.reserve(rbds.size());
    }
    for (auto& handle : rbds)
        if (Engine::Rigidbody* body = handle.Get()) {
            body->SetIsKinematic(true);
            body->SetSleepThreshold(AnimatedSleepThreshold);
        }
}

void EnemyInitializer::ResetRBD(Engine::Rigidbody& rbd) {
    rbd.SetIsKinematic(true);
    rbd.SetVelocity(Engine::Vector::Zero());
    rbd.SetAngularVelocity(Engine::Vector::Zero());
}

void EnemyInitializer::Reset(bool doStandup) {
    Engine::Animator* animator = anim.Get();
    if (animator) animator->SetEnabled(true);
    for (std::size_t i = 0; i < rbds.size(); ++i)
        if (Engine::Rigidbody* body = rbds[i].Get()) {
            ResetRBD(*body);
            if (i < poses.size()) {
                body->GetTransform().SetLocalPosition(poses[i].position);
                body->GetTransform().SetLocalRotation(poses[i].rotation);
            }
        }
    const QX::EnemyHealth* health = EnemyHealth.Get();
    if (doStandup && animator && !(health && health->Dying())) animator->Play("Standup");
}

void EnemyInitializer::RBDSleepReset() {
    for (auto& handle : rbds)
        if (Engine::Rigidbody* body = handle.Get()) body->SetSleepThreshold(DeadSleepThreshold);
}

void EnemyInitializer::ApplyForce(Engine::Rigidbody* thisRBD, const Engine::Vector3& force, Engine::ForceMode mode) {
    if (Engine::Animator* animator = anim.Get()) animator->SetEnabled(false);
    if (AffectIndividualParts) {
        if (thisRBD) {
            thisRBD->SetIsKinematic(false);
            thisRBD->AddForce(force, mode);
        }
        for (auto& handle : rbds)
            if (Engine::Rigidbody* body = handle.Get()) {
                body->SetIsKinematic(false);
                body->AddForce(force * IndividualForceBodyMult, mode);
            }
        return;
    }
    const Engine::Vector3 clamped(std::clamp(force.x, -ForceClamp, ForceClamp), std::clamp(force.y, -ForceClamp, ForceClamp),
                                  std::clamp(force.z, -ForceClamp, ForceClamp));
    for (auto& handle : rbds)
        if (Engine::Rigidbody* body = handle.Get()) {
            body->SetIsKinematic(false);
            body->AddForce(clamped, mode);
        }
}

void EnemyInitializer::DashForce(const Engine::Vector3& force, Engine::ForceMode mode) {
    if (Engine::Animator* animator = anim.Get()) animator->SetEnabled(false);
    for (auto& handle : rbds)
        if (Engine::Rigidbody* body = handle.Get()) {
            body->SetIsKinematic(false);
            body->AddForce(force, mode);
        }
}

void EnemyInitializer::RBDPause(bool status) {
    const Engine::Animator* animator = anim.Get();
    if (!animator || animator->Enabled()) return;
    if (status) {
        velocities.clear();
        angVelocities.clear();
        for (auto& handle : rbds)
            if (Engine::Rigidbody* body = handle.Get()) {
                velocities.push_back(body->Velocity());
                angVelocities.push_back(body->AngularVelocity());
                body->SetIsKinematic(true);
            }
        return;
    }
    std::size_t i = 0;
    for (auto& handle : rbds)
        if (Engine::Rigidbody* body = handle.Get()) {
            body->SetIsKinematic(false);
            if (i < velocities.size()) {
                body->SetVelocity(velocities[i]);
                body->SetAngularVelocity(angVelocities[i]);
            }
            ++i;
        }
}

}  // namespace Orthelle::Prototype
