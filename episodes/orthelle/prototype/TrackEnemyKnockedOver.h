#pragma once
// On one body part of an enemy's ragdoll: ends the knock-over once the part has come to rest (its
// speed at or below the manager's stand-up speed for a quarter of a second), unless the enemy is dying.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Math.h"
#include "engine/timecontrol/Timeline.h"

namespace Orthelle::QX {
class EnemyMove;
class EnemyHealth;
class QXEnemyManager;
}  // namespace Orthelle::QX

namespace Orthelle::Prototype {

class TrackEnemyKnockedOver : public Engine::Component {
public:
    static constexpr float RestTime = 0.25f;

    TrackEnemyKnockedOver() = default;

    Engine::Ref<Engine::Timeline> timeline;
    Engine::Ref<QX::EnemyMove> enemyMove;
    Engine::Ref<QX::EnemyHealth> enemyHealth;
    Engine::Ref<QX::QXEnemyManager> qxEnemyManagerRef;
    Engine::Vector3 vel{0.0f};
    float fvel = 0.0f;
    Engine::Vector3 lastPos{0.0f};
    float t = 0.0f;

    void OnActivate() override;
    void PhysicsTick() override;
};

}  // namespace Orthelle::Prototype
