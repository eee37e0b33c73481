/*
 * Lets a knocked-over enemy stand up again once its body has come to rest. Activation finds the
 * enemy's parts among the parents and clears the measurement; each physics step then samples the
 * speed from the change in position. Nothing is measured while the enemy is upright.
 */
#include "episodes/orthelle/prototype/TrackEnemyKnockedOver.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "episodes/orthelle/prototype/StepVelocity.h"
#include "episodes/orthelle/qx/EnemyHealth.h"
#include "episodes/orthelle/qx/EnemyMove.h"
#include "episodes/orthelle/qx/QXEnemyManager.h"

namespace Orthelle::Prototype {

void TrackEnemyKnockedOver::OnActivate() {
    timeline.Reset(GetComponentInParent<Engine::Timeline>(true));
    enemyMove.Reset(GetComponentInParent<QX::EnemyMove>(true));
    enemyHealth.Reset(GetComponentInParent<QX::EnemyHealth>(true));
    qxEnemyManagerRef.Reset(QX::QXEnemyManager::Instance());
    t = 0.0f;
    vel = Engine::Vector::Zero();
    fvel = 0.0f;
    lastPos = GetTransform().Position();
}

void TrackEnemyKnockedOver::PhysicsTick() {
    QX::EnemyMove* move = enemyMove.Get();
    if (!move || !move->KnockedOver()) return;
    const Engine::Timeline* clock = timeline.Get();
    const double step = clock ? clock->FixedDeltaTime() : GetWorld().GetTime().fixedDeltaTime;
    const Engine::Vector3 position = GetTransform().Position();
    // A paused clock has no step: the sample says nothing about the speed, and the part has not moved.
    if (!StepVelocity(position, lastPos, step, vel)) return;
    lastPos = position;
    fvel = Engine::Vector::Magnitude(vel);
    t += static_cast<float>(clock ? clock->DeltaTime() : step);
    const QX::QXEnemyManager* manager = qxEnemyManagerRef.Get();
    const float standUp = manager ? manager->standUpSpeed : 0.05f;
    const QX::EnemyHealth* health = enemyHealth.Get();
    // t counts the time spent down, not the time at rest, so an enemy that tumbles past RestTime
    // rises on its first slow enough step. A dying enemy stays down however still it lies.
    if (t >= RestTime && fvel <= standUp && !(health && health->Dying())) {
        move->EndKnockedOver();
        // Clearing the count makes the next fall wait its full time.
        t = 0.0f;
    }
}

}  // namespace Orthelle::Prototype
