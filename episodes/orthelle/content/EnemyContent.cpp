#include "episodes/orthelle/content/EnemyContent.h"

#include <string>
#include <vector>

#include <fmt/format.h>

#include "common/DissolveEnemy.h"
#include "common/SpawnEnemy.h"
#include "common/scripts/audio/SoundCueEvent.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioMiddleware.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Ragdoll.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/timecontrol/Timeline.h"
#include "episodes/orthelle/AnimatorTransitionReset.h"
#include "episodes/orthelle/EnemyAudioControl.h"
#include "episodes/orthelle/OrthelleManager.h"
#include "episodes/orthelle/SkarnidRootMotionController.h"
#include "episodes/orthelle/prototype/EnemyInitializer.h"
#include "episodes/orthelle/prototype/InterEnemyCollision.h"
#include "episodes/orthelle/prototype/TimedDespawner.h"
#include "episodes/orthelle/prototype/TrackEnemyKnockedOver.h"
#include "episodes/orthelle/qx/EnemyAttack.h"
#include "episodes/orthelle/qx/EnemyHealth.h"
#include "episodes/orthelle/qx/EnemyMove.h"
#include "episodes/orthelle/qx/EnemyProjectile.h"
#include "episodes/orthelle/qx/EnemyWeapon.h"
#include "episodes/orthelle/qx/PlayerEnemyColliderControl.h"
#include "episodes/orthelle/qx/QXEnemyManager.h"
#include "episodes/orthelle/qx/QXManager.h"
#include "episodes/orthelle/qx/SpawnManager.h"
#include "episodes/orthelle/qx/Spawner.h"
#include "framework/blocks/Pool.h"
#include "framework/blocks/PoolMember.h"

namespace Orthelle::Content {

namespace {

namespace Pools = QuorvexVR::Application::Pools;
using Engine::Vector3;

constexpr int IgnoreRaycastLayer = 2;

Engine::Timeline& AddTimeline(Engine::GameObject& object) {
    auto& timeline = object.AddComponent<Engine::Timeline>();
    timeline.SetGlobalClockKey(OrthelleScene::LevelClock);
    return timeline;
}

Common::Scripts::Audio::SoundCueEvent& AddSoundCue(Engine::GameObject& object) {
    auto& cue = object.AddComponent<Common::Scripts::Audio::SoundCueEvent>();
    cue.position.Reset(&object);
    return cue;
}

Engine::GameObject& Child(Engine::GameObject& parent, const std::string& name, const Vector3& at) {
    Engine::GameObject& object = parent.CreateChild(name);
    object.GetTransform().SetLocalPosition(at);
    return object;
}

// A pool whose members are built as its children (nothing is copied at set-up).
Pools::Pool& AddPool(Engine::GameObject& object, int size) {
    auto& pool = object.AddComponent<Pools::Pool>();
    pool.Type = Pools::Pool::PoolType::Fixed;
    pool.maxCount = size;
    pool.shouldInstantiate = false;
    return pool;
}

// A short-lived effect that goes back to its pool after its wait.
void BuildEffect(Engine::GameObject& pool, const std::string& name) {
    Engine::GameObject& effect = pool.CreateChild(name);
    effect.SetActive(false);
    auto& timeline = AddTimeline(effect);
    auto& member = effect.AddComponent<Pools::PoolMember>();
    auto& despawner = effect.AddComponent<Prototype::TimedDespawner>();
    despawner.timeline.Reset(&timeline);
    despawner.poolMember.Reset(&member);
}

Pools::Pool& BuildEffectPool(Engine::GameObject& parent, const char* name) {
    Engine::GameObject& object = parent.CreateChild(name);
    Pools::Pool& pool = AddPool(object, EnemyContent::EffectPoolSize);
    for (int i = 0; i < EnemyContent::EffectPoolSize; ++i) BuildEffect(object, fmt::format("{0} {1}", name, i));
    return pool;
}

void BuildProjectile(Engine::GameObject& pool, int index) {
    Engine::GameObject& shot = pool.CreateChild(fmt::format("Projectile {0}", index));
    shot.SetActive(false);
    // Out of the shooters' line-of-sight rays, which their own shots in flight would otherwise block.
    shot.SetLayer(IgnoreRaycastLayer);
    auto& timeline = AddTimeline(shot);
    AddSoundCue(shot);
    auto& volume = shot.AddComponent<Engine::SphereCollider>();
    volume.SetRadius(0.15f);
    volume.SetIsTrigger(true);
    auto& member = shot.AddComponent<Pools::PoolMember>();
    auto& projectile = shot.AddComponent<QX::EnemyProjectile>();
    projectile.Timeline.Reset(&timeline);
    projectile.PoolMember.Reset(&member);
}

// One limb of the ragdoll: a kinematic body with a solid collider (switched with the player's
// distance) and a trigger through which a tumbling neighbour knocks the enemy over.
Engine::GameObject& BuildLimb(Engine::GameObject& ragdoll, const char* name, const Vector3& at, const Vector3& size,
                              QX::EnemyMove& move) {
    Engine::GameObject& limb = Child(ragdoll, name, at);
    limb.SetTag("Enemy");
    auto& body = limb.AddComponent<Engine::Rigidbody>();
    body.SetMass(5.0f);
    body.SetIsKinematic(true);
    auto& solid = limb.AddComponent<Engine::BoxCollider>();
    solid.SetSize(size);
    move.RagdollColliders.emplace_back(&solid);
    auto& touch = limb.AddComponent<Engine::SphereCollider>();
    touch.SetRadius(0.3f);
    touch.SetIsTrigger(true);
    limb.AddComponent<Prototype::InterEnemyCollision>();
    return limb;
}

// Ties `limb` to the limb below it at the point where they meet, `anchor` in the limb's own frame.
void Joint(Engine::GameObject& limb, Engine::GameObject& onto, const Vector3& anchor) {
    auto& joint = limb.AddComponent<Engine::CharacterJoint>();
    joint.connectedBody.Reset(onto.GetComponent<Engine::Rigidbody>());
    joint.anchor = anchor;
}

constexpr const char* ClawPath = "Claw";

// Outside its blows a melee enemy holds its claw in, so a claw passing the player's raised shield on
// the way in or in a hit reaction is no blow to block. A shooter has no claw: the track drives nothing.
std::shared_ptr<Engine::AnimationClip> Clip(const char* name, float length, bool loop) {
    auto clip = std::make_shared<Engine::AnimationClip>(name, length, loop);
    clip->AddTrack(ClawPath, "GameObject", "active", {{0.0f, 0.0f}});
    return clip;
}

// The parts of one enemy that its later steps wire together.
struct EnemyParts {
    Engine::GameObject* enemy = nullptr;
    Common::Scripts::Audio::SoundCueEvent* cue = nullptr;
    QX::EnemyMove* move = nullptr;
    QX::EnemyAttack* attack = nullptr;
    QX::EnemyHealth* health = nullptr;
    Engine::Ragdoll* figure = nullptr;
};

// The enemy itself: its clock, sound, animator on root motion, navigation agent, the trigger capsule
// (a freed ragdoll never fights the capsule it starts inside), and its behaviours.
EnemyParts AddEnemyBehaviour(Engine::GameObject& enemy, EnemyContent::Kind kind, bool pooled,
                             const std::shared_ptr<const Engine::AnimatorController>& controller) {
    EnemyParts parts;
    parts.enemy = &enemy;
    AddTimeline(enemy);
    parts.cue = &AddSoundCue(enemy);
    auto& animator = enemy.AddComponent<Engine::Animator>(controller);
    animator.applyRootMotion = true;
    auto& agent = enemy.AddComponent<Engine::NavMeshAgent>();
    agent.radius = 0.4f;
    agent.updatePosition = false;
    agent.updateRotation = false;
    auto& capsule = enemy.AddComponent<Engine::CapsuleCollider>();
    capsule.SetRadius(0.4f);
    capsule.SetHeight(1.8f);
    capsule.SetCenter({0.0f, 0.9f, 0.0f});
    capsule.SetIsTrigger(true);
    parts.move = &enemy.AddComponent<QX::EnemyMove>();
    parts.attack = &enemy.AddComponent<QX::EnemyAttack>();
    parts.health = &enemy.AddComponent<QX::EnemyHealth>();
    parts.figure = &enemy.AddComponent<Engine::Ragdoll>();
    parts.figure->maxForceComponent = Prototype::EnemyInitializer::ForceClamp;
    auto& init = enemy.AddComponent<Prototype::EnemyInitializer>();
    init.ragdoll.Reset(parts.figure);
    init.EnemyHealth.Reset(parts.health);
    enemy.AddComponent<EnemyAudioControl>();
    enemy.AddComponent<SkarnidRootMotionController>();
    enemy.AddComponent<AnimatorTransitionReset>();
    QX::EnemyMove& move = *parts.move;
    move.EnemyType = kind == EnemyContent::Kind::Melee ? EnemyType::Melee : EnemyType::Shooter;
    move.EnemyInit.Reset(&init);
    move.SkarnidMat = std::make_shared<Engine::Material>("Skarnid");
    if (pooled) {
        auto& member = enemy.AddComponent<Pools::PoolMember>();
        move.PoolMember.Reset(&member);
        parts.health->PoolMember.Reset(&member);
    }
    return parts;
}

// The body mesh, which fades in at a spawn and dissolves at a death.
void AddEnemyMesh(const EnemyParts& parts) {
    Engine::GameObject& bodyMesh = Child(*parts.enemy, "Body", {0.0f, 0.0f, 0.0f});
    auto& renderer = bodyMesh.AddComponent<Engine::SkinnedMeshRenderer>();
    // Each material carries the property its effect runs, at its shader's start, as the asset does.
    auto spawnMaterial = std::make_shared<Engine::Material>("Skarnid Spawn");
    spawnMaterial->SetFloat("_DissolveColorAmount", -1.0f);
    renderer.SetSharedMaterial(spawnMaterial);
    bodyMesh.AddComponent<Common::SpawnEnemy>().rend.Reset(&renderer);
    auto& dissolve = bodyMesh.AddComponent<Common::DissolveEnemy>();
    dissolve.rend.Reset(&renderer);
    dissolve.dissolveMat = std::make_shared<Engine::Material>("Skarnid Dissolve");
    dissolve.dissolveMat->SetFloat(dissolve.matString, 0.0f);
    dissolve.PrepareCopy();
    parts.health->DeathFXScript.Reset(&dissolve);
}

// The ragdoll: pelvis, chest and head, jointed at the hip and the neck.
void AddEnemyRagdoll(const EnemyParts& parts) {
    Engine::GameObject& enemy = *parts.enemy;
    QX::EnemyMove& move = *parts.move;
    Engine::GameObject& ragdoll = Child(enemy, "Ragdoll", {0.0f, 0.0f, 0.0f});
    Engine::GameObject& pelvis = BuildLimb(ragdoll, "Pelvis", {0.0f, 0.9f, 0.0f}, {0.4f, 0.4f, 0.3f}, move);
    pelvis.AddComponent<Prototype::TrackEnemyKnockedOver>();
    Engine::GameObject& chest = BuildLimb(ragdoll, "Chest", {0.0f, 1.35f, 0.0f}, {0.5f, 0.5f, 0.3f}, move);
    Engine::GameObject& head = BuildLimb(ragdoll, "Head", {0.0f, 1.8f, 0.05f}, {0.3f, 0.3f, 0.3f}, move);
    // Hip and neck: the chest turns on the pelvis's top, the head on the chest's.
    Joint(chest, pelvis, {0.0f, -0.25f, 0.0f});
    Joint(head, chest, {0.0f, -0.2f, -0.05f});
    move.RootBone.Reset(&pelvis);
    parts.figure->rootBone.Reset(&pelvis);
    parts.health->RootBone.Reset(&pelvis);
    parts.health->HitFxPos.Reset(&Child(enemy, "Hit FX", {0.0f, 1.3f, 0.3f}));
}

// Where the spawn and death effects play, and the health text.
void AddEnemyEffects(const EnemyParts& parts) {
    Engine::GameObject& enemy = *parts.enemy;
    Engine::GameObject& spawnFx = Child(enemy, "Spawn FX", {0.0f, 0.0f, 0.0f});
    parts.move->SpawnFX.Reset(&spawnFx);
    Engine::GameObject& deathMesh = Child(enemy, "Death FX Mesh", {0.0f, 0.0f, 0.0f});
    Engine::GameObject& deathParticles = Child(enemy, "Death FX Particles", {0.0f, 0.0f, 0.0f});
    parts.health->DeathFXMesh.Reset(&deathMesh);
    parts.health->DeathFXParticles.Reset(&deathParticles);
    Child(enemy, "Health Text", {0.0f, 2.2f, 0.0f}).AddComponent<Engine::TextMesh>();
}

// A melee enemy's attack: the volume it attacks from, and the striking limb reaching 2.8 m ahead.
void AddClaw(const EnemyParts& parts) {
    Engine::GameObject& enemy = *parts.enemy;
    auto& reach = enemy.AddComponent<Engine::SphereCollider>();
    reach.SetRadius(0.5f);
    reach.SetCenter({0.0f, 0.9f, 0.3f});
    reach.SetIsTrigger(true);
    Engine::GameObject& claw = Child(enemy, ClawPath, {0.0f, 1.2f, 1.6f});
    claw.SetActive(false);
    auto& box = claw.AddComponent<Engine::BoxCollider>();
    box.SetSize({0.4f, 0.4f, 2.4f});
    box.SetIsTrigger(true);
    auto& weapon = claw.AddComponent<QX::EnemyWeapon>();
    weapon.EnemyMove.Reset(parts.move);
    weapon.EnemyAttack.Reset(parts.attack);
    weapon.SoundCueEvent.Reset(parts.cue);
}

// A shooter's aim and muzzle, both clear of its own colliders so it neither sees nor shoots itself,
// and its shots, which wait as its own children.
void AddGun(const EnemyParts& parts) {
    Engine::GameObject& enemy = *parts.enemy;
    parts.move->ShootCastPoint.Reset(&Child(enemy, "Shoot Cast Point", {0.0f, 1.4f, 0.7f}));
    parts.move->ShootProjectilePoint.Reset(&Child(enemy, "Shoot Projectile Point", {0.0f, 1.4f, 0.9f}));
    Pools::Pool& shots = AddPool(enemy, EnemyContent::ProjectilesPerShooter);
    parts.attack->ProjectilePool.Reset(&shots);
    for (int i = 0; i < EnemyContent::ProjectilesPerShooter; ++i) BuildProjectile(enemy, i);
}

// The managers of the match's enemies and waves, on the arena's manager object.
struct EnemyManagers {
    QX::QXEnemyManager* enemies = nullptr;
    QX::SpawnManager* spawns = nullptr;
};
EnemyManagers AddEnemyManagers(Engine::GameObject& managers) {
    auto* game = managers.GetComponent<OrthelleManager>();
    EnemyManagers made;
    made.enemies = &managers.AddComponent<QX::QXEnemyManager>();
    made.spawns = &managers.AddComponent<QX::SpawnManager>();
    made.enemies->OrthelleManagerRef.Reset(game);
    made.enemies->baseProjectileSpeed = EnemyContent::ProjectileSpeed;
    if (game) game->spawnManagerRef.Reset(made.spawns);
    return made;
}

// The sound bank of the enemies: the loop on its group, so it can be stopped by it; the one-shots
// with their length, so their voices end by themselves.
void DefineEnemySounds(Engine::World& world) {
    auto& audio = world.GetSubsystem<Engine::AudioMiddleware>();
    audio.DefineEvent("QX_Skarnid_Hover_Loop", EnemyAudioControl::HoverLoopGroup, 0.0);
    for (const char* oneShot : {"QX_Skarnid_Spawn", "Skarnid_Take_Flight", "Skarnid_Knocked_Down", "Skarnid_Take_Damage",
                                "QX_Skarnid_Death", "QX_Skarnid_Derez", "Skarnid_Punch", "QX_SkarnidShoot"})
        audio.DefineEvent(oneShot, "", EnemyContent::OneShotSoundLength);
}

// Navigation over the floor, around the tower and inside the walls.
void AddNavigation(const OrthelleScene::Arena& arena) {
    if (arena.floor) {
        arena.floor->AddComponent<Engine::NavMeshSource>(Engine::NavMeshSourceKind::Walkable);
        arena.floor->AddComponent<Engine::NavMeshSurface>();
    }
    for (const auto& wall : arena.walls)
        if (wall) wall->AddComponent<Engine::NavMeshSource>(Engine::NavMeshSourceKind::Obstacle);
    if (arena.tower)
        if (Engine::Transform* body = arena.tower->GetTransform().Find("TowerBody"))
            body->GetGameObject().AddComponent<Engine::NavMeshSource>(Engine::NavMeshSourceKind::Obstacle);
}

// The player's body as the enemies meet it: the volume melee enemies attack, the body their blows
// and shots strike, and the crowding sphere.
void AddPlayerBody(Engine::GameObject& rig) {
    rig.AddComponent<QX::PlayerEnemyColliderControl>();
    auto& crowdSphere = rig.AddComponent<Engine::SphereCollider>();
    crowdSphere.SetIsTrigger(true);
    crowdSphere.SetCenter({0.0f, 1.0f, 0.0f});
    Engine::GameObject& attackVolume = Child(rig, "Enemy Attack Volume", {0.0f, 1.0f, 0.0f});
    attackVolume.SetTag("PlayerEnemyAttackCollider");
    auto& attackSphere = attackVolume.AddComponent<Engine::SphereCollider>();
    attackSphere.SetRadius(1.5f);
    attackSphere.SetIsTrigger(true);
    Engine::GameObject& body = Child(rig, "Player Body", {0.0f, 0.0f, 0.0f});
    body.SetTag("PlayerShooterBody");
    auto& capsule = body.AddComponent<Engine::CapsuleCollider>();
    capsule.SetRadius(0.3f);
    capsule.SetHeight(1.7f);
    capsule.SetCenter({0.0f, 0.85f, 0.0f});
    capsule.SetIsTrigger(true);
}

// Spawn points: two melee, one mixed from the start, one for shooters from the second wave.
void AddSpawners(const OrthelleScene::Arena& arena) {
    constexpr QX::Spawner::SpawnType Types[] = {QX::Spawner::SpawnType::Melee, QX::Spawner::SpawnType::Mixed,
                                                QX::Spawner::SpawnType::Shooter, QX::Spawner::SpawnType::Melee};
    constexpr int ActiveWaves[] = {1, 1, 2, 1};
    for (std::size_t i = 0; i < arena.spawnPoints.size(); ++i) {
        Engine::GameObject* point = arena.spawnPoints[i].Get();
        if (!point) continue;
        AddTimeline(*point);
        auto& spawner = point->AddComponent<QX::Spawner>();
        spawner.spawnerType = Types[i % 4];
        spawner.ActiveWave = ActiveWaves[i % 4];
    }
}

// The pooled enemies of each kind and the hit-effect pools; every collider of the pooled enemies and
// their shots comes and goes with them in play, so the physics world makes room for them up front.
void BuildEnemyPools(Engine::Scene& scene, const EnemyManagers& managers,
                     const std::shared_ptr<const Engine::AnimatorController>& controller) {
    using Kind = EnemyContent::Kind;
    Engine::GameObject& pools = scene.CreateGameObject("Enemy Pools");
    Engine::GameObject& meleePool = pools.CreateChild("Melee Enemy Pool");
    managers.spawns->MeleeEnemyPool.Reset(&AddPool(meleePool, EnemyContent::MeleePoolSize));
    for (int i = 0; i < EnemyContent::MeleePoolSize; ++i) EnemyContent::BuildEnemy(meleePool, Kind::Melee, true, controller);
    Engine::GameObject& shooterPool = pools.CreateChild("Shooter Enemy Pool");
    managers.spawns->ShooterEnemyPool.Reset(&AddPool(shooterPool, EnemyContent::ShooterPoolSize));
    for (int i = 0; i < EnemyContent::ShooterPoolSize; ++i) EnemyContent::BuildEnemy(shooterPool, Kind::Shooter, true, controller);
    managers.spawns->orthellePunchFXPool.Reset(&BuildEffectPool(pools, "Punch FX"));
    managers.enemies->DeflectSparkFXPool.Reset(&BuildEffectPool(pools, "Deflect Spark FX"));
    managers.enemies->ProjectileTowerFXPool.Reset(&BuildEffectPool(pools, "Projectile Tower FX"));
    std::vector<Engine::Collider*> pooledColliders;
    pools.GetComponentsInChildren<Engine::Collider>(pooledColliders, true);
    scene.GetWorld().GetSubsystem<Engine::PhysicsWorld>().ReserveColliders(pooledColliders.size());
}

// The intro enemies wait in the arena as scene objects and are destroyed when they die.
void BuildIntroEnemies(Engine::Scene& scene, const OrthelleScene::Arena& arena,
                       const std::shared_ptr<const Engine::AnimatorController>& controller) {
    auto* state = arena.managers->GetComponent<QX::QXManager>();
    if (!state) return;
    Engine::GameObject& intro = scene.CreateGameObject("Intro Enemies");
    constexpr std::size_t IntroCount = EnemyContent::IntroMelee + EnemyContent::IntroShooters;
    for (std::size_t i = 0; i < arena.introPositions.size() && i < IntroCount; ++i) {
        const auto kind = i < static_cast<std::size_t>(EnemyContent::IntroMelee) ? EnemyContent::Kind::Melee : EnemyContent::Kind::Shooter;
        Engine::GameObject& enemy = EnemyContent::BuildEnemy(intro, kind, false, controller);
        enemy.GetTransform().SetPosition(arena.introPositions[i]);
        state->IntroEnemies.emplace_back(&enemy);
    }
}

}  // namespace

std::shared_ptr<const Engine::AnimatorController> EnemyContent::BuildController() {
    auto controller = std::make_shared<Engine::AnimatorController>("Skarnid");
    controller->AddFloat("velocityX");
    controller->AddFloat("velocityZ");
    controller->AddInt("attackState");
    controller->AddInt("tauntState");
    controller->AddState("Idle", Clip("Idle", 1.0f, true));
    controller->AddState("IdleShooter", Clip("IdleShooter", 1.0f, true));
    controller->AddState("JumpHover", Clip("JumpHover", 1.0f, true));
    controller->AddState("Landing", Clip("Landing", 0.5f, false));
    controller->AddState("LandingIntoTaunt", Clip("LandingIntoTaunt", 0.8f, false));
    auto taunt = Clip("Taunt", 2.0f, true);
    taunt->AddEvent(2.0f, "ResetTauntState");
    controller->AddState("Taunt", taunt);
    controller->AddState("Standup", Clip("Standup", 1.5f, false));
    controller->AddState("StandupNoHover", Clip("StandupNoHover", 1.4f, false));
    controller->AddState("HitReactionLeft", Clip("HitReactionLeft", 1.0f, false));
    controller->AddState("HitReactionRight", Clip("HitReactionRight", 1.333f, false));
    controller->AddState("HitReactionCenter", Clip("HitReactionCenter", 1.0f, false));
    // Each blow swings the claw out from where it is held, so it meets its target afresh.
    constexpr const char* Blows[] = {"MeleeA", "MeleeB", "MeleeC", "MeleeD"};
    constexpr float BlowLengths[] = {2.0f, 2.8f, 1.9f, 2.1f};
    for (int i = 0; i < 4; ++i) {
        auto blow = std::make_shared<Engine::AnimationClip>(Blows[i], BlowLengths[i], false);
        blow->AddTrack(ClawPath, "GameObject", "active", {{0.0f, 0.0f}, {0.3f, 1.0f}});
        blow->AddEvent(BlowLengths[i], "ResetAttackState");
        controller->AddState(Blows[i], blow);
    }
    controller->AddState("ShootA", Clip("ShootA", 0.5f, false));
    controller->AddTransition("Landing", "Idle").ExitTime(1.0f);
    controller->AddTransition("LandingIntoTaunt", "Taunt").ExitTime(1.0f);
    controller->AddTransition("Standup", "JumpHover").ExitTime(1.0f);
    controller->AddTransition("StandupNoHover", "Idle").ExitTime(1.0f);
    for (const char* reaction : {"HitReactionLeft", "HitReactionRight", "HitReactionCenter"})
        controller->AddTransition(reaction, "Idle").ExitTime(1.0f);
    for (const char* blow : Blows) controller->AddTransition(blow, "Idle").ExitTime(1.0f);
    controller->AddTransition("ShootA", "IdleShooter").ExitTime(1.0f);
    return controller;
}

Engine::GameObject& EnemyContent::BuildEnemy(Engine::GameObject& parent, Kind kind, bool pooled,
                                             const std::shared_ptr<const Engine::AnimatorController>& controller) {
    const bool melee = kind == Kind::Melee;
    Engine::GameObject& enemy = parent.CreateChild(melee ? "Skarnid Melee" : "Skarnid Shooter");
    enemy.SetActive(false);
    enemy.SetTag("Enemy");
    const EnemyParts parts = AddEnemyBehaviour(enemy, kind, pooled, controller);
    AddEnemyMesh(parts);
    AddEnemyRagdoll(parts);
    AddEnemyEffects(parts);
    if (melee) AddClaw(parts);
    else AddGun(parts);
    return enemy;
}

void EnemyContent::Build(Engine::Scene& scene, const OrthelleScene::Arena& arena) {
    const EnemyManagers managers = AddEnemyManagers(*arena.managers);
    DefineEnemySounds(scene.GetWorld());
    AddNavigation(arena);
    if (arena.player) AddPlayerBody(*arena.player);
    AddSpawners(arena);
    const auto controller = BuildController();
    BuildEnemyPools(scene, managers, controller);
    BuildIntroEnemies(scene, arena, controller);
}

}  // namespace Orthelle::Content
