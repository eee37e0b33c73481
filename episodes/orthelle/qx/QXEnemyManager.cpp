/*
 * Holds the values that enemies, weapons and projectiles share: targets, distances and current
 * strengths. OnBegin finds the targets and copies the base strengths, which updateDifficulty later
 * scales. A repeating check raises playerMoved when the player has gone far enough, and the
 * tower's event keeps the list behind IsNearTower up to date.
 */
#include "episodes/orthelle/qx/QXEnemyManager.h"

#include <algorithm>

#include "engine/core/Camera.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "episodes/orthelle/qx/TowerHealth.h"

namespace Orthelle::QX {

void QXEnemyManager::OnActivate() {
    emptySubscription = playerMoved.In(GetWorld()).Subscribe(Engine::Delegate<>::Bind<&QXEnemyManager::emptySubscribe>());
    crystalSubscription = TowerHealth::EnemiesNearCrystalUpdated.In(GetWorld()).Subscribe(
        Engine::Delegate<const std::vector<Engine::Handle<Engine::GameObject>>&>::Bind<
            &QXEnemyManager::enemiesNearCrystalUpdated>(this));
}

void QXEnemyManager::OnDeactivate() {
    emptySubscription.Reset();
    crystalSubscription.Reset();
}

void QXEnemyManager::OnBegin() {
    // Half a unit beyond the stopping distance: 1.5 gives 2.0.
    enemyMovingDistance = enemyStoppingDistance + 0.5f;
    Engine::World& world = GetWorld();
    Player.Reset(world.FindWithTag("Player"));
    Tower.Reset(world.FindWithTag("Tower"));
    if (Engine::Camera* camera = world.MainCamera()) Headset.Reset(&camera->GetGameObject());
    if (Engine::GameObject* tower = Tower.Get())
        if (Engine::Transform* ranged = tower->GetTransform().Find("RangedTarget"))
            TowerRangedTarget.Reset(&ranged->GetGameObject());
    if (!Player) Engine::Log::Error("QXEnemyManager found no object tagged Player.");
    if (!Tower) Engine::Log::Error("QXEnemyManager found no object tagged Tower.");
    maxHealth = baseHealth;
    currDamage = baseDamage;
    currAttackSpeed = baseAttackSpeed;
    currProjectileSpeed = baseProjectileSpeed;
    currProjectileDamage = baseProjectileDamage;
    currProjectileFireRate = baseProjectileFireRate;
    // Runs at once and then every 0.1 seconds. The name is resolved in CallNamed, so the two
    // strings must match.
    InvokeRepeating("checkPlayerMove", 0.0f, 0.1f);
}

bool QXEnemyManager::CallNamed(std::string_view name) {
    if (name == "checkPlayerMove") {
        checkPlayerMove();
        return true;
    }
    // Names not handled here go on to the base class.
    return Common::Singleton<QXEnemyManager>::CallNamed(name);
}

void QXEnemyManager::checkPlayerMove() {
    const Engine::GameObject* player = Player.Get();
    if (!player) return;
    const Engine::Vector3 position = player->GetTransform().Position();
    playerMoveDifference = Engine::Vector::Distance(lastPlayerPos, position);
    // Measured from the last announced position, not the last check, so slow steps add up: 0.4 per
    // check in a straight line raises the event on the third, at 1.2.
    if (playerMoveDifference >= 1.0f) {
        lastPlayerPos = position;
        playerMoved.In(GetWorld()).Raise();
    }
}

// Scales from the base values, so calls don't compound: a base of 10 becomes 15 at 1.5, then 20 at
// 2. Projectile speed and fire rate are left as they are.
void QXEnemyManager::updateDifficulty(float multiplier) {
    currDamage = Engine::Mathf::RoundToInt(static_cast<float>(baseDamage) * multiplier);
    currProjectileDamage = Engine::Mathf::RoundToInt(static_cast<float>(baseProjectileDamage) * multiplier);
    maxHealth = Engine::Mathf::RoundToInt(static_cast<float>(baseHealth) * multiplier);
    currAttackSpeed = baseAttackSpeed * multiplier;
}

void QXEnemyManager::enemiesNearCrystalUpdated(const std::vector<Engine::Handle<Engine::GameObject>>& t) {
    // Replaces the whole list, so enemies that have left the tower drop out.
    nearbyEnemies.assign(t.begin(), t.end());
}

// Compares identity; an emptied handle never matches, since the enemy passed in is a live object.
bool QXEnemyManager::IsNearTower(const Engine::GameObject& enemy) const {
    return std::any_of(nearbyEnemies.begin(), nearbyEnemies.end(),
                       [&](const Engine::Handle<Engine::GameObject>& h) { return h.Get() == &enemy; });
}

}  // namespace Orthelle::QX
