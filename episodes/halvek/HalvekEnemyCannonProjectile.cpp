/*
 * Moves by a fixed step a frame, damages the player on entering one of its colliders, and is
 * destroyed by a timer set at start rather than by contact.
 */
#include "episodes/halvek/HalvekEnemyCannonProjectile.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "episodes/halvek/HalvekEnemy.h"
#include "episodes/halvek/HalvekPlayer.h"

namespace Halvek {

void HalvekEnemyCannonProjectile::OnBegin() { GetWorld().Destroy(GetGameObject(), life); }

void HalvekEnemyCannonProjectile::Tick() {
    Engine::Transform& transform = GetTransform();
    // Speed is distance a frame: 0.5 at time scale 0.5 moves 0.25. The spin below is not scaled.
    transform.Translate(Engine::Vector3(0.0f, 0.0f, speed * Engine::Time::TimeScale()));
    transform.Rotate(rotateProjectile);
}

void HalvekEnemyCannonProjectile::OnVolumeEnter(Engine::Collider& other) {
    Engine::GameObject& object = other.GetGameObject();
    // Enemies, the melee range and the shield are ruled out before the player lookup, so touching
    // them costs no health.
    if (object.GetComponentInParent<HalvekEnemy>(true) || object.Root().Name() == MeleeRangeName ||
        object.Name() == ShieldName)
        return;
    if (HalvekPlayer* hurt = object.GetComponentInParent<HalvekPlayer>(true)) hurt->TakeDamage(damage);
}

}  // namespace Halvek
