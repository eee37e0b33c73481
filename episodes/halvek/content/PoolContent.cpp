/*
 * Builds the pools of shots and effects that the gameplay hub refers to, along with the inactive
 * templates they copy. Build makes one object to hold them, sets up each template in full with its
 * speed, life, tags and hit volume, wraps it in a pool of fixed size and puts that pool in the
 * hub's matching reference. It has to run after the hub and the player are made, because it
 * dereferences the handles to both at once.
 */
#include "episodes/halvek/content/PoolContent.h"

#include <string>

#include "common/scripts/audio/SoundCueEvent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/timecontrol/Timeline.h"
#include "episodes/halvek/HalvekCannonProjectile.h"
#include "episodes/halvek/HalvekEnemyProjectile.h"
#include "episodes/halvek/HalvekGameplayManager.h"
#include "episodes/halvek/HalvekPlayer.h"
#include "episodes/halvek/HalvekProjectile.h"
#include "episodes/halvek/HalvekWhiteNoiseDisabler.h"
#include "framework/blocks/Pool.h"
#include "framework/blocks/PoolMember.h"
#include "framework/blocks/TimedDespawn.h"

namespace Halvek::Content {

namespace {

using Engine::GameObject;
using Pool = QuorvexVR::Application::Pools::Pool;
using PoolMember = QuorvexVR::Application::Pools::PoolMember;

// An inactive template below the pool that makes its copies, so the template itself never runs.
GameObject& Template(GameObject& pools, const std::string& name, int layer) {
    GameObject& object = pools.CreateChild(name);
    // Switched off before the callers add their own components, so those are added to an object
    // that is already inactive.
    object.SetActive(false);
    object.SetLayer(layer);
    // MakePool and the shots find this component again with GetComponent, so a template made in
    // some other way would leave their references empty.
    object.AddComponent<PoolMember>();
    return object;
}

Pool& MakePool(GameObject& pools, const std::string& name, GameObject& memberTemplate, int size) {
    GameObject& object = pools.CreateChild(name + " Pool");
    auto& pool = object.AddComponent<Pool>();
    pool.Type = Pool::PoolType::Fixed;
    pool.maxCount = size;
    // The pool knows its template by the PoolMember on it and not by the object.
    pool.memberTemplate.Reset(memberTemplate.GetComponent<PoolMember>());
    return pool;
}

// Forces and gravity leave a kinematic body alone, so the shot's flight is up to the projectile's
// own code.
void AddKinematicBody(GameObject& object) { object.AddComponent<Engine::Rigidbody>().SetIsKinematic(true); }

// A shot of the enemies: its hit volume is off until its first tenth of a second has passed.
GameObject& EnemyShot(GameObject& pools, const char* name, int layer, HalvekEnemyProjectile::ProjectileType type,
                      int damage, bool heavy, const Engine::Handle<Common::Scripts::Audio::SoundCueEvent>& sounds) {
    GameObject& shot = Template(pools, name, layer);
    shot.SetTag(HalvekScene::EnemyTag);
    AddKinematicBody(shot);
    auto& volume = shot.AddComponent<Engine::SphereCollider>();
    volume.SetRadius(0.1f);
    volume.SetIsTrigger(true);
    volume.SetEnabled(false);
    auto& projectile = shot.AddComponent<HalvekEnemyProjectile>();
    projectile.projectileType = type;
    projectile.speed = PoolContent::EnemyShotSpeed;
    projectile.ignoreTag = HalvekScene::EnemyTag;
    projectile.life = PoolContent::EnemyShotLife;
    projectile.damage = damage;
    projectile.heavyDamage = heavy;
    projectile.rotateProjectile = Engine::Vector3(0.0f, 0.0f, 6.0f);
    // The same volume that was disabled above. The projectile needs this reference to switch it
    // on, and without it the shot would stay unable to hit.
    projectile.colliderActivate.Reset(&volume);
    projectile.poolMember.Reset(shot.GetComponent<PoolMember>());
    projectile.projectileHitDespawns = true;
    // Each listener has its own copy of the handle. If the rig has no cue, or it is gone by then,
    // the hit is silent and nothing else changes.
    projectile.collidePlayerShield.AddListener([sounds] {
        if (auto* cue = sounds.Get()) cue->Play("Halvek_Shield_Block");
    });
    projectile.collidePlayerProjectile.AddListener([sounds] {
        if (auto* cue = sounds.Get()) cue->Play("Halvek_Shot_Down");
    });
    return shot;
}

// A shot of the player's: it passes through the player's side and flies a frame's distance.
template <class Projectile>
GameObject& PlayerShot(GameObject& pools, const char* name, int layer, float speed, float life) {
    // Works for any projectile type with the fields speed, life, ignoreTag and poolMember. It adds
    // no collider; the callers do that with ShotVolume.
    GameObject& shot = Template(pools, name, layer);
    AddKinematicBody(shot);
    auto& projectile = shot.AddComponent<Projectile>();
    projectile.speed = speed;
    projectile.life = life;
    projectile.ignoreTag = HalvekScene::PlayerTag;
    projectile.poolMember.Reset(shot.GetComponent<PoolMember>());
    return shot;
}

// Its hit volume: a child, so the Basic beam's bears the name the enemies' shots know it by.
template <class Shape>
Shape& ShotVolume(GameObject& shot, const char* name, int layer) {
    GameObject& volume = shot.CreateChild(name);
    // Tag and layer are set on the child itself, as Template gave the layer to the shot's own
    // object only. The collider still belongs to the kinematic body on its parent.
    volume.SetTag(HalvekScene::PlayerTag);
    volume.SetLayer(layer);
    auto& shape = volume.AddComponent<Shape>();
    shape.SetIsTrigger(true);
    return shape;
}

GameObject& PlayerBeam(GameObject& pools, int layer) {
    GameObject& beam =
        PlayerShot<HalvekProjectile>(pools, "Player Beam", layer, PoolContent::PlayerBeamSpeed, PoolContent::PlayerBeamLife);
    auto& capsule = ShotVolume<Engine::CapsuleCollider>(beam, HalvekEnemyProjectile::BeamName, layer);
    // Longer than a physics step's flight, so no shot it meets slips between two steps.
    capsule.SetRadius(0.05f);
    // Tied to PlayerBeamSpeed: with a step of 0.02 seconds, for example, one metre is enough up to
    // 50 metres a second. Check it again when the speed is raised.
    capsule.SetHeight(1.0f);
    // Lays the capsule along z, so its length reaches half a metre ahead and half a metre behind.
    capsule.SetDirection(2);
    return beam;
}

GameObject& PlayerSonic(GameObject& pools, int layer) {
    GameObject& sonic = PlayerShot<HalvekCannonProjectile>(pools, "Player Sonic", layer, PoolContent::PlayerSonicSpeed,
                                                           PoolContent::PlayerSonicLife);
    // Its name differs from BeamName, so enemy shots that look for the beam by name do not take
    // this for one.
    ShotVolume<Engine::SphereCollider>(sonic, "Sonic Wave", layer).SetRadius(0.3f);
    return sonic;
}

// An effect that goes back to its pool a second of the level clock after it was set off.
GameObject& Effect(GameObject& pools, const char* name) {
    // Layer 0 and no collider: an effect is only seen and takes no part in hits.
    GameObject& effect = Template(pools, name, 0);
    effect.AddComponent<Engine::Timeline>().SetGlobalClockKey(HalvekScene::LevelClock);
    effect.AddComponent<QuorvexVR::Application::Game::TimedDespawn>().lifetime = PoolContent::EffectSeconds;
    return effect;
}

GameObject& SonicEffect(GameObject& pools, Engine::Timeline* clock) {
    GameObject& effect = Template(pools, "Sonic Impact", 0);
    auto& disabler = effect.AddComponent<HalvekWhiteNoiseDisabler>();
    disabler.whiteNoiseFXPoolMember.Reset(effect.GetComponent<PoolMember>());
    // Has no timeline of its own and borrows the one it is passed, while the plain effects each
    // carry one.
    disabler.timeline.Reset(clock);
    disabler.disableTime = PoolContent::EffectSeconds;
    return effect;
}

}  // namespace

Pool& PoolContent::MakePool(GameObject& pools, const std::string& name, GameObject& memberTemplate, int size) {
    // The Content:: is needed, as the bare name would mean this very method and call itself
    // without end. The bare calls in Build land here first and are passed on to the function
    // above.
    return Content::MakePool(pools, name, memberTemplate, size);
}

void PoolContent::Build(HalvekScene::Level& level, int projectileLayer, const PoolSizes& sizes) {
    HalvekGameplayManager& hub = *level.gameplayManager;
    GameObject& pools = level.gameplay->CreateChild("Pools");
    // One lookup on the rig serves both kinds of enemy shot.
    const Engine::Handle<Common::Scripts::Audio::SoundCueEvent> sounds(
        level.player->GetComponent<Common::Scripts::Audio::SoundCueEvent>());
    using Type = HalvekEnemyProjectile::ProjectileType;
    // The template is made first, then the pool beside it with " Pool" added to the name, so
    // "Enemy Shot" and "Enemy Shot Pool" are siblings below Pools.
    hub.EnemyProjectilePool.Reset(&MakePool(
        pools, "Enemy Shot", EnemyShot(pools, "Enemy Shot", projectileLayer, Type::Drone, EnemyShotDamage, false, sounds),
        sizes.enemyShots));
    // Built like the drones' shot, but with its own type and damage and with the heavy flag set.
    hub.TurretProjectilePool.Reset(&MakePool(
        pools, "Turret Shot", EnemyShot(pools, "Turret Shot", projectileLayer, Type::Turret, TurretShotDamage, true, sounds),
        sizes.turretShots));
    hub.PlayerBeamPlayerProjectilePool.Reset(&MakePool(pools, "Player Beam", PlayerBeam(pools, projectileLayer), sizes.playerBeams));
    hub.PlayerWhiteNoisePlayerProjectilePool.Reset(
        &MakePool(pools, "Player Sonic", PlayerSonic(pools, projectileLayer), sizes.playerSonics));
    // The gameplay object's timeline already runs on the level clock, so these effects keep the
    // same time as the others.
    hub.WhiteNoiseFXPool.Reset(&MakePool(pools, "Sonic Impact", SonicEffect(pools, level.gameplay->GetComponent<Engine::Timeline>()),
                                         sizes.sonicEffects));
    // This pool and the three below share one recipe and differ only in name and size.
    hub.DeathObjectPool.Reset(&MakePool(pools, "Enemy Death", Effect(pools, "Enemy Death"), sizes.deathEffects));
    hub.HitImpactPoolPlayerProjectile.Reset(&MakePool(pools, "Player Impact", Effect(pools, "Player Impact"), sizes.playerImpacts));
    hub.HitImpactPoolEnemyProjectile.Reset(&MakePool(pools, "Enemy Impact", Effect(pools, "Enemy Impact"), sizes.enemyImpacts));
    hub.DroneMuzzleFlashPool.Reset(&MakePool(pools, "Muzzle Flash", Effect(pools, "Muzzle Flash"), sizes.muzzleFlashes));
}

}  // namespace Halvek::Content
