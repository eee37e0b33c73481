/*
 * Carries out the goddess form's blast as a chain of coroutines. DoBoosh checks that a blast is
 * allowed and starts ApplyBooshEffect, which waits a short wind-up, turns the effects on and
 * passes the living enemies to Strike one by one. It then starts Cooldown and ResetFX side by
 * side, the first to allow the next blast and the second to undo the visuals. The icon follows the
 * form events, and gameOver keeps it from coming back after the player or tower has died.
 */
#include "episodes/orthelle/qx/Boosh.h"

#include <algorithm>

#include "common/TakeTimeline.h"
#include "engine/core/Camera.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/Rigidbody.h"
#include "episodes/orthelle/PostProcessDepthGrayscale.h"
#include "episodes/orthelle/prototype/EnemyInitializer.h"
#include "episodes/orthelle/qx/DemiGoddess.h"
#include "episodes/orthelle/qx/EnemyHealth.h"
#include "episodes/orthelle/qx/EnemyMove.h"
#include "episodes/orthelle/qx/PlayerHealth.h"
#include "episodes/orthelle/qx/QXManager.h"
#include "episodes/orthelle/qx/ScoreManager.h"
#include "episodes/orthelle/qx/TowerHealth.h"

namespace Orthelle::QX {

namespace {
constexpr double WindUp = 0.05;
void SetActiveIfAlive(Engine::Handle<Engine::GameObject>& object, bool on) {
    if (Engine::GameObject* o = object.Get()) o->SetActive(on);
}
}  // namespace

void Boosh::OnActivate() {
    qxManagerRef.Reset(QXManager::Instance());
    const Engine::Camera* camera = Engine::Camera::Main();
    // The ring effect sits on the main camera's object, not on this one; without a camera the
    // handle stays empty and SetRing does nothing.
    booshDepthController.Reset(camera ? camera->GetGameObject().GetComponent<PostProcessDepthGrayscale>() : nullptr);
    SetRing(false);
    SetActiveIfAlive(Walls, true);
    HideBooshIcon();
    booshIsOnCd = false;
    gameOver = false;
    using Handler = Engine::Delegate<>;
    transformComplete = DemiGoddess::TransformComplete.In(GetWorld()).Subscribe(Handler::Bind<&Boosh::DisplayBooshIcon>(this));
    goddessEnded = DemiGoddess::DemiGoddessEnded.In(GetWorld()).Subscribe(Handler::Bind<&Boosh::HideBooshIcon>(this));
    gameEnding = QXManager::GameEnding.In(GetWorld()).Subscribe(Handler::Bind<&Boosh::HideBooshIcon>(this));
    playerDied = PlayerHealth::PlayerDied.In(GetWorld()).Subscribe(Handler::Bind<&Boosh::PlayerOrTowerDead>(this));
    towerDied = TowerHealth::TowerDied.In(GetWorld()).Subscribe(Handler::Bind<&Boosh::PlayerOrTowerDead>(this));
}

void Boosh::OnDeactivate() {
    for (auto* s : {&transformComplete, &goddessEnded, &gameEnding, &playerDied, &towerDied}) s->Reset();
    // The ring and the effect object are separate from this component, so they would stay on after
    // it if a blast were still showing.
    SetRing(false);
    SetActiveIfAlive(FxBoosh, false);
}

void Boosh::OnBegin() {
    soundCueEvent.Reset(GetComponent<Common::Scripts::Audio::SoundCueEvent>());
    timeline.Reset(Common::TakeTimeline(*this, Common::MissingTimeline::Named));
    scoreManagerRef.Reset(ScoreManager::Instance());
    // Without a manager the damage keeps its default of 100.
    if (const QXManager* qx = qxManagerRef.Get()) booshDamage = qx->booshDamage;
}

void Boosh::SetRing(bool on) {
    if (auto* ring = booshDepthController.Get()) ring->SetEnabled(on);
}

void Boosh::DisplayBooshIcon() { SetActiveIfAlive(BooshIcon, true); }
void Boosh::HideBooshIcon() { SetActiveIfAlive(BooshIcon, false); }

void Boosh::DoBoosh(Engine::GameObject*, Engine::GameObject*) {
    const QXManager* qx = qxManagerRef.Get();
    // An empty enemy list refuses the blast outright, so no effect plays and no cool-down is spent
    // on it.
    if (!qx || qx->CurrentForm() != PlayerForm::goddess || booshIsOnCd || qx->Enemies().empty()) return;
    isBooshing = true;
    StartRoutine(ApplyBooshEffect());
}

void Boosh::Strike(Engine::GameObject& enemy, const Engine::Transform& camera) {
    const Engine::Vector3 d = Engine::Vector::Normalize(enemy.GetTransform().Position() - camera.Position());
    const float angle = Engine::Vector::Angle(d, camera.Forward());
    adjustedThrust = MaxThrust + Engine::Random::Range(-ThrustVariance, ThrustVariance);
    // The direction is normalized before its height is dropped, so an enemy far above or below
    // gets a weaker sideways push. With d = (0.6, -0.8, 0) and a thrust of 15, the force is 9
    // sideways plus the fixed 12 upward.
    const Engine::Vector3 force = Engine::Vector3(d.x, 0.0f, d.z) * adjustedThrust + Engine::Vector3(0.0f, UpwardsForceAmount, 0.0f);
    adjustedDamage = booshDamage * 50;
    const bool close = glm::length(enemy.GetTransform().Position() - camera.Position()) <= CloseRange;
    // The angle is measured from the gaze to one side, so the limits are half-angles. An enemy 60
    // degrees off the gaze is struck at a distance of 2 but missed at a distance of 10.
    if (angle > (close ? CloseAoeAngle : AoeAngle)) return;
    if (auto* move = enemy.GetComponent<EnemyMove>()) move->KnockOver();
    if (auto* init = enemy.GetComponent<Prototype::EnemyInitializer>())
        init->ApplyForce(GetComponent<Engine::Rigidbody>(), force, Engine::ForceMode::Impulse);
    if (auto* health = enemy.GetComponent<EnemyHealth>()) health->TakeDamage(adjustedDamage, DamageType::boosh);
    if (ScoreManager* score = scoreManagerRef.Get()) score->updateScore(ScoreTypes::boosh);
}

Engine::Routine Boosh::ApplyBooshEffect() {
    co_await Engine::WaitForSeconds{WindUp, timeline.Get()};
    if (auto* cue = soundCueEvent.Get()) cue->Play("QX_Bracelet_Boosh");
    HideBooshIcon();
    SetActiveIfAlive(Walls, false);
    SetRing(true);
    SetActiveIfAlive(FxBoosh, true);
    if (auto* h = HapticL.Get()) h->ActivateHaptic();
    if (auto* h = HapticR.Get()) h->ActivateHaptic();
    QXManager* qx = qxManagerRef.Get();
    if (qx && ShuffleEnemies) {
        QXManager::EnemyList shuffled = qx->Enemies();
        // A Fisher-Yates shuffle from the last slot down: each slot swaps with itself or an
        // earlier one. It relies on the integer Range leaving out its upper end, since i + 1 can
        // equal the list's size.
        for (int i = static_cast<int>(shuffled.size()) - 1; i > 0; --i)
            std::swap(shuffled[static_cast<std::size_t>(i)], shuffled[static_cast<std::size_t>(Engine::Random::Range(0, i + 1))]);
        // The new order goes back to the manager, and the strikes below follow it.
        qx->SetEnemies(std::move(shuffled));
    }
    const Engine::Camera* camera = Engine::Camera::Main();
    if (qx && camera) {
        // A copy: a struck enemy that dies leaves the living list while the blast goes on.
        const QXManager::EnemyList enemies = qx->Enemies();
        for (const auto& handle : enemies)
            if (Engine::GameObject* enemy = handle.Get()) Strike(*enemy, camera->GetTransform());
    }
    if (ScoreManager* score = scoreManagerRef.Get()) {
        score->UpdateNumBooshPerformed();
        score->UpdateMaxEnemiesKilledWithBooshAtOnce(qx ? static_cast<int>(qx->Enemies().size()) : 0);
    }
    booshIsOnCd = true;
    // Both timers start at the same moment: with the default values the visuals are cleared after
    // 3 seconds and the next blast is allowed after 5.
    StartRoutine(Cooldown());
    StartRoutine(ResetFX());
}

Engine::Routine Boosh::Cooldown() {
    isBooshing = false;
    co_await Engine::WaitForSeconds{BooshCd, timeline.Get()};
    booshIsOnCd = false;
    const QXManager* qx = qxManagerRef.Get();
    // The form may have ended or the match may have been lost during the wait, and in either case
    // the icon has to stay hidden.
    if (!gameOver && qx && qx->CurrentForm() == PlayerForm::goddess) DisplayBooshIcon();
}

Engine::Routine Boosh::ResetFX() {
    co_await Engine::WaitForSeconds{EffectSeconds, timeline.Get()};
    SetRing(false);
    SetActiveIfAlive(FxBoosh, false);
    SetActiveIfAlive(Walls, true);
}

}  // namespace Orthelle::QX
