#pragma once
// A volume that kills every enemy entering it (10000 damage), unless the enemy is already dying.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace Orthelle::QX {

class EnemyHealth;

class EnemyDestroyer : public Engine::Component {
public:
    static constexpr int Damage = 10000;

    EnemyDestroyer() = default;

    // The last enemy it struck.
    Engine::Ref<EnemyHealth> enemyHealth;

    void OnVolumeEnter(Engine::Collider& col) override;
};

}  // namespace Orthelle::QX
