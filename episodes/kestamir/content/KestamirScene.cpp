/*
 * Puts the level together in a fixed order and returns a Level of handles to what was built.
 * BuildTuned prepares layers and sounds, makes the game manager, then passes the same Level
 * through the player, enemy, course and strike builders, so that later ones can read what earlier
 * ones filled in. Register and Build are two ways into it, one with a chosen tuning and one with
 * the defaults, and both drop the returned Level.
 */
#include "episodes/kestamir/content/KestamirScene.h"

#include "common/content/SceneLayers.h"
#include "engine/audio/AudioMiddleware.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneRegistry.h"
#include "engine/core/World.h"
#include "engine/timecontrol/Timeline.h"
#include "episodes/kestamir/KT_SpawnManager.h"
#include "episodes/kestamir/KestamirAudioController.h"
#include "episodes/kestamir/KestamirGameManager.h"
#include "episodes/kestamir/SkarnidAudioController.h"
#include "episodes/kestamir/SoundPauseController.h"
#include "episodes/kestamir/content/ContentParts.h"
#include "framework/ui/content/ReticleTemplates.h"

namespace Kestamir::Content {

using Engine::GameObject;

// Stands outside the unnamed namespace because the player and enemy builders call it too; moved
// inside, they would no longer link.
void AddTimeline(GameObject& object) { object.AddComponent<Engine::Timeline>().SetGlobalClockKey(KestamirScene::LevelClock); }

namespace {

// Hands first: it takes layer 8 when that is free, the layer whose collisions with the course's
// volumes the player's tracker switches off, so the player's own layer keeps meeting them.
void NameLayers(Engine::World& world) {
    Common::Content::SceneLayers::Ensure(world, {KestamirGameManager::HandsLayerName, KestamirGameManager::PlayerLayerName,
                                                   KestamirScene::SkarnidLayer, KestamirScene::ReachLayer});
}

// One-shots on the effects bus with a length, so their voices end; the loops on their own groups.
void DefineSounds(Engine::World& world) {
    auto& audio = world.GetSubsystem<Engine::AudioMiddleware>();
    for (const char* sound : {KestamirAudioController::BoostEvent, KestamirAudioController::EscapingEvent,
                              KestamirAudioController::TakeDamageEvent, KestamirAudioController::RockCollisionEvent,
                              KestamirAudioController::LevelTransitionEvent, SkarnidAudioController::GunFireEvent,
                              SkarnidAudioController::TakeDamageEvent, SkarnidAudioController::DeathEvent})
        audio.DefineEvent(sound, KestamirGameManager::SfxBus, 1.0);
    // The three loops get length 0.0 where the one-shots get 1.0. This one shares the effects bus
    // with them; the next two have groups of their own.
    audio.DefineEvent(KestamirAudioController::FlightLoopEvent, KestamirGameManager::SfxBus, 0.0);
    audio.DefineEvent(KestamirAudioController::HeatVisionEvent, KestamirAudioController::HeatVisionLoopGroup, 0.0);
    audio.DefineEvent(SkarnidAudioController::HoverLoopEvent, SkarnidAudioController::HoverLoopGroup, 0.0);
}

KestamirGameManager::ScoreSettings Scoring() {
    KestamirGameManager::ScoreSettings s;
    // How an enemy dies sets its worth: 150 for a punch, 120 for a boost, 100 for the heat vision
    // and 50 for the surroundings.
    s.HeatVisionKill = 100;
    s.PunchingKill = 150;
    s.EnvironmentalKill = 50;
    s.SpeedBoostKill = 120;
    s.Multipliers = {{3.0f, 2, 1.0f}, {3.0f, 2, 2.0f}, {3.0f, 1, 4.0f}};
    s.OptimalCompletionTime = 60.0f;
    s.AverageCompletionTime = 120;
    s.CompletionTimeBonus = 1000;
    // Losses are written as positive amounts like the gains, so the sign has to be applied where
    // they are counted.
    s.EscapingEnemiesLoss = 100;
    s.SimulationLoss = 500;
    s.EnvironmentalTrigger = 25;
    s.MonumentValley = 250;
    s.Antarctic = 250;
    s.MaximumEscapes = 3;
    return s;
}

void BuildGameManager(Engine::Scene& scene, KestamirScene::Level& level) {
    GameObject& managers = scene.CreateGameObject("Kestamir Game Manager");
    AddTimeline(managers);
    auto& game = managers.AddComponent<KestamirGameManager>();
    game.scoreSettings = Scoring();
    game.timelineComponent.Reset(managers.GetComponent<Engine::Timeline>());
    GameObject& start = managers.CreateChild("Starting Forward Direction");
    game.startingForwardDirection.Reset(&start);
    managers.AddComponent<SoundPauseController>().kestamirGameManager.Reset(&game);
    QuorvexVR::Application::UI::Content::ReticleTemplates::Build(managers).HandTo(game);
    level.managers = &managers;
    level.manager = &game;
}

// Spawning starts with play.
void BindBeginGame(KestamirScene::Level& level) {
    // The listener keeps a handle, so if the spawner is gone when the event fires it does nothing.
    // It cannot refer to level itself, which may not outlive the build.
    const Engine::Handle<KT_SpawnManager> spawns(level.spawnManager);
    level.manager->beginGameEvent.AddListener([spawns] {
        if (KT_SpawnManager* live = spawns.Get()) live->BeginSpawns();
    });
}

}  // namespace

void KestamirScene::Register(Engine::SceneRegistry& registry, KestamirTuning tuning) {
    // Tuning is captured by value, since the registered builder can run after this parameter is
    // gone.
    registry.Register(SceneName, [tuning](Engine::Scene& scene) { BuildTuned(scene, tuning); });
}

void KestamirScene::Build(Engine::Scene& scene) { BuildTuned(scene, KestamirTuning{}); }

KestamirScene::Level KestamirScene::BuildTuned(Engine::Scene& scene, const KestamirTuning& tuning) {
    // Layer names come before the builders, which look their layers up by name.
    NameLayers(scene.GetWorld());
    DefineSounds(scene.GetWorld());
    Level level;
    BuildGameManager(scene, level);
    PlayerContent::Build(scene, level);
    EnemyContent::Build(scene, level, tuning);
    CourseContent::Build(scene, level, tuning);
    // Needs the rig and hands from the player's builder and the loops from the course's; run
    // before the course, it would find no loops and quietly build no rocks.
    StrikeContent::Build(level, tuning);
    BindBeginGame(level);
    return level;
}

}  // namespace Kestamir::Content
