/*
 * Blows arrive through TakeDamage, which lowers the health, updates the number and marks the hit
 * for Tick to show as a tint. Death, the tower's fall and the end of the game all lead to
 * DisableColliders, so the player can no longer be struck.
 */
#include "episodes/orthelle/qx/PlayerHealth.h"

#include <cmath>
#include <string>

#include "common/TakeTimeline.h"
#include "episodes/orthelle/OrthelleManager.h"
#include "episodes/orthelle/prototype/DashArc.h"
#include "episodes/orthelle/qx/ArenaRules.h"
#include "episodes/orthelle/qx/DemiGoddess.h"
#include "episodes/orthelle/qx/QXManager.h"
#include "episodes/orthelle/qx/TowerHealth.h"

namespace Orthelle::QX {

void PlayerHealth::OnActivate() {
    towerDied = TowerHealth::TowerDied.In(GetWorld()).Subscribe(Engine::Delegate<>::Bind<&PlayerHealth::DisableColliders>(this));
    gameEnding = QXManager::GameEnding.In(GetWorld()).Subscribe(Engine::Delegate<>::Bind<&PlayerHealth::DisableColliders>(this));
}

void PlayerHealth::OnDeactivate() {
    towerDied.Reset();
    gameEnding.Reset();
}

void PlayerHealth::OnBegin() {
    timeline.Reset(Common::TakeTimeline(*this, Common::MissingTimeline::Named));
    CurrentHealth = StartingHealth;
    healthDisplay.Reset(GetComponentInChildren<Engine::TextMesh>(true));
    ShowHealth();
    qxManagerRef.Reset(QXManager::Instance());
    demiGoddessRef.Reset(DemiGoddess::Instance());
}

void PlayerHealth::ShowHealth() {
    if (auto* text = healthDisplay.Get()) text->text = std::to_string(CurrentHealth);
}

// Ignored once the health is used up, so death is announced once, and during a dash. In goddess
// form the amount is reduced before it is subtracted.
void PlayerHealth::TakeDamage(int amount) {
    if (CurrentHealth <= 0) return;
    if (const Prototype::DashArc* dash = Prototype::DashArc::Instance(); dash && dash->IsDashing()) return;
    const QXManager* qx = qxManagerRef.Get();
    const DemiGoddess* goddess = demiGoddessRef.Get();
    if (qx && goddess && qx->CurrentForm() == PlayerForm::goddess) amount = ArenaRules::ReducedDamage(amount, goddess->DamageReduction);
    // Not clamped: 5 health less a blow of 10 shows and reports -5.
    CurrentHealth -= amount;
    damaged = true;
    ShowHealth();
    if (CurrentHealth <= 0) {
        Dead = true;
        // Dead is set and the colliders are off before listeners hear of the death; the health
        // event follows last.
        DisableColliders();
        PlayerDied.In(GetWorld()).Raise();
        if (OrthelleManager* manager = ArenaRules::Manager(OrthelleManagerRef)) manager->EndMatch(false);
    }
    QXHealthUpdated.In(GetWorld()).Raise(CurrentHealth);
}

void PlayerHealth::DisableColliders() {
    for (const auto& collider : PlayerAttackColliders)
        if (auto* c = collider.Get()) c->SetEnabled(false);
}

void PlayerHealth::Tick() {
    Engine::Image* image = DamageImage.Get();
    if (!image) return;
    // The full tint holds for one tick, and fading starts on the next.
    if (damaged) {
        damaged = false;
        image->color = flashColor;
        return;
    }
    const Engine::Timeline* clock = timeline.Get();
    if (!clock) return;
    // Each tick covers part of the remaining way: a delta of 0.02 gives 0.1, taking an alpha of
    // 0.25 to 0.225.
    image->color = ArenaRules::LerpColor(image->color, Engine::Color::Clear(), 5.0f * static_cast<float>(clock->DeltaTime()));
}

}  // namespace Orthelle::QX
