#include "episodes/orthelle/prototype/FistsRagdoll.h"

#include <cmath>

#include "common/TakeTimeline.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "episodes/orthelle/OrthelleManager.h"
#include "episodes/orthelle/prototype/DashArc.h"
#include "episodes/orthelle/prototype/EnemyInitializer.h"
#include "episodes/orthelle/prototype/StepVelocity.h"
#include "episodes/orthelle/qx/DemiGoddess.h"
#include "episodes/orthelle/qx/EnemyHealth.h"
#include "episodes/orthelle/qx/EnemyMove.h"
#include "episodes/orthelle/qx/QXManager.h"
#include "episodes/orthelle/qx/ScoreManager.h"
#include "framework/app/ApplicationManager.h"
#include "framework/input/ControllerInputs/HapticA.h"
#include "framework/input/ControllerInputs/HapticB.h"
#include "framework/input/InputManager.h"

namespace Orthelle::Prototype {

void FistsRagdoll::OnActivate() {
    transformComplete = QX::DemiGoddess::TransformComplete.Subscribe(Engine::Delegate<>::Bind<&FistsRagdoll::SetPunchState>(this));
}

void FistsRagdoll::OnDeactivate() { transformComplete.Reset(); }

void FistsRagdoll::OnBegin() {
    using namespace QuorvexVR::Application::Input;
    timeline.Reset(Common::TakeTimeline(*this, Common::MissingTimeline::Named));
    qxManagerRef.Reset(QX::QXManager::Instance());
    dashRef.Reset(DashArc::Instance());
    scoreManagerRef.Reset(QX::ScoreManager::Instance());
    if (const QX::QXManager* qx = qxManagerRef.Get()) damage = qx->punchDamage;
    OrthelleManager* manager = GameManagerRef.Get();
    auto* application = manager ? manager->ApplicationManager() : nullptr;
    if (InputManager* input = application ? application->InputManager() : nullptr) {
        hapticA = input->GetInput<ControllerInputs::HapticA>();
        hapticB = input->GetInput<ControllerInputs::HapticB>();
    }
    lastPos = GetTransform().Position();
}

void FistsRagdoll::SetPunchState() { canPunch = true; }

void FistsRagdoll::PhysicsTick() {
    const Engine::Timeline* clock = timeline.Get();
    const Engine::Vector3 position = GetTransform().Position();
    if (clock && StepVelocity(position, lastPos, clock->FixedDeltaTime(), vel)) fvel = glm::length(vel);
    lastPos = position;
}

void FistsRagdoll::OnVolumeEnter(Engine::Collider& col) {
    const DashArc* dash = dashRef.Get();
    Engine::GameObject& other = col.GetGameObject();
    if (!canPunch || (dash && dash->IsDashing()) || !other.CompareTag("Enemy")) return;
    QX::EnemyMove* move = other.GetComponentInParent<QX::EnemyMove>(true);
    const QX::QXManager* qx = qxManagerRef.Get();
    if (!move || !qx || move->KnockedOver() || fvel < qx->meleeSpeedThreshold) return;
    enemyMove.Reset(move);
    move->KnockOver();
    const Engine::Camera* camera = Engine::Camera::Main();
    const Engine::Vector3 f = camera ? camera->GetTransform().Forward() : Engine::Vector::Forward();
    punchDirection = Engine::Vector3(f.x, Engine::Mathf::Clamp01(f.y), f.z) + Engine::Vector::Up();
    const Engine::Vector3 force = punchDirection * (fvel * 2.0f);
    if (auto* init = other.GetComponentInParent<EnemyInitializer>(true); init && std::isfinite(force.x) && std::isfinite(force.y) && std::isfinite(force.z))
        init->ApplyForce(other.GetComponent<Engine::Rigidbody>(), force, ForceMode);
    enemyHealth.Reset(other.GetComponentInParent<QX::EnemyHealth>(true));
    DoDamage();
}

void FistsRagdoll::DoDamage() {
    if (QX::EnemyHealth* health = enemyHealth.Get()) health->TakeDamage(damage, DamageType::punch);
    if (QX::ScoreManager* score = scoreManagerRef.Get()) score->updateScore(ScoreTypes::punch);
    if (auto* haptic = Hand == Hands::Left ? hapticB : hapticA) haptic->Pulse(0.125f, 1.0f);
    if (OrthelleManager* manager = GameManagerRef.Get()) manager->HooksBareFistedPunchAttack(&GetGameObject(), fvel);
}

}  // namespace Orthelle::Prototype
