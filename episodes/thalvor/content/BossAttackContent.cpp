/*
 * Assembles the boss's attacks out of scene objects and wires them together. Pools come first,
 * each a root with a clock and an inactive prototype below it, and the spawners on the boss are
 * then pointed at them. Other builders add trap doors, volumes and falling rocks to track modules,
 * and an ink canvas to the camera. What they wire up runs later: entering a volume fires listeners
 * that start the doors, launch a homing projectile or play the boss's break-through.
 */
#include "episodes/thalvor/content/BossAttackContent.h"

#include <memory>
#include <string>

#include "common/scripts/audio/SoundCueEvent.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioMiddleware.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "episodes/thalvor/ThalvorGameManager.h"
#include "episodes/thalvor/boss/BossAnimationControl.h"
#include "episodes/thalvor/boss/BossAnimationTrigger.h"
#include "episodes/thalvor/boss/BossAttack.h"
#include "episodes/thalvor/boss/BossMovement.h"
#include "episodes/thalvor/boss/BossProjectile.h"
#include "episodes/thalvor/boss/BossProjectileControl.h"
#include "episodes/thalvor/boss/BossProjectileSpawn.h"
#include "episodes/thalvor/boss/GooBlob.h"
#include "episodes/thalvor/boss/HomingFishControl.h"
#include "episodes/thalvor/boss/HomingFishSpawner.h"
#include "episodes/thalvor/boss/InkSplashScript.h"
#include "episodes/thalvor/boss/LevelModuleBossTrigger.h"
#include "episodes/thalvor/boss/TrapDoorScript.h"
#include "episodes/thalvor/content/BossContent.h"
#include "episodes/thalvor/content/ContentParts.h"
#include "episodes/thalvor/environment/LevelController.h"
#include "episodes/thalvor/fx/HomingFishWiggle.h"
#include "episodes/thalvor/fx/PooledParticleFX.h"
#include "episodes/thalvor/player/PlayerControl.h"
#include "framework/blocks/Pool.h"
#include "framework/blocks/PoolMember.h"

namespace Thalvor::Content {

namespace {

namespace Pools = QuorvexVR::Application::Pools;
using Engine::GameObject;
using Engine::Vector3;

// Every timeline made here is added under this one name, so spawners, pools and triggers all hang
// on the same level clock.
constexpr const char* LevelClock = "Level";

int LayerOf(const GameObject& object, const char* name) { return object.GetWorld().GetLayers().NameToLayer(name); }

// Duration and particle lifetime are both set to `seconds`, so a particle born at the end of a
// one-second burst is gone by second two, the time HomingFishSpawner::EffectSeconds leaves an
// effect out of its pool.
Engine::ParticleSystem& Burst(GameObject& object, float seconds) {
    auto& particles = object.AddComponent<Engine::ParticleSystem>();
    particles.loop = false;
    particles.duration = seconds;
    particles.startLifetime = seconds;
    return particles;
}

// A pool at the scene's root, with a clock of the level's for what its copies time, copying
// `prototype` (built inactive below it).
Pools::Pool& PoolOf(GameObject& root, Pools::PoolMember& prototype, int size) {
    // The pool goes on the root and not on the prototype, which stays inactive and serves only as
    // the source of copies.
    auto& pool = root.AddComponent<Pools::Pool>();
    pool.memberTemplate.Reset(&prototype);
    pool.maxCount = size;
    return pool;
}

// The clock is added at once because a builder may hand it to its prototype, as BuildDriftPool
// does.
GameObject& PoolRoot(Engine::Scene& scene, const std::string& name) {
    GameObject& root = scene.CreateGameObject(name + " Pool");
    AddTimeline(root, LevelClock);
    return root;
}

// Switched off before any further component is added, so the prototype never takes part in the
// scene itself. The PoolMember added here is what the builders pass to PoolOf, and
// HomingFishSpawner needs it on a copy to send that copy back.
GameObject& Template(GameObject& root, const std::string& name) {
    GameObject& prototype = root.CreateChild(name + " Template");
    prototype.SetActive(false);
    prototype.AddComponent<Pools::PoolMember>();
    return prototype;
}

// A volume across a module of `size`, `z` along it, out of the way of rays and the gaze.
GameObject& CrossVolume(GameObject& module, const std::string& name, float z, const Vector3& size) {
    GameObject& volume = Child(module, name, {0.0f, 0.0f, z});
    volume.SetLayer(LayerOf(module, "Ignore Raycast"));
    auto& box = volume.AddComponent<Engine::BoxCollider>();
    // Only the width and height of `size` count; the volume is 10 units deep however long the
    // module is.
    box.SetSize({size.x, size.y, 10.0f});
    box.SetIsTrigger(true);
    return volume;
}

// A fish swims in a loop it starts at a random point of.
std::shared_ptr<const Engine::AnimatorController> FishController() {
    // Built on the first call and shared from then on, since the controller is handed out as
    // const.
    static const auto controller = [] {
        auto made = std::make_shared<Engine::AnimatorController>("Rocket Fish");
        made->AddState(Boss::HomingFishControl::SwimState, std::make_shared<Engine::AnimationClip>("Rocket Fish Swim", 1.0f, true));
        return made;
    }();
    return controller;
}

// The boss's spawners: fish from the mouth, goo from the nozzle, projectiles from the back.
void BuildSpawners(Engine::Scene& scene, GameObject& boss, const BossAttackContent::Links& links,
                   BossAttackContent::Attacks& out) {
    // Needs the hub and the fish, goo and drift pools already filled in `out`; it reads them and
    // adds the spawners it makes.
    auto& hub = *out.hub;
    GameObject& mouth = Child(boss, "Fish Spawner", {0.0f, 0.0f, -20.0f});
    auto& fish = mouth.AddComponent<Boss::HomingFishSpawner>();
    fish.timeline.Reset(&AddTimeline(mouth, LevelClock));
    // These three links are starting values: HomingFishSpawner::init later prefers the controller
    // and player held by the boss movement, if it has them.
    fish.bossMovement.Reset(links.movement);
    fish.levelController.Reset(links.controller);
    fish.playerController.Reset(links.player);
    fish.homingFishPool.Reset(out.fishPool);
    fish.spawnFXPool.Reset(&BossAttackContent::BuildEffectPool(scene, "Fish Launch", BossAttackContent::EffectPoolSize));
    fish.bubbleFXPool.Reset(&BossAttackContent::BuildEffectPool(scene, "Fish Bubbles", BossAttackContent::EffectPoolSize));
    // Sized like the fish pool, because every fish that is out could burst at nearly the same
    // time.
    fish.explosionFXPool.Reset(&BossAttackContent::BuildEffectPool(scene, "Fish Burst", BossAttackContent::FishPoolSize));
    fish.bubbleFXLocation.Reset(&Child(mouth, "Bubbles", {0.0f, 5.0f, 0.0f}));
    // Later difficulties (more destroyed eyes) send larger swarms.
    fish.spawningValues = {{{1.0f, 3.0f}, {2.0f, 4.0f}, {10.0f, 12.0f}, {2.0f, 3.0f}},
                           {{2.0f, 4.0f}, {2.0f, 3.5f}, {10.0f, 12.0f}, {2.0f, 3.0f}},
                           {{3.0f, 6.0f}, {1.5f, 3.0f}, {10.0f, 12.0f}, {1.5f, 2.5f}}};
    // A fan around the boss's head, on the player's side of it.
    for (int i = 0; i < BossAttackContent::IdlePoints; ++i) {
        // Columns run -20, 0, 20 and rows 12, then -12: point 4 lands at 0 across and -12 up. The
        // pattern holds six places, so a seventh point would fall on the fourth.
        const float across = static_cast<float>(i % 3 - 1) * 20.0f;
        const float up = i < 3 ? 12.0f : -12.0f;
        // Fish i gathers at point i, so a swarm of three fills the upper row only. The number of
        // points also caps the size of a swarm.
        fish.spawnedIdleLocations.emplace_back(&Child(boss, "Fish Idle " + std::to_string(i), {across, up, -40.0f}));
    }
    hub.fishSpawner.Reset(&fish);
    out.fish = &fish;

    GameObject& nozzle = Child(boss, "Goo Pivot", {0.0f, -4.0f, -24.0f});
    hub.gooPivot.Reset(&nozzle);
    // The spawner hangs 4 units ahead of the nozzle as its child, so turning the pivot swings the
    // place the goo comes from as well as its direction.
    auto& goo = Child(nozzle, "Goo Spawner", {0.0f, 0.0f, 4.0f}).AddComponent<Boss::BossProjectileSpawn>();
    goo.timeline.Reset(&AddTimeline(goo.GetGameObject(), LevelClock));
    goo.projectilePool.Reset(out.gooPool);
    goo.spawnFrequencyMinMax = {0.3f, 0.5f};
    goo.randomSpawnOffset = {2.0f, 2.0f, 2.0f};
    hub.phaseTwoGooSpawner.Reset(&goo);
    out.goo = &goo;

    for (int i = 0; i < BossAttackContent::PhaseThreeSpawners; ++i) {
        // The first spawner sits on the left and any other at the same place on the right, so more
        // than two would overlap.
        GameObject& back = Child(boss, "Projectile Spawner " + std::to_string(i), {i == 0 ? -15.0f : 15.0f, 8.0f, 10.0f});
        auto& spawner = back.AddComponent<Boss::BossProjectileSpawn>();
        spawner.timeline.Reset(&AddTimeline(back, LevelClock));
        spawner.projectilePool.Reset(out.driftPool);
        spawner.spawnFrequencyMinMax = {1.0f, 2.0f};
        spawner.spawnAmountMinMax = {1.0f, 3.0f};
        spawner.randomSpawnOffset = {6.0f, 4.0f, 4.0f};
        // Listed twice: the hub gets it to run the attack, and the caller finds it in the returned
        // Attacks.
        hub.phaseThreeProjectileSpawners.emplace_back(&spawner);
        out.phaseThree.push_back(&spawner);
    }
}

}  // namespace

BossAttackContent::Attacks BossAttackContent::Build(Engine::Scene& scene, GameObject& boss, const Links& links) {
    // The swim sound is defined before any fish exists that could ask for it by name.
    scene.GetWorld().GetSubsystem<Engine::AudioMiddleware>().DefineEvent(Boss::HomingFishControl::SwimSound, "TH_SFX", 2.0);
    Attacks out;
    // The hub has to exist before the tail sparks and BuildSpawners, which both write their
    // references into it.
    out.hub = &boss.AddComponent<Boss::BossAttack>();
    out.fishPool = &BuildFishPool(scene, FishPoolSize);
    out.gooPool = &BuildGooPool(scene, GooPoolSize);
    out.driftPool = &BuildDriftPool(scene, DriftPoolSize);
    GameObject& tail = Child(boss, "Tail Electricity", {0.0f, 0.0f, 40.0f});
    auto& sparks = tail.AddComponent<Engine::ParticleSystem>();
    sparks.loop = true;
    out.hub->tailElectricity.Reset(&sparks);
    // Runs last, as it reads the pool pointers set above.
    BuildSpawners(scene, boss, links, out);
    return out;
}

Pools::Pool& BossAttackContent::BuildFishPool(Engine::Scene& scene, int size) {
    GameObject& root = PoolRoot(scene, "Rocket Fish");
    GameObject& prototype = Template(root, "Rocket Fish");
    prototype.SetLayer(LayerOf(root, ThalvorGameManager::DamageLayerName));
    auto& body = prototype.AddComponent<Engine::Rigidbody>();
    // Kinematic and without gravity, the body leaves the flight to HomingFishControl, which steps
    // the fish itself; physics only reports what its trigger volume touches.
    body.SetIsKinematic(true);
    body.SetUseGravity(false);
    body.SetConstraints(Engine::RigidbodyConstraints::FreezeRotation);
    auto& volume = prototype.AddComponent<Engine::SphereCollider>();
    volume.SetRadius(FishRadius);
    volume.SetIsTrigger(true);
    auto& cue = prototype.AddComponent<Common::Scripts::Audio::SoundCueEvent>();
    cue.position.Reset(&prototype);
    auto& fish = prototype.AddComponent<Boss::HomingFishControl>();
    auto& animator = prototype.AddComponent<Engine::Animator>();
    animator.controller = FishController();
    // Set on the prototype, these references lead to its own components, and each pooled copy's
    // lead to the copy's own.
    fish.anim.Reset(&animator);
    fish.audioEvent.Reset(&cue);
    fish.rigid.Reset(&body);
    // The mesh and its wiggle sit on a child, apart from the root that carries the flight, the
    // body and the trigger volume. The swaying shape therefore does not disturb the steering or
    // the hit volume.
    GameObject& shape = Child(prototype, "Fish Body", Vector3(0.0f));
    shape.AddComponent<Engine::MeshRenderer>().SetSharedMaterial(std::make_shared<Engine::Material>("Rocket Fish"));
    auto& wiggle = shape.AddComponent<FX::HomingFishWiggle>();
    wiggle.wiggleMult = {4.0f, 8.0f, 4.0f};
    wiggle.wiggleSpeed = {0.21f, 0.35f, 0.17f};
    wiggle.positionMult = {0.3f, 0.3f, 0.0f};
    wiggle.positionSpeed = {0.11f, 0.13f, 0.0f};
    wiggle.positionOffset = {0.0f, 7.0f, 0.0f};
    return PoolOf(root, *prototype.GetComponent<Pools::PoolMember>(), size);
}

Pools::Pool& BossAttackContent::BuildEffectPool(Engine::Scene& scene, const char* name, int size) {
    GameObject& root = PoolRoot(scene, name);
    GameObject& prototype = Template(root, name);
    // Must play on awake: the fish spawner only places an effect and later returns it, and never
    // starts the particles.
    Burst(prototype, 1.0f).playOnAwake = true;
    return PoolOf(root, *prototype.GetComponent<Pools::PoolMember>(), size);
}

// A blob lives while its particles spray; its volume marks the player that swims into the spray.
Pools::Pool& BossAttackContent::BuildGooPool(Engine::Scene& scene, int size) {
    GameObject& root = PoolRoot(scene, "Goo");
    GameObject& prototype = Template(root, "Goo Blob");
    prototype.SetLayer(LayerOf(root, ThalvorGameManager::DamageLayerName));
    auto& volume = prototype.AddComponent<Engine::SphereCollider>();
    volume.SetRadius(3.0f);
    volume.SetIsTrigger(true);
    auto& particles = Burst(prototype, 1.5f);
    particles.playOnAwake = true;
    // The blob gets its particles and its own pool member, the two things it needs to see its
    // spray end and go back by itself.
    auto& blob = prototype.AddComponent<Boss::GooBlob>();
    blob.gooParticles.Reset(&particles);
    blob.poolMember.Reset(prototype.GetComponent<Pools::PoolMember>());
    return PoolOf(root, *blob.poolMember, size);
}

Pools::Pool& BossAttackContent::BuildDriftPool(Engine::Scene& scene, int size) {
    GameObject& root = PoolRoot(scene, "Drifting Projectile");
    GameObject& prototype = Template(root, "Drifting Projectile");
    prototype.SetLayer(LayerOf(root, ThalvorGameManager::DamageLayerName));
    prototype.AddComponent<Engine::Rigidbody>().SetIsKinematic(true);
    auto& volume = prototype.AddComponent<Engine::SphereCollider>();
    volume.SetRadius(2.0f);
    volume.SetIsTrigger(true);
    prototype.AddComponent<Engine::MeshRenderer>().SetSharedMaterial(std::make_shared<Engine::Material>("Boss Projectile"));
    auto& drift = prototype.AddComponent<Boss::BossProjectileControl>();
    // The drift takes the pool root's clock, so one timeline serves the whole pool. PoolRoot has
    // to have added it by now.
    drift.timeline.Reset(root.GetComponent<Engine::Timeline>());
    drift.particleFXKill.Reset(&Burst(Child(prototype, "Burst", Vector3(0.0f)), 0.5f));
    return PoolOf(root, *prototype.GetComponent<Pools::PoolMember>(), size);
}

// A homing projectile: a hittable body flying at the camera, its trail's end sending it home.
Pools::Pool& BossAttackContent::BuildHomingPool(Engine::Scene& scene, int size) {
    GameObject& root = PoolRoot(scene, "Homing Projectile");
    GameObject& prototype = Template(root, "Homing Projectile");
    prototype.SetLayer(LayerOf(root, ThalvorGameManager::DamageLayerName));
    // Only gravity is switched off; unlike the fish and drifting projectiles, this body is not
    // made kinematic.
    auto& body = prototype.AddComponent<Engine::Rigidbody>();
    body.SetUseGravity(false);
    auto& volume = prototype.AddComponent<Engine::SphereCollider>();
    volume.SetRadius(2.0f);
    volume.SetIsTrigger(true);
    prototype.AddComponent<Engine::MeshRenderer>().SetSharedMaterial(std::make_shared<Engine::Material>("Homing Projectile"));
    // Its trail: the last of it fades half a second after the projectile's time is up.
    Burst(prototype, HomingSeconds - 0.5f).startLifetime = 0.5f;
    prototype.AddComponent<FX::PooledParticleFX>();
    prototype.AddComponent<Boss::BossProjectile>();
    return PoolOf(root, *prototype.GetComponent<Pools::PoolMember>(), size);
}

void BossAttackContent::LaunchHoming(GameObject& boss, Pools::Pool& homing) {
    const Engine::Transform& at = boss.GetTransform();
    // The player follows behind the boss, so the shot leaves backwards. Its start lies half a body
    // length plus 6 units behind the boss's centre, clear of the body: a 60-unit boss would fire
    // from 36 units back.
    const Vector3 back = -at.Forward();
    GameObject* shot = homing.Spawn(at.Position() + back * (BossContent::BodyLength / 2.0f + 6.0f),
                                    Engine::Quat::LookRotation(back, at.Up()));
    // An exhausted pool gives no object, and then this launch is simply left out.
    Boss::BossProjectile* projectile = shot ? shot->GetComponent<Boss::BossProjectile>() : nullptr;
    if (!projectile) return;
    // The path follower's speed is in units a physics step.
    const Boss::BossMovement* movement = boss.GetComponent<Boss::BossMovement>();
    const float perStep = movement ? movement->actualSpeed : 0.0f;
    // Dividing by the step length turns units a step into units a second: 1 unit a step at 0.02
    // seconds is 50 a second. The boss's own velocity goes along with the launch.
    projectile->LaunchHoming(at.Forward() * (perStep / Engine::Time::FixedDeltaTime()));
}

void BossAttackContent::BuildLairTraps(GameObject& module, const Vector3& size, Pools::Pool& shots, Pools::Pool* homing,
                                       GameObject* boss) {
    // On the floor, across the way in, a little apart along it.
    const float floor = -size.y / 2.0f + 1.0f;
    // Positions scale with the module: at a length of 100 the doors lie at z -38, -30 and -22,
    // left, right and centre. A height of 40 puts them at y -19, one unit above the floor.
    const Vector3 places[TrapDoors] = {{-size.x / 4.0f, floor, -size.z * 0.38f},
                                       {size.x / 4.0f, floor, -size.z * 0.30f},
                                       {0.0f, floor, -size.z * 0.22f}};
    std::vector<Engine::Ref<Boss::TrapDoorScript>> doors;
    for (const Vector3& at : places) doors.emplace_back(&BuildTrapDoor(module, at, shots));
    // At 45 percent back from the centre the volume comes before the first door. In a module 100
    // long it spans z -50 to -40, with the first door at -38.
    auto& wake = CrossVolume(module, "Lair Wake Volume", -size.z * 0.45f, size).AddComponent<Boss::BossAnimationTrigger>();
    // The doors are the module's own (a pooled copy's Refs point at its own doors); the boss and
    // the pool are the level's.
    wake.animEvent.AddListener([doors, launcher = Engine::Handle<GameObject>(boss), pool = Engine::Handle<Pools::Pool>(homing)] {
        // The listener owns a copy of the door list, because the local vector ends with this
        // function while the event can fire much later.
        for (const Engine::Ref<Boss::TrapDoorScript>& door : doors)
            if (Boss::TrapDoorScript* trap = door.Get()) trap->startPhase3();
        // Boss and homing pool may be passed as null or be gone when the event fires; the doors
        // start all the same and only the shot is dropped.
        if (GameObject* from = launcher.Get(); from && pool) LaunchHoming(*from, *pool.Get());
    });
}

Boss::LevelModuleBossTrigger& BossAttackContent::BuildCavernCollapse(GameObject& module, const Vector3& size, Player::PlayerControl* player,
                                                                   GameObject* boss) {
    // The trigger fills the module's cross-section at its centre, so the boss cannot swim round
    // it.
    auto& trigger = BuildModuleBossTrigger(module, Vector3(0.0f), {size.x, size.y, 10.0f});
    trigger.GetGameObject().SetLayer(LayerOf(module, "Ignore Raycast"));
    // No particle system is set on the trigger, which is the condition for its timer to run. The
    // delay keeps its default, so dust and rocks go off 2.5 seconds after the boss enters.
    trigger.useDisableTimer = true;
    // Good for one slow-down. No range centre is given, so the trigger measures the camera's
    // distance from its own object.
    trigger.triggerSlowDown = true;
    trigger.slowDownRange = CollapseSlowDownRange;
    trigger.slowDownScale = CollapseSlowDownScale;
    trigger.slowDownDuration = CollapseSlowDownSeconds;
    // With a null player the trigger's Tick skips the slow-down, and the rockfall still works.
    trigger.playerControl.Reset(player);
    // Dust and rocks must be children of the trigger object, since its collected tree is what it
    // shows and hides.
    GameObject& dust = Child(trigger.GetGameObject(), "Rockfall Dust", {0.0f, size.y * 0.4f, 0.0f});
    // Playing on awake starts the dust when the trigger switches it on.
    Burst(dust, 2.0f).playOnAwake = true;
    static const auto rock = std::make_shared<Engine::Material>("Falling Rock");
    // Spreads the rocks over the width: in a module 40 wide and 40 high they hang at x -12, 0 and
    // 12, at y 14.
    for (int i = 0; i < 3; ++i)
        Child(trigger.GetGameObject(), "Falling Rock " + std::to_string(i), {static_cast<float>(i - 1) * size.x * 0.3f, size.y * 0.35f, 0.0f})
            .AddComponent<Engine::MeshRenderer>()
            .SetSharedMaterial(rock);
    // Where the boss breaks into the caverns.
    auto& breach = CrossVolume(module, "Break Through Volume", -size.z * 0.4f, size).AddComponent<Boss::BossAnimationTrigger>();
    // Holds the boss by handle, so a boss that is null or already destroyed makes the event do
    // nothing.
    breach.animEvent.AddListener([swimmer = Engine::Handle<GameObject>(boss)] {
        if (GameObject* b = swimmer.Get())
            if (auto* animation = b->GetComponent<Boss::BossAnimationControl>()) animation->BreakThrough();
    });
    return trigger;
}

Boss::InkSplashScript& BossAttackContent::BuildInk(GameObject& camera) {
    GameObject& ink = Child(camera, "Ink Splash", {0.0f, 0.0f, 0.5f});
    // The canvas has to be on the same object as the script, which looks it up there in OnBegin
    // and hides it until the first splash.
    ink.AddComponent<Engine::Canvas>().renderMode = Engine::RenderMode::ScreenSpaceCamera;
    Child(ink, "Ink", Vector3(0.0f)).AddComponent<Engine::Image>();
    return ink.AddComponent<Boss::InkSplashScript>();
}

// The lid turns about its hinge; the door's collider blocks the way while the lid is open.
Boss::TrapDoorScript& BossAttackContent::BuildTrapDoor(GameObject& parent, const Vector3& at, Pools::Pool& pool) {
    GameObject& door = Child(parent, "Trap Door", at);
    auto& trap = door.AddComponent<Boss::TrapDoorScript>();
    // The lid is its own child object so that TrapDoorScript can turn it alone; the door's
    // collider and spawner keep their orientation.
    GameObject& lid = Child(door, "Lid", Vector3(0.0f));
    lid.AddComponent<Engine::MeshRenderer>().SetSharedMaterial(std::make_shared<Engine::Material>("Trap Door"));
    trap.lidHinge.Reset(&lid);
    auto& block = door.AddComponent<Engine::BoxCollider>();
    block.SetSize({12.0f, 2.0f, 12.0f});
    // Starts disabled to match the closed state the script begins in; openCloseHinge enables it
    // with each opening.
    block.SetEnabled(false);
    trap.colliderRef.Reset(&block);
    GameObject& fire = Child(door, "Trap Spawner", {0.0f, 2.0f, 0.0f});
    // Kept inactive until the door opens, as the script fires and stops by switching this whole
    // object.
    fire.SetActive(false);
    auto& spawner = fire.AddComponent<Boss::BossProjectileSpawn>();
    spawner.timeline.Reset(&AddTimeline(fire, LevelClock));
    spawner.projectilePool.Reset(&pool);
    spawner.spawnFrequencyMinMax = {0.5f, 1.0f};
    // Shots scatter across the opening but not in height.
    spawner.randomSpawnOffset = {3.0f, 0.0f, 3.0f};
    // Set in advance, because TrapDoorScript never touches the spawner component and only
    // activates its object.
    spawner.beginSpawning = true;
    trap.spawnerRef.Reset(&fire);
    return trap;
}

// Leaves the layer and the hiding and slow-down settings to the caller, as BuildCavernCollapse
// shows. Unlike CrossVolume it uses the full `size`, depth included.
Boss::LevelModuleBossTrigger& BossAttackContent::BuildModuleBossTrigger(GameObject& module, const Vector3& at, const Vector3& size) {
    GameObject& volume = Child(module, "Boss Trigger", at);
    auto& box = volume.AddComponent<Engine::BoxCollider>();
    box.SetSize(size);
    box.SetIsTrigger(true);
    auto& trigger = volume.AddComponent<Boss::LevelModuleBossTrigger>();
    // The clock that the trigger's hide timer waits on.
    trigger.timeline.Reset(&AddTimeline(volume, LevelClock));
    trigger.thisTriggerCollider.Reset(&box);
    return trigger;
}

}  // namespace Thalvor::Content
