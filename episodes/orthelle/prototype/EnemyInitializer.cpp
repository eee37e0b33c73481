/*
 * Forwards an enemy's changes between animation and ragdoll to one figure, which holds the actual
 * state. Activation subscribes to the pause event and puts the figure into its animated pose, hits
 * and dashes then hand it forces, and deactivation returns it to animation for the next use.
 */
#include "episodes/orthelle/prototype/EnemyInitializer.h"

#include "engine/animation/Animator.h"
#include "episodes/orthelle/qx/EnemyHealth.h"
#include "episodes/orthelle/qx/QXPauseHandler.h"

namespace Orthelle::Prototype {

void EnemyInitializer::OnActivate() {
    pauseSubscription =
        QX::QXPauseHandler::QXPaused.In(GetWorld()).Subscribe(Engine::Delegate<bool>::Bind<&EnemyInitializer::RBDPause>(this));
    RBDInitialize();
}

void EnemyInitializer::OnDeactivate() {
    // Dropping the subscription first keeps a deactivated enemy from answering pause events;
    // activation takes a new one.
    pauseSubscription.Reset();
    Reset(false);
}

Engine::Ragdoll* EnemyInitializer::Figure() {
    // A figure set by the scene wins. Otherwise the lookup runs on first need and is repeated as
    // long as none is found.
    if (!ragdoll) ragdoll.Reset(GetComponent<Engine::Ragdoll>());
    return ragdoll.Get();
}

bool EnemyInitializer::IsRagdoll() const {
    // Being const, this reads the handle directly instead of calling Figure(), so it reports false
    // until a figure has been set or looked up.
    const Engine::Ragdoll* figure = ragdoll.Get();
    return figure && figure->IsFree();
}

void EnemyInitializer::RBDInitialize() {
    Engine::Ragdoll* figure = Figure();
    if (!figure) return;
    figure->Animate();
    if (rbds.empty()) rbds.assign(figure->Limbs().begin(), figure->Limbs().end());
    // Also undoes the low threshold RBDSleepReset leaves behind when the enemy is activated again.
    figure->SetSleepThreshold(AnimatedSleepThreshold);
}

void EnemyInitializer::Reset(bool doStandup) {
    Engine::Ragdoll* figure = Figure();
    if (!figure) return;
    figure->Animate();
    const QX::EnemyHealth* health = EnemyHealth.Get();
    // A dying enemy goes back to its animated pose without the stand-up clip; a missing health
    // reference counts as not dying.
    if (doStandup && !(health && health->Dying()))
        if (Engine::Animator* animator = GetComponent<Engine::Animator>()) animator->Play("Standup");
}

void EnemyInitializer::RBDSleepReset() {
    if (Engine::Ragdoll* figure = Figure()) figure->SetSleepThreshold(DeadSleepThreshold);
}

void EnemyInitializer::ApplyForce(Engine::Rigidbody* thisRBD, const Engine::Vector3& force, Engine::ForceMode mode) {
    Engine::Ragdoll* figure = Figure();
    if (!figure) return;
    // Parts pushed one by one take the force as it is; a push of the whole figure is held within the
    // clamp on each axis.
    if (AffectIndividualParts) figure->AddForce(thisRBD, force, mode, IndividualForceBodyMult);
    else figure->ApplyForce(nullptr, force, mode);
}

void EnemyInitializer::DashForce(const Engine::Vector3& force, Engine::ForceMode mode) {
    // Goes through AddForce with no limb named, so a dash throw does not take the clamped path
    // that ApplyForce uses for the whole figure.
    if (Engine::Ragdoll* figure = Figure()) figure->AddForce(nullptr, force, mode);
}

void EnemyInitializer::RBDPause(bool status) {
    Engine::Ragdoll* figure = Figure();
    if (!figure) return;
    if (status) figure->Pause();
    else figure->Resume();
}

}  // namespace Orthelle::Prototype
