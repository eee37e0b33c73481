#pragma once
// One weapon of an arm cannon's list, as the scene sets it. The arm reads its type, damage, fire
// rate, spread and toggle object; its projectiles come from the gameplay manager's pools, not from
// the templates here.
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "episodes/halvek/WeaponType.h"

namespace Halvek {

struct HalvekWeaponStats {
    std::string name;
    WeaponType weaponType = WeaponType::Basic;
    // Damage of one projectile.
    int damageValue = 0;
    int overHeatValue = 0;
    Engine::Ref<Engine::GameObject> projectileTemplate;
    // Seconds between shots.
    float fireRate = 0.0f;
    Engine::Ref<Engine::GameObject> muzzleFlashTemplate;
    Engine::Ref<Engine::AudioSource> muzzleSound;
    // Degrees added to the Basic spread per shot, and its maximum.
    float spreadIncreasRate = 0.0f;
    float maxRadialSpread = 0.0f;
    // Shown while a shot is in flight.
    Engine::Ref<Engine::GameObject> toggleObject;
};

}  // namespace Halvek
