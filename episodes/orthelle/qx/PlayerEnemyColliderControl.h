#pragma once
// The melee enemies standing at the player, which drive the crowding rules: each change of their
// number is announced to every enemy. On the player; reached through Instance(). The list is emptied,
// without an announcement, at every new wave.
#include <vector>

#include "common/Singleton.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Subscription.h"
#include "engine/core/WorldLocal.h"

namespace Orthelle::QX {

class PlayerEnemyColliderControl : public Common::Singleton<PlayerEnemyColliderControl> {
public:
    using PeccEvent = Engine::Event<int>;
    static inline const Engine::WorldLocal<PeccEvent> EnemiesAroundPlayerUpdated;

    int EnemiesAroundPlayer() const { return enemiesAroundPlayer; }
    void SetEnemiesAroundPlayer(int value) { enemiesAroundPlayer = value; }
    const std::vector<Engine::Handle<Engine::GameObject>>& EnemiesNearPlayer() const { return enemiesNearPlayer; }

    void AddEnemy(Engine::GameObject& thisEnemy);
    void RemoveEnemy(Engine::GameObject& thisEnemy);
    void ClearEnemiesAroundPlayer(int wave);

    void OnActivate() override;
    void OnDeactivate() override;
    void OnBegin() override;

private:
    int enemiesAroundPlayer = 0;
    std::vector<Engine::Handle<Engine::GameObject>> enemiesNearPlayer;
    Engine::Subscription waveSubscription;
};

}  // namespace Orthelle::QX
