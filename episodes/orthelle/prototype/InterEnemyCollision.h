#pragma once
// On each body part of an enemy's ragdoll (a rigid body with a trigger collider): a tumbling enemy
// that flies into an upright one fast enough knocks it over and passes its velocity on as an impulse.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Math.h"
#include "engine/physics/Rigidbody.h"
#include "engine/timecontrol/Timeline.h"

namespace Orthelle::QX {
class EnemyMove;
class QXEnemyManager;
}  // namespace Orthelle::QX

namespace Orthelle::Prototype {

class EnemyInitializer;

class InterEnemyCollision : public Engine::Component {
public:
    InterEnemyCollision() = default;

    Engine::Ref<Engine::Timeline> timeline;
    Engine::Ref<QX::QXEnemyManager> enemyManagerRef;
    Engine::Ref<EnemyInitializer> enemyInit;
    Engine::Ref<QX::EnemyMove> enemyMove;
    Engine::Ref<Engine::Rigidbody> rbd;
    Engine::Ref<InterEnemyCollision> triggeringIEC;
    bool allowInteractions = true;

    const Engine::Vector3& VEL() const { return vel; }
    void SetVEL(const Engine::Vector3& value) { vel = value; }
    float FVEL() const { return fvel; }
    void SetFVEL(float value) { fvel = value; }
    const Engine::Vector3& LastPos() const { return lastPos; }

    void OnBegin() override;
    void PhysicsTick() override;
    void OnVolumeEnter(Engine::Collider& col) override;

private:
    Engine::RunState<Engine::Vector3> vel{0.0f};
    Engine::RunState<float> fvel;
    Engine::RunState<Engine::Vector3> lastPos{0.0f};
};

}  // namespace Orthelle::Prototype
