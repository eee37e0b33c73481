#pragma once
// The trigger volume on a melee enemy's striking limb: each contact is judged by itself, as a block
// by the player's shield or bracer, or as a blow on the player's body or the tower while the enemy's
// damage window is open.
#include "common/scripts/audio/SoundCueEvent.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "episodes/orthelle/qx/EnemyHaptics.h"

namespace Orthelle {
class OrthelleManager;
}

namespace Orthelle::QX {

class EnemyMove;
class EnemyAttack;
class PlayerHealth;
class TowerHealth;
class QXEnemyManager;
class ScoreManager;

class EnemyWeapon : public Engine::Component {
public:
    EnemyWeapon() = default;

    Engine::Ref<Common::Scripts::Audio::SoundCueEvent> SoundCueEvent;
    Engine::Ref<Engine::GameObject> player;
    Engine::Ref<Engine::GameObject> headset;
    Engine::Ref<PlayerHealth> playerHealth;
    Engine::Ref<TowerHealth> towerHealth;
    Engine::Ref<QX::EnemyMove> EnemyMove;
    Engine::Ref<QX::EnemyAttack> EnemyAttack;
    Engine::Ref<QXEnemyManager> qxEnemyManagerRef;
    Engine::Ref<ScoreManager> scoreManager;
    int damage = 5;
    bool hitBlocker = false;
    Engine::Ref<OrthelleManager> gameManagerRef;
    EnemyHaptics haptics;

    void OnBegin() override;
    void OnVolumeEnter(Engine::Collider& col) override;

private:
    void Sound(const char* eventName);
};

}  // namespace Orthelle::QX
