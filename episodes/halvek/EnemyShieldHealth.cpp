/*
 * Takes shield hits for a shooter found on the main object or this one. The points live in the
 * component behind componentRef, so several colliders can share one count, and running out is
 * passed on through ShieldIsDestroyed.
 */
#include "episodes/halvek/EnemyShieldHealth.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "episodes/halvek/HalvekEnemy.h"

namespace Halvek {

void EnemyShieldHealth::OnBegin() {
    Engine::GameObject* main = mainObject.Get();
    usingObject.Reset(main ? main : &GetGameObject());
    componentRef.Reset(main ? main->GetComponent<EnemyShieldHealth>() : this);
    if (EnemyShieldHealth* health = componentRef.Get()) {
        health->currentHealth = health->StartingHealth;
        currentHealth = health->StartingHealth;
    }
}

void EnemyShieldHealth::takeDamage(int amount) {
    // Fires before the checks below, so even a hit that costs no points triggers it.
    if (Engine::Animator* animator = anim.Get()) animator->SetTrigger("CollideDisable");
    EnemyShieldHealth* health = componentRef.Get();
    Engine::GameObject* owner = usingObject.Get();
    HalvekEnemy* shooter = owner ? owner->GetComponent<HalvekEnemy>() : nullptr;
    if (!health || health->invincible || !shooter || !shooter->shieldOn) return;
    if (Engine::GameObject* parent = owner->Parent())
        if (auto* animator = parent->GetComponent<Engine::Animator>()) animator->SetTrigger("shieldDamaged");
    // The hit that finds the health used up is the one that breaks the shield.
    if (health->currentHealth <= 0) {
        // With 100 points, hits of 40 leave 60, 20 and -20; the fourth hit lands here, and the
        // remainder below zero is reset to 0.
        shooter->shieldDestroyed = true;
        health->currentHealth = 0;
        shooter->ShieldIsDestroyed();
    } else {
        health->currentHealth -= amount;
    }
}

}  // namespace Halvek
