/*
 * Lets a knocked-over enemy topple a standing one it flies into. Each part measures its own speed
 * while its enemy is down, and the standing enemy's part reads that speed when the volumes meet.
 * If it is high enough, the standing enemy is knocked over and pushed with the other part's
 * velocity.
 */
#include "episodes/orthelle/prototype/InterEnemyCollision.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "episodes/orthelle/prototype/EnemyInitializer.h"
#include "episodes/orthelle/prototype/StepVelocity.h"
#include "episodes/orthelle/qx/EnemyMove.h"
#include "episodes/orthelle/qx/QXEnemyManager.h"

namespace Orthelle::Prototype {

void InterEnemyCollision::OnBegin() {
    timeline.Reset(GetComponentInParent<Engine::Timeline>(true));
    enemyManagerRef.Reset(QX::QXEnemyManager::Instance());
    enemyInit.Reset(GetComponentInParent<EnemyInitializer>(true));
    enemyMove.Reset(GetComponentInParent<QX::EnemyMove>(true));
    rbd.Reset(GetComponent<Engine::Rigidbody>());
    // Read once at the start, so a later change of the manager's setting does not reach this part.
    if (const QX::QXEnemyManager* manager = enemyManagerRef.Get()) allowInteractions = manager->InterEnemyInteractions;
}

void InterEnemyCollision::PhysicsTick() {
    const QX::EnemyMove* move = enemyMove.Get();
    if (!allowInteractions || !move || !move->KnockedOver()) return;
    const Engine::Timeline* clock = timeline.Get();
    // Without a timeline in its parents, the part falls back to the world's fixed step.
    const double step = clock ? clock->FixedDeltaTime() : GetWorld().GetTime().fixedDeltaTime;
    const Engine::Vector3 position = GetTransform().Position();
    if (!StepVelocity(position, lastPos, step, vel)) return;
    lastPos = position;
    fvel = Engine::Vector::Magnitude(vel);
}

void InterEnemyCollision::OnVolumeEnter(Engine::Collider& col) {
    QX::EnemyMove* own = enemyMove.Get();
    // Only a standing enemy reacts here; one that is already down acts as the striker in the other
    // enemy's call.
    if (!allowInteractions || !own || own->KnockedOver()) return;
    Engine::GameObject& other = col.GetGameObject();
    if (!other.CompareTag("Enemy") || &other == &GetGameObject()) return;
    const QX::EnemyMove* otherEnemy = other.GetComponentInParent<QX::EnemyMove>(true);
    // Comparing the movers rules out another limb of the same enemy, which the object check above
    // cannot do.
    if (!otherEnemy || otherEnemy == own || !otherEnemy->KnockedOver()) return;
    InterEnemyCollision* part = other.GetComponent<InterEnemyCollision>();
    if (!part) return;
    triggeringIEC.Reset(part);
    const QX::QXEnemyManager* manager = enemyManagerRef.Get();
    // The fallback of 5 applies only without a manager. At that threshold a part moving at 4.9
    // does nothing, while one at exactly 5 topples the enemy.
    const float threshold = manager ? manager->InterEnemyKnockOverThreshold : 5.0f;
    if (part->FVEL() < threshold) return;
    own->KnockOver();
    // The striking part's velocity is used unscaled as the impulse, so (6, 0, 0) pushes with (6,
    // 0, 0) along its line of flight.
    if (EnemyInitializer* init = enemyInit.Get()) init->ApplyForce(rbd.Get(), part->VEL(), Engine::ForceMode::Impulse);
}

}  // namespace Orthelle::Prototype
