/*
 * Builds the enemy side of the level: one object with the speed and escape settings and the wave
 * spawner, and below it a pool object whose inactive child is the enemy template. Build sets up
 * the settings and spawner first, then the template, then the pool that names the template's
 * PoolMember, and last hands the results to the spawner, the manager and the level. It reads
 * level.manager and level.rig, so the manager and the player's rig must exist before it runs. The
 * mesh and gun helpers wire their parts into the template's one SkarnidHealth.
 */
#include <memory>

#include "common/DissolveEnemy.h"
#include "common/DissolveEnemyMaterial.h"
#include "common/fx/MaterialSwapOnEnable.h"
#include "common/fx/MeshMaterialSwapOnEnable.h"
#include "common/scripts/audio/SoundCueEvent.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "episodes/kestamir/KT_EnemyManager.h"
#include "episodes/kestamir/KT_SpawnManager.h"
#include "episodes/kestamir/KestamirGameManager.h"
#include "episodes/kestamir/KmirWaypointFollower.h"
#include "episodes/kestamir/SkarnidAnimController.h"
#include "episodes/kestamir/SkarnidAttack.h"
#include "episodes/kestamir/SkarnidAudioController.h"
#include "episodes/kestamir/SkarnidHealth.h"
#include "episodes/kestamir/content/ContentParts.h"
#include "framework/blocks/Pool.h"
#include "framework/blocks/PoolMember.h"
#include "framework/blocks/RayBasedProjectile.h"

namespace Kestamir::Content {

namespace {

using Engine::GameObject;
using Engine::Vector3;
using Pool = QuorvexVR::Application::Pools::Pool;
using PoolMember = QuorvexVR::Application::Pools::PoolMember;

// The most enemies alive at once; the pool holds as many, so a wave never asks for one it lacks.
constexpr int MaxEnemies = 5;
// The gun reaches the player within this distance of the enemy.
constexpr float GunReach = 60.0f;

// The model's animator with the five parameters the enemy drives.
void AddAnimator(GameObject& enemy) {
    // Parameters are plain strings, so renaming one here still compiles when the code that sets it
    // keeps the old name.
    auto controller = std::make_shared<Engine::AnimatorController>("Skarnid");
    controller->AddFloat("velX");
    controller->AddFloat("velY");
    controller->AddInt("isLookingLeftRight");
    controller->AddInt("fireSelect");
    controller->AddTrigger("deathTrigger");
    controller->AddState("Fly");
    enemy.AddComponent<Engine::Animator>(controller);
    enemy.AddComponent<SkarnidAnimController>();
}

// The body and wing meshes with their death swap and dissolve, both off until the enemy dies.
void AddBodyPart(GameObject& enemy, const char* name, SkarnidHealth& health, bool wings) {
    // The name serves both as the child's name and as its first material's; the wings flag alone
    // decides which pair of health handles the part fills.
    GameObject& part = enemy.CreateChild(name);
    part.AddComponent<Engine::SkinnedMeshRenderer>().SetSharedMaterial(std::make_shared<Engine::Material>(name));
    auto& swap = part.AddComponent<Common::FX::MaterialSwapOnEnable>();
    swap.FXMaterial = std::make_shared<Engine::Material>("Skarnid Burnt");
    swap.SetEnabled(false);
    auto& dissolve = part.AddComponent<Common::DissolveEnemy>();
    // The material is made anew in this call, so the body and the wings do not share one and a
    // value set on one leaves the other alone.
    dissolve.dissolveMat = std::make_shared<Engine::Material>("Skarnid Dissolve");
    // The property the dissolve runs, at its shader's start, as the material asset carries it.
    dissolve.dissolveMat->SetFloat(dissolve.matString, 0.0f);
    dissolve.SetEnabled(false);
    (wings ? health.matSwapWings : health.matSwapBody).Reset(&swap);
    (wings ? health.dissolveWings : health.dissolveBody).Reset(&dissolve);
}

// The gun: a volume round the enemy that engages the player, its muzzle, and a ray weapon that
// shoots along the gun's forward axis at the player's body.
void AddGun(GameObject& enemy, KestamirScene::Level& level, const KestamirTuning& tuning, SkarnidHealth& health,
            SkarnidAudioController& audio) {
    Engine::Layers& layers = enemy.GetWorld().GetLayers();
    GameObject& muzzle = enemy.CreateChild("Muzzle");
    muzzle.GetTransform().SetLocalPosition({0.0f, 0.2f, 1.5f});
    GameObject& gun = enemy.CreateChild("Gun");
    // The heat vision and the strike volumes look only at the enemy's layer. On that layer this
    // 60-unit sphere would get in the way of the body, so the gun needs a layer of its own.
    gun.SetLayer(layers.NameToLayer(KestamirScene::ReachLayer));
    auto& reach = gun.AddComponent<Engine::SphereCollider>();
    reach.SetRadius(GunReach);
    // As a trigger the sphere reports the player's entry without pushing the player back.
    reach.SetIsTrigger(true);
    gun.AddComponent<Engine::LineRenderer>().SetEnabled(false);
    gun.AddComponent<Engine::MeshRenderer>().SetSharedMaterial(std::make_shared<Engine::Material>("Skarnid Gun"));
    // The gun has a plain mesh renderer where the body parts have skinned ones, so it takes other
    // swap and dissolve types and fills health handles of its own.
    auto& swap = gun.AddComponent<Common::FX::MeshMaterialSwapOnEnable>();
    swap.FXMaterial = std::make_shared<Engine::Material>("Skarnid Gun Burnt");
    swap.SetEnabled(false);
    auto& dissolve = gun.AddComponent<Common::DissolveEnemyMaterial>();
    dissolve.SetEnabled(false);
    health.meshSwapGun.Reset(&swap);
    health.dissolveGun.Reset(&dissolve);
    auto& weapon = gun.AddComponent<QuorvexVR::Application::Game::RayBasedProjectile>();
    weapon.Damage = tuning.gunDamage;
    // This is a gap in seconds, so a smaller value shoots faster: 0.25 gives four shots a second,
    // which at 4 damage each makes 16 a second during a burst.
    weapon.FireRate = tuning.gunFireRate;
    // The ray runs 60 * 2 = 120 units, so a player who entered the volume and then drew off to 90
    // is still within its length.
    weapon.MaxRayDistance = GunReach * 2.0f;
    // The mask leaves out the enemy's own capsule and the reach sphere, both of which lie round
    // the place the ray starts from.
    weapon.layerMask = layers.GetMask({KestamirGameManager::PlayerLayerName});
    // The ray takes its point and its direction from the gun object; the muzzle, 1.5 units ahead
    // of the enemy, goes to the attack alone.
    weapon.emitterPoint.Reset(&gun);
    weapon.emitterDirection.Reset(&gun);
    auto& attack = gun.AddComponent<SkarnidAttack>();
    attack.rayBasedProjectile.Reset(&weapon);
    attack.kestamirGameManager.Reset(level.manager.Get());
    attack.emitterPoint.Reset(&muzzle);
    attack.audio.Reset(&audio);
}

// The pooled enemy: an inactive template below the pool, on the layer the beam burns.
GameObject& BuildTemplate(GameObject& pools, KestamirScene::Level& level, const KestamirTuning& tuning) {
    GameObject& enemy = pools.CreateChild("Skarnid");
    // Done before the first component goes on, so the handles below are filled while the enemy is
    // inactive.
    enemy.SetActive(false);
    enemy.SetLayer(enemy.GetWorld().GetLayers().NameToLayer(KestamirScene::SkarnidLayer));
    enemy.AddComponent<PoolMember>();
    AddTimeline(enemy);
    // The capsule has to stay on the same object as the SkarnidHealth: the strike volumes look for
    // the health on the object whose collider they meet, so a capsule moved to a child would no
    // longer be struck.
    auto& body = enemy.AddComponent<Engine::CapsuleCollider>();
    body.SetRadius(2.0f);
    body.SetHeight(5.0f);
    body.SetDirection(2);
    auto& trail = enemy.AddComponent<Engine::TrailRenderer>();
    trail.SetEnabled(false);
    auto& sounds = enemy.AddComponent<Common::Scripts::Audio::SoundCueEvent>();
    sounds.position.Reset(&enemy);
    auto& audio = enemy.AddComponent<SkarnidAudioController>();
    audio.soundCueEvent.Reset(&sounds);
    AddAnimator(enemy);
    auto& health = enemy.AddComponent<SkarnidHealth>();
    health.gameManager.Reset(level.manager.Get());
    health.totalHealth = tuning.enemyHealth;
    // Every life starts at full health: a killed enemy must not come back at none.
    health.resetHealthOnEnable = true;
    health.audio.Reset(&audio);
    // AddAnimator returns nothing, so the animator is looked up here; called later than this line,
    // it would leave the handle empty.
    health.animator.Reset(enemy.GetComponent<Engine::Animator>());
    health.trail.Reset(&trail);
    AddBodyPart(enemy, "Body", health, false);
    AddBodyPart(enemy, "Wings", health, true);
    AddGun(enemy, level, tuning, health, audio);
    auto& follower = enemy.AddComponent<KmirWaypointFollower>();
    follower.audio.Reset(&audio);
    // The rocks kill only an enemy whose collider is no trigger, so the state of this capsule
    // decides whether a rock counts.
    follower.capsuleCollider.Reset(&body);
    follower.trail.Reset(&trail);
    follower.kestamirGameManager.Reset(level.manager.Get());
    return enemy;
}

}  // namespace

void EnemyContent::Build(Engine::Scene& scene, KestamirScene::Level& level, const KestamirTuning& tuning) {
    GameObject& enemies = scene.CreateGameObject("Kestamir Enemies");
    AddTimeline(enemies);
    auto& settings = enemies.AddComponent<KT_EnemyManager>();
    // Both speeds start equal, in units per physics step; setting only the base would leave the
    // current speed at its own default.
    settings.baseEnemySpeed = settings.currentEnemySpeed = tuning.enemySpeed;
    settings.timeToEscape = tuning.timeToEscape;
    settings.playerTransform.Reset(level.rig.Get());
    // Only settings go in here. Spawning waits for the manager's begin event, which the scene ties
    // to BeginSpawns once this builder has run.
    auto& spawns = enemies.AddComponent<KT_SpawnManager>();
    spawns.kestamirGameManager.Reset(level.manager.Get());
    spawns.initWaitToSpawn = tuning.firstWaveSeconds;
    spawns.spawnInterval = tuning.waveSeconds;
    spawns.maxCurrentEnemies = MaxEnemies;
    GameObject& pools = enemies.CreateChild("Skarnid Pool");
    // The template comes before the Pool component because the pool's handle is taken from the
    // template's PoolMember.
    GameObject& enemy = BuildTemplate(pools, level, tuning);
    auto& pool = pools.AddComponent<Pool>();
    pool.Type = Pool::PoolType::Fixed;
    pool.maxCount = MaxEnemies;
    pool.memberTemplate.Reset(enemy.GetComponent<PoolMember>());
    spawns.enemyPool.Reset(&pool);
    // The manager was built before there was a spawner, so its handle is filled from this side.
    level.manager->spawnManager.Reset(&spawns);
    level.enemies = &enemies;
    level.enemyTemplate = &enemy;
    level.spawnManager = &spawns;
    level.enemyManager = &settings;
    level.pool = &pool;
}

}  // namespace Kestamir::Content
