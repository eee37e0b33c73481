/*
 * Assembles the level in code by creating objects, adding components and pointing them at each
 * other. Register and Build both end in BuildTuned, which fixes the order: the rig and the boss
 * object come first because the managers, the controller and the track refer to them, then the
 * track, and then the boss's parts, which need a waypoint of the finished track. The handles
 * collected in Level are both the result for the caller and the input of the last step, the intro.
 */
#include "episodes/thalvor/content/ThalvorScene.h"

#include <memory>

#include "common/content/SceneLayers.h"
#include "common/content/MenuParts.h"
#include "common/scripts/audio/SoundCueEvent.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMiddleware.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneRegistry.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/timecontrol/Timeline.h"
#include "engine/ui/Image.h"
#include "engine/ui/PhysicsRaycaster.h"
#include "episodes/thalvor/CausticBlend_TimeController_Intro.h"
#include "episodes/thalvor/HeadLight_FadePulse.h"
#include "episodes/thalvor/TKPauseHandler.h"
#include "episodes/thalvor/ThalvorGameManager.h"
#include "episodes/thalvor/audio/VOController.h"
#include "episodes/thalvor/boss/BossAI.h"
#include "episodes/thalvor/boss/BossDamage.h"
#include "episodes/thalvor/boss/BossMovement.h"
#include "episodes/thalvor/boss/InkSplashScript.h"
#include "episodes/thalvor/content/BossAttackContent.h"
#include "episodes/thalvor/content/BossContent.h"
#include "episodes/thalvor/content/ContentParts.h"
#include "episodes/thalvor/content/PlayerContent.h"
#include "episodes/thalvor/environment/EnvFXFishswarm.h"
#include "episodes/thalvor/environment/LevelBuilder.h"
#include "episodes/thalvor/environment/LevelController.h"
#include "episodes/thalvor/environment/LevelModule.h"
#include "episodes/thalvor/environment/Waypoint.h"
#include "episodes/thalvor/fx/FogFarPlaneClip.h"
#include "episodes/thalvor/fx/ParticleSystemTimeScale.h"
#include "episodes/thalvor/fx/PooledParticleFX.h"
#include "episodes/thalvor/player/PlayerControl.h"
#include "episodes/thalvor/prototype/DeviceController.h"
#include "framework/blocks/Pool.h"
#include "framework/blocks/PoolMember.h"

namespace Thalvor::Content {

namespace {

namespace Pools = QuorvexVR::Application::Pools;
using Engine::GameObject;
using Engine::Vector3;

// The episode's layers.
void NameLayers(Engine::World& world) {
    // Runs before anything is built: the track looks its layers up by name and puts a block on
    // layer 0 when the name is unknown, so names added later would come too late.
    Common::Content::SceneLayers::Ensure(
        world, {ThalvorGameManager::TargetLayerName, ThalvorGameManager::ObstacleLayerName, ThalvorGameManager::WallLayerName,
                ThalvorGameManager::PlayerLayerName, ThalvorGameManager::BossLayerName, ThalvorGameManager::DamageLayerName,
                ThalvorGameManager::HandTriggerName});
}

// Deep water: the fog thins as the chase goes on, from a murky green to the blue of the open caves.
void BuildWater(Engine::Scene& scene, Environment::LevelController& controller) {
    controller.phaseZeroFogColor = {0.05f, 0.18f, 0.20f, 1.0f};
    controller.phaseOneFogColor = {0.04f, 0.16f, 0.24f, 1.0f};
    controller.phaseTwoFogColor = {0.03f, 0.12f, 0.28f, 1.0f};
    controller.phaseThreeFogColor = {0.02f, 0.08f, 0.22f, 1.0f};
    controller.phaseFourFogColor = {0.01f, 0.04f, 0.12f, 1.0f};
    // Density falls from 0.004 in phase zero to 0.002 in phase three and rises again to 0.003 in
    // phase four. The colours lose green at each step, while blue climbs to 0.28 in phase two and
    // then drops.
    controller.phaseZeroFogDensity = 0.004f;
    controller.phaseOneFogDensity = 0.0035f;
    controller.phaseTwoFogDensity = 0.0025f;
    controller.phaseThreeFogDensity = 0.002f;
    controller.phaseFourFogDensity = 0.003f;
    Engine::SceneRenderSettings& fog = scene.GetWorld().GetSubsystem<Engine::RenderSettings>().For(scene);
    fog.fog = true;
    // In this mode visibility falls as exp(-(density * distance)^2). At phase zero's 0.004 about
    // 37 percent is left at 250 units; at phase three's 0.002 the same is left at 500.
    fog.fogMode = Engine::FogMode::ExponentialSquared;
    // The scene starts on phase zero's values, so its settings and the controller's agree from the
    // start.
    fog.fogColor = controller.phaseZeroFogColor;
    fog.fogDensity = controller.phaseZeroFogDensity;
}

ThalvorGameManager& BuildManagers(Engine::Scene& scene, const PlayerContent::Rig& rig, GameObject& boss,
                                  Engine::Handle<GameObject>& managersOut) {
    GameObject& managers = scene.CreateGameObject("Thalvor Manager");
    AddTimeline(managers, ThalvorScene::LevelClock);
    auto& manager = managers.AddComponent<ThalvorGameManager>();
    manager.audioListener.Reset(rig.listener);
    manager.bossMovement.Reset(boss.GetComponent<Boss::BossMovement>());
    // The level's own reticles, which point at the pause button among other things.
    Common::Content::ReticleTemplates::Build(managers).HandTo(manager);
    // The handler sits on a child of its own because it runs on a different clock from the manager
    // above it.
    GameObject& pause = managers.CreateChild("Pause Handler");
    AddTimeline(pause, ThalvorScene::PauseClock);
    auto& handler = pause.AddComponent<TKPauseHandler>();
    handler.thManagerRef.Reset(&manager);
    handler.thMovement.Reset(rig.rig->GetComponent<Player::PlayerControl>());
    // Movement and AI are looked up once, here, so the boss needs to have them before the managers
    // are built.
    handler.bossMovement.Reset(boss.GetComponent<Boss::BossMovement>());
    handler.bossAI.Reset(boss.GetComponent<Boss::BossAI>());
    handler.playerCaster.Reset(rig.caster);
    managersOut = &managers;
    return manager;
}

Environment::LevelController& BuildController(Engine::Scene& scene, const PlayerContent::Rig& rig, GameObject& boss) {
    GameObject& object = scene.CreateGameObject("TK_LevelController");
    auto& controller = object.AddComponent<Environment::LevelController>();
    controller.timeline.Reset(&AddTimeline(object, ThalvorScene::LevelClock));
    controller.PlayerControl_Ref.Reset(rig.rig->GetComponent<Player::PlayerControl>());
    controller.bossAI.Reset(boss.GetComponent<Boss::BossAI>());
    controller.boss.Reset(&boss);
    BuildWater(scene, controller);
    return controller;
}

// The two voice lines, spoken from the player's head.
void BuildVoice(Engine::Scene& scene, Environment::LevelController& controller, const PlayerContent::Rig& rig) {
    auto& audio = scene.GetWorld().GetSubsystem<Engine::AudioMiddleware>();
    audio.DefineEvent(Audio::VOController::DistanceWarning, "TH_VO", 2.0);
    audio.DefineEvent(Audio::VOController::HitConfirmation, "TH_VO", 1.5);
    GameObject& voice = scene.CreateGameObject("Voice Over");
    auto& timeline = AddTimeline(voice, ThalvorScene::LevelClock);
    auto& cue = voice.AddComponent<Common::Scripts::Audio::SoundCueEvent>();
    cue.position.Reset(rig.head);
    auto& vo = voice.AddComponent<Audio::VOController>();
    vo.levelController.Reset(&controller);
    vo.timeline.Reset(&timeline);
    vo.audioEvent.Reset(&cue);
}

// A school of fish in the starting cave, the cave's caustics, and the pool of hit sparks.
QuorvexVR::Application::Pools::Pool& BuildLife(Engine::Scene& scene, Environment::LevelModule& start, GameObject& boss) {
    // The start cave is 600 long and centred on its origin, so z = 120 is 410 units ahead of the
    // rig's start at -290 and 180 short of the exit.
    GameObject& swarm = Child(start.GetGameObject(), "Fish Swarm", {0.0f, 10.0f, 120.0f});
    auto& school = swarm.AddComponent<Environment::EnvFXFishswarm>();
    auto& fish = Child(swarm, "Fish", Vector3(0.0f)).AddComponent<Engine::ParticleSystem>();
    fish.playOnAwake = true;
    school.container.Reset(&fish);
    school.targetBoundaries = {30.0f, 20.0f, 60.0f};
    school.boss.Reset(&boss);
    GameObject& light = Child(start.GetGameObject(), "Intro Caustics", Vector3(0.0f));
    light.AddComponent<Engine::MeshRenderer>().SetSharedMaterial(std::make_shared<Engine::Material>("Caustic Intro"));
    light.AddComponent<CausticBlend_TimeController_Intro>();

    GameObject& sparks = scene.CreateGameObject("Hit Spark Pool");
    return EffectPool(sparks, "Hit Spark", 4, 0.5f, true);
}

// The boss waits on the first waypoint at least BossLead ahead of the player's start.
Environment::Waypoint* BossStart(const TrackContent::Track& track) {
    // The line to reach is -290 + 150 = -140. In the 600-long start cave the second of the four
    // waypoints lies at a third of the path, no further back than -100, so the walk ends there as
    // long as the first one, near the entry, falls short of the line. Without a first waypoint the
    // result is null.
    Environment::Waypoint* at = track.firstWaypoint.Get();
    // The limit of 16 steps ends the walk even if the waypoints form a loop.
    for (int i = 0; at && i < 16; ++i) {
        if (at->GetTransform().Position().z >= ThalvorScene::StartDepth + ThalvorScene::BossLead) break;
        Environment::Waypoint* next = at->nextWaypointObjects.empty() ? nullptr : at->nextWaypointObjects.front().Get();
        // Stops before a waypoint that has no successor, so the walk does not move the boss onto
        // the end of the laid path. At a fork it follows the first branch.
        if (!next || !next->nextWaypointObjects.size()) break;
        at = next;
    }
    return at;
}

// Every hit on the boss splashes ink over the player's view.
void BindInk(GameObject& boss, Boss::InkSplashScript& ink) {
    // BossDamage has to be on the boss by now. The listener holds a handle instead of a reference,
    // so a hit after the ink object is gone finds null and does nothing.
    boss.GetComponent<Boss::BossDamage>()->hitEvent.AddListener([splash = Engine::Handle<Boss::InkSplashScript>(&ink)] {
        if (Boss::InkSplashScript* shown = splash.Get()) shown->runInk();
    });
}

// The boss bursts through the starting cave's seal as the chase begins, shaking both hands.
void BuildIntro(const ThalvorScene::Level& level) {
    // Reads the player, the manager and the start module out of `level`, so those must be filled
    // in first. Both haptics share the rig's own timeline, which is null here if the rig has none.
    Engine::Timeline* clock = level.player->GetComponent<Engine::Timeline>();
    auto& right = PlayerContent::AddHaptic(*level.player, *level.manager, clock, 0.4f);
    auto& left = PlayerContent::AddHaptic(*level.player, *level.manager, clock, 0.4f, true);
    BossContent::BuildIntroVolume(level.track.start->GetGameObject(), TrackContent::StartCave(), &left, &right);
}

}  // namespace

void ThalvorScene::Register(Engine::SceneRegistry& registry, Tuning tuning) {
    // The tuning is captured by value because the scene is built later, when Register's parameter
    // no longer exists.
    registry.Register(SceneName, [tuning](Engine::Scene& scene) { BuildTuned(scene, tuning); });
}

void ThalvorScene::Build(Engine::Scene& scene) { BuildTuned(scene, Tuning{}); }

ThalvorScene::Level ThalvorScene::BuildTuned(Engine::Scene& scene, const Tuning& tuning) {
    NameLayers(scene.GetWorld());
    Level level;
    PlayerContent::Rig rig = PlayerContent::Build(scene, StartDepth);
    // The boss is made in two steps: the object now, for the managers, the controller and the
    // track to point at, and its parts further down, once there is a track for them to start on.
    GameObject& boss = BossContent::Create(scene);
    level.manager = &BuildManagers(scene, rig, boss, level.managers);
    level.controller = &BuildController(scene, rig, boss);
    BuildVoice(scene, *level.controller, rig);
    TrackContent::Links links{rig.rig, rig.leftHand, rig.blackScreen, &boss, rig.gameplayHand, rig.outroHand, rig.shockwavePrompt};
    // Both shot pools must be in the links before the track is built, because the end cave gets
    // its lair traps only when trapShots is set.
    links.trapShots = &BossAttackContent::BuildDriftPool(scene, BossAttackContent::TrapShotPoolSize);
    links.trapShots->GetGameObject().SetName("Trap Projectile Pool");
    links.homingShots = &BossAttackContent::BuildHomingPool(scene, BossAttackContent::HomingPoolSize);
    level.track = TrackContent::Build(scene, links);
    // The controller is older than the track, so it can get its builder only now.
    level.controller->levelBuilder.Reset(level.track.builder.Get());
    auto& sparks = BuildLife(scene, *level.track.start, boss);
    PlayerContent::Wire(rig, *level.manager, *level.controller, boss, &sparks);

    // BossStart walks the finished track here, which is why these links cannot be filled in
    // earlier.
    BossContent::Links bossLinks{rig.rig->GetComponent<Player::PlayerControl>(), level.manager.Get(), level.controller.Get(),
                                 rig.gameplayHand->GetComponent<Prototype::DeviceController>(), BossStart(level.track)};
    level.bossParts = BossContent::Build(scene, boss, bossLinks);
    // Set after the parts are built, so that the tuning has the last word over the value they come
    // with.
    level.bossParts.ai->escapeDistance = tuning.escapeDistance;
    BossAttackContent::Links attackLinks;
    attackLinks.movement = level.bossParts.movement.Get();
    attackLinks.player = bossLinks.player;
    attackLinks.controller = level.controller.Get();
    BossAttackContent::Build(scene, boss, attackLinks);
    BindInk(boss, BossAttackContent::BuildInk(*rig.head));
    level.player = rig.rig;
    level.head = rig.head;
    level.boss = &boss;
    BuildIntro(level);
    return level;
}

}  // namespace Thalvor::Content
