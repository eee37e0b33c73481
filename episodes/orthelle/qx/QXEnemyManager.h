#pragma once
// The arena's enemy tunables: what every enemy reads when it starts (health, damage, speeds, target
// chances, crowding limits, the fall rule, projectile values), scaled as the waves grow harder. It also
// finds the player, the tower and the camera for the enemies and tells them, through `playerMoved`,
// when the player has moved far enough that their navigation should be renewed. One per arena scene,
// on the manager object; reached through Instance().
#include <cstdint>
#include <string_view>
#include <vector>

#include "common/Singleton.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Subscription.h"
#include "engine/core/WorldLocal.h"
#include "engine/math/Math.h"

namespace QuorvexVR::Application::Pools {
class Pool;
}

namespace Orthelle {
class OrthelleManager;
}

namespace Orthelle::QX {

class QXEnemyManager : public Common::Singleton<QXEnemyManager> {
public:
    // Raised at most every 0.1 s of engine time, when the player stands 1 m or more from where it stood
    // at the last raise. Lives for the whole run; enemies attach while active.
    static inline const Engine::WorldLocal<Engine::Event<>> playerMoved;

    // Scene references.
    Engine::Handle<OrthelleManager> OrthelleManagerRef;
    Engine::Handle<QuorvexVR::Application::Pools::Pool> DeflectSparkFXPool;
    Engine::Handle<QuorvexVR::Application::Pools::Pool> ProjectileTowerFXPool;
    // Found at OnBegin.
    Engine::Handle<Engine::GameObject> Player;
    Engine::Handle<Engine::GameObject> Tower;
    Engine::Handle<Engine::GameObject> TowerRangedTarget;
    Engine::Handle<Engine::GameObject> Headset;

    // Tunables (scene values).
    float shooterMaxDistance = 30.0f;
    float enemyStoppingDistance = 1.0f;
    float enemyMovingDistance = 1.5f;  // set at OnBegin to enemyStoppingDistance + 0.5
    float meleePlayerTargetDistance = 7.0f;
    int baseHealth = 50;
    float baseMoveSpeed = 2.0f;
    int baseDamage = 5;
    float baseAttackSpeed = 1.0f;
    float baseProjectileSpeed = 0.2f;
    int baseProjectileDamage = 10;
    float baseProjectileFireRate = 3.0f;
    int maxTowerEnemies = 5;
    int maxPlayerEnemies = 5;
    int meleeTargetPlayerChance = 70;
    int meleeSwitchToPlayerChance = 30;
    int rangedTargetPlayerChance = 70;
    int rangedSwitchToPlayerChance = 30;
    float projectileDeflectionWeighting = 1.0f;
    float standUpSpeed = 0.05f;
    int fallDamage = 35;
    float fallHeightThreshold = 12.0f;
    float InterEnemyKnockOverThreshold = 5.0f;
    bool InterEnemyInteractions = true;
    bool DoPlayerCrowding = true;
    bool DoTowerCrowding = true;
    bool printFallHeight = false;

    // Current values, scaled by updateDifficulty.
    int CurrMaxHealth() const { return maxHealth; }
    int CurrDamage() const { return currDamage; }
    float CurrAttackSpeed() const { return currAttackSpeed; }
    float CurrProjectileSpeed() const { return currProjectileSpeed; }
    int CurrProjectileDamage() const { return currProjectileDamage; }
    float CurrProjectileFireRate() const { return currProjectileFireRate; }
    float CurrMoveSpeed() const { return baseMoveSpeed; }
    float PlayerMoveDifference() const { return playerMoveDifference; }
    // The enemies inside the tower's crystal volume, as the tower last reported them.
    const std::vector<Engine::Handle<Engine::GameObject>>& NearbyEnemies() const { return nearbyEnemies; }
    bool IsNearTower(const Engine::GameObject& enemy) const;

    void OnActivate() override;
    void OnDeactivate() override;
    void OnBegin() override;
    bool CallNamed(std::string_view name) override;

    void checkPlayerMove();
    // New health, damage and attack speed for enemies that start from now on: the base values times
    // `multiplier`, the integers rounded half to even. Speeds of movement and shots never scale.
    void updateDifficulty(float multiplier);
    void enemiesNearCrystalUpdated(const std::vector<Engine::Handle<Engine::GameObject>>& t);

private:
    static void emptySubscribe() {}

    int maxHealth = 50;
    int currDamage = 5;
    float currAttackSpeed = 1.0f;
    float currProjectileSpeed = 0.2f;
    int currProjectileDamage = 10;
    float currProjectileFireRate = 3.0f;
    Engine::Vector3 lastPlayerPos{0.0f};
    float playerMoveDifference = 0.0f;
    std::vector<Engine::Handle<Engine::GameObject>> nearbyEnemies;

    Engine::Subscription emptySubscription;
    Engine::Subscription crystalSubscription;
};

}  // namespace Orthelle::QX
