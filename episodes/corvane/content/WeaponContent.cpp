#include "episodes/corvane/content/WeaponContent.h"

#include <fmt/format.h>
#include <memory>

#include "common/content/SceneLayers.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/timecontrol/Timeline.h"
#include "engine/ui/Image.h"
#include "episodes/corvane/CannonReticleCooldown.h"
#include "episodes/corvane/CorvaneGameManager.h"
#include "episodes/corvane/SVraycast.h"
#include "episodes/corvane/car/CarMinigunControl.h"
#include "episodes/corvane/car/health/CollisionDamage.h"
#include "episodes/corvane/car/input/CorvaneGazeHandler.h"
#include "episodes/corvane/car/input/CorvanePhysicalProjectileInput.h"
#include "episodes/corvane/car/input/CorvaneWeaponToggle.h"
#include "episodes/corvane/car/scoring/BaseCannonKills.h"
#include "framework/blocks/PhysicalProjectile.h"
#include "framework/blocks/PhysicalProjectileEmitter.h"
#include "framework/blocks/Pool.h"
#include "framework/blocks/PoolMember.h"
#include "framework/blocks/RayBasedProjectile.h"
#include "framework/blocks/TimedDespawn.h"

namespace Corvane::Content {

using Engine::GameObject;
using Engine::Vector3;
namespace Game = QuorvexVR::Application::Game;
namespace Pools = QuorvexVR::Application::Pools;
using Toggle = Car::Input::CorvaneWeaponToggle;

namespace {

// Shells take off at this drag and reach their speed within a tenth of a second.
constexpr float ShellDrag = 20.0f;
constexpr float ShellLifetime = 2.0f;

std::shared_ptr<const Engine::AnimatorController> BarrelController() {
    static const auto controller = [] {
        auto made = std::make_shared<Engine::AnimatorController>("Machine Gun Barrels");
        made->AddFloat("Spin", 0.0f);
        made->AddState("Idle");
        return made;
    }();
    return controller;
}

Pools::Pool& AddPool(GameObject& object, Pools::Pool::PoolType type, int size) {
    auto& pool = object.AddComponent<Pools::Pool>();
    pool.Type = type;
    pool.maxCount = size;
    pool.shouldInstantiate = false;
    return pool;
}

// A flash or an impact: a burst of particles that goes back to its pool after `lifetime`.
Pools::Pool& EffectPool(GameObject& parent, const char* name, int size, float lifetime) {
    GameObject& object = parent.CreateChild(name);
    Pools::Pool& pool = AddPool(object, Pools::Pool::PoolType::RecyclingQueue, size);
    for (int i = 0; i < size; ++i) {
        GameObject& effect = object.CreateChild(fmt::format("{0} {1}", name, i));
        effect.SetActive(false);
        effect.AddComponent<Pools::PoolMember>();
        effect.AddComponent<Game::TimedDespawn>().lifetime = lifetime;
        auto& particles = effect.AddComponent<Engine::ParticleSystem>();
        particles.loop = false;
        particles.duration = particles.startLifetime = lifetime;
        particles.playOnAwake = true;
    }
    return pool;
}

Engine::AudioSource& Sound(GameObject& object, const char* clip, float seconds) {
    auto& source = object.AddComponent<Engine::AudioSource>();
    source.clip = std::make_shared<const Engine::AudioClip>(Engine::AudioClip{clip, seconds});
    return source;
}

}  // namespace

WeaponContent::Weapons WeaponContent::Build(Engine::Scene& scene, GameObject& car, CorvaneGameManager* manager,
                                            const WeaponTuning& tuning) {
    Weapons weapons;
    // Low in the car, at the height of the other cars' bodies: the gun's rays start inside the car's
    // own body, which they therefore never hit, and the shells pass through it.
    weapons.turret = &car.CreateChild("Weapons");
    weapons.turret->GetTransform().SetLocalPosition(Vector3(0.0f, 0.1f, 0.5f));
    weapons.aim = &weapons.turret->AddComponent<Car::CarMinigunControl>();
    weapons.aim->corvaneGameManager = manager;
    BuildPools(scene, car, weapons, tuning);
    for (int i = 0; i < tuning.shells; ++i) BuildShell(weapons.shells->GetGameObject(), i, manager, tuning);
    BuildMachineGun(weapons, manager, tuning);
    BuildCannon(weapons, tuning);
    BuildReticles(weapons);
    BindEffects(weapons);
    return weapons;
}

// The pools lie outside the car, so what they hand out flies free of it; on the level's clock, so
// effects stop with the game.
void WeaponContent::BuildPools(Engine::Scene& scene, GameObject& car, Weapons& weapons, const WeaponTuning& tuning) {
    GameObject& pools = scene.CreateGameObject("Player Weapon Pools");
    pools.AddComponent<Engine::Timeline>().SetGlobalClockKey("Level");
    GameObject& shells = pools.CreateChild("Shell Pool");
    weapons.shells = &AddPool(shells, Pools::Pool::PoolType::Fixed, tuning.shells);
    weapons.muzzleFlashes = &EffectPool(pools, "Muzzle Flash", tuning.effects, 0.05f);
    weapons.hitImpacts = &EffectPool(pools, "Hit Impact", tuning.effects, 0.4f);
    const int shellLayer = Common::Content::SceneLayers::Ensure(scene.GetWorld(), ShellLayer);
    scene.GetWorld().GetSubsystem<Engine::PhysicsWorld>().IgnoreLayerCollision(shellLayer, car.Layer(), true, scene);
}

// A long box, so that at its speed it cannot step past a car between two physics steps; its kill
// points counted before its damage refills a killed car's health.
void WeaponContent::BuildShell(GameObject& pool, int index, CorvaneGameManager* manager, const WeaponTuning& tuning) {
    GameObject& shell = pool.CreateChild(fmt::format("Shell {0}", index));
    shell.SetActive(false);
    shell.SetLayer(Common::Content::SceneLayers::Ensure(shell.GetWorld(), ShellLayer));
    auto& body = shell.AddComponent<Engine::Rigidbody>();
    body.SetMass(20.0f);
    body.SetUseGravity(false);
    body.SetDrag(ShellDrag);
    shell.AddComponent<Engine::BoxCollider>().SetSize(Vector3(0.4f, 0.4f, 2.5f));
    shell.AddComponent<Pools::PoolMember>();
    shell.AddComponent<Car::Scoring::BaseCannonKills>().registerCollisionDelay = 0.1f;
    auto& damage = shell.AddComponent<Car::Health::CollisionDamage>();
    damage.Damage = tuning.shellDamage;
    damage.registerCollisionDelay = 0.1f;
    damage.CorvaneGameManager = manager;
    // Each step's push balances the drag at the shell's speed.
    auto& flight = shell.AddComponent<Game::PhysicalProjectile>();
    flight.thrust = flight.MaxThrust = tuning.shellSpeed * ShellDrag * 0.02f;
    shell.AddComponent<Game::TimedDespawn>().lifetime = ShellLifetime;
}

// Two barrels side by side; their rays leave the shells alone. Their own damage is nil: the hit ray
// takes the health, so that a kill is counted as the machine gun's.
void WeaponContent::BuildMachineGun(Weapons& weapons, CorvaneGameManager* manager, const WeaponTuning& tuning) {
    GameObject& gun = weapons.turret->CreateChild("Machine Gun");
    gun.AddComponent<Engine::Animator>(BarrelController());
    auto& handler = gun.AddComponent<Car::Input::CorvaneGazeHandler>();
    handler.animator.Reset(gun.GetComponent<Engine::Animator>());
    handler.spinSpeed = tuning.spinSpeed;
    handler.corvaneGameManager = manager;
    const std::uint32_t rays = Engine::Layers::DefaultRaycastLayers & ~gun.GetWorld().GetLayers().GetMask({ShellLayer});
    Game::RayBasedProjectile* barrels[2] = {};
    for (int side = 0; side < 2; ++side) {
        GameObject& barrel = gun.CreateChild(side == 0 ? "Barrel Left" : "Barrel Right");
        barrel.GetTransform().SetLocalPosition(Vector3(side == 0 ? -0.25f : 0.25f, 0.0f, 0.6f));
        auto& ray = barrel.AddComponent<Game::RayBasedProjectile>();
        ray.Damage = 0;
        ray.FireRate = tuning.machineGunFireRate;
        ray.layerMask = rays;
        ray.emitterPoint = &barrel;
        ray.emitterDirection = &barrel;
        ray.muzzleFlash = weapons.muzzleFlashes;
        ray.hitImpact = weapons.hitImpacts;
        barrels[side] = &ray;
    }
    handler.RayBasedProjectileLeft = barrels[0];
    handler.rayBasedProjectileRight = barrels[1];
    GameObject& hitRay = gun.CreateChild("Hit Ray");
    hitRay.GetTransform().SetLocalPosition(Vector3(0.0f, 0.0f, 0.6f));
    weapons.hitRay = &hitRay.AddComponent<SVraycast>();
    weapons.hitRay->SetEnabled(false);
    weapons.machineGunSound = &Sound(gun, "Machine Gun Fire", tuning.machineGunFireRate);
    auto& toggle = gun.AddComponent<Toggle>();
    toggle.weaponSystem = Toggle::WeaponSystem::GazeHandler;
    weapons.machineGun = &handler;
    weapons.barrelLeft = barrels[0];
    weapons.barrelRight = barrels[1];
    weapons.machineGunToggle = &toggle;
}

void WeaponContent::BuildCannon(Weapons& weapons, const WeaponTuning& tuning) {
    GameObject& cannon = weapons.turret->CreateChild("Cannon");
    cannon.GetTransform().SetLocalPosition(Vector3(0.0f, 0.0f, 0.3f));
    GameObject& muzzle = cannon.CreateChild("Muzzle");
    muzzle.GetTransform().SetLocalPosition(Vector3(0.0f, 0.0f, 1.5f));
    auto& emitter = cannon.AddComponent<Game::PhysicalProjectileEmitter>();
    emitter.FireRate = tuning.cannonFireRate;
    // It fires when the player holds the trigger, never by chance.
    emitter.startFiringOnEnable = false;
    emitter.emitterPoint = &muzzle;
    emitter.physicalProjectPool = weapons.shells;
    emitter.muzzleFlash = weapons.muzzleFlashes;
    cannon.AddComponent<Car::Input::CorvanePhysicalProjectileInput>();
    weapons.cannonSound = &Sound(cannon, "Cannon Fire", 0.8f);
    auto& toggle = cannon.AddComponent<Toggle>();
    toggle.weaponSystem = Toggle::WeaponSystem::PhysicalProjectileEmitter;
    weapons.cannon = &emitter;
    weapons.cannonToggle = &toggle;
}

// Both reticles ahead of the turret, the cannon's hidden and its reload ring off until the cannon is
// chosen; both toggles show them, so they swap once whichever toggle runs first.
void WeaponContent::BuildReticles(Weapons& weapons) {
    GameObject& gunReticle = weapons.turret->CreateChild("Machine Gun Reticle");
    gunReticle.GetTransform().SetLocalPosition(Vector3(0.0f, 0.0f, 15.0f));
    gunReticle.AddComponent<Engine::MeshRenderer>();
    GameObject& cannonReticle = weapons.turret->CreateChild("Cannon Reticle");
    cannonReticle.GetTransform().SetLocalPosition(Vector3(0.0f, 0.0f, 15.0f));
    cannonReticle.AddComponent<Engine::MeshRenderer>().SetEnabled(false);
    GameObject& ring = cannonReticle.CreateChild("Cannon Reload Ring");
    auto& fill = ring.AddComponent<Engine::Image>();
    fill.type = Engine::ImageType::Filled;
    weapons.reload = &ring.AddComponent<CannonReticleCooldown>();
    weapons.reload->Cooldown = &fill;
    ring.SetActive(false);
    for (Toggle* toggle : {weapons.machineGunToggle.Get(), weapons.cannonToggle.Get()}) {
        toggle->machineGunReticleObject = &gunReticle;
        toggle->cannonReticleObject = &cannonReticle;
        toggle->cannonReticleReloadObject = &ring;
    }
    weapons.machineGunReticle = &gunReticle;
    weapons.cannonReticle = &cannonReticle;
    weapons.reloadRing = &ring;
}

// The machine gun's start and stop switch its sound and its hit ray; each shell leaving the cannon
// sounds and starts the ring's reload over the cannon's fire rate.
void WeaponContent::BindEffects(Weapons& weapons) {
    const Engine::Handle<SVraycast> ray(weapons.hitRay);
    const Engine::Handle<Engine::AudioSource> gunSound(weapons.machineGunSound), cannonSound(weapons.cannonSound);
    const Engine::Handle<CannonReticleCooldown> reload(weapons.reload);
    const Engine::Handle<Game::PhysicalProjectileEmitter> cannon(weapons.cannon);
    weapons.machineGun->firingStart.AddListener([ray, gunSound] {
        if (SVraycast* live = ray.Get()) live->SetEnabled(true);
        if (Engine::AudioSource* live = gunSound.Get()) live->Play();
    });
    weapons.machineGun->firingStop.AddListener([ray, gunSound] {
        if (SVraycast* live = ray.Get()) live->SetEnabled(false);
        if (Engine::AudioSource* live = gunSound.Get()) live->Stop();
    });
    weapons.cannon->startFiring.AddListener([cannonSound, reload, cannon] {
        if (Engine::AudioSource* live = cannonSound.Get()) live->Play();
        CannonReticleCooldown* ring = reload.Get();
        const Game::PhysicalProjectileEmitter* emitter = cannon.Get();
        if (ring && emitter && ring->GetGameObject().ActiveInHierarchy()) ring->StartReload(emitter->FireRate);
    });
}

}  // namespace Corvane::Content
