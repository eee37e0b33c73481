/*
 * Builds the whole level in code and hands back handles to its main objects. Both the registered
 * and the direct build go through BuildTuned, which names the projectile layer, defines the sounds
 * and then runs the part builders, each reading what earlier ones stored in the shared Level. The
 * two managers come first, since the player, the pools and the script dereference their handles
 * without a check. At the end Validate walks the finished level and its findings are logged, so a
 * level with faults is still returned rather than refused.
 */
#include "episodes/halvek/content/HalvekScene.h"

#include <memory>

#include <fmt/format.h>

#include "common/content/SceneLayers.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioMiddleware.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneRegistry.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/timecontrol/Timeline.h"
#include "episodes/halvek/HalvekEnemyProjectile.h"
#include "episodes/halvek/HalvekGameManager.h"
#include "episodes/halvek/HalvekGameplayManager.h"
#include "episodes/halvek/HalvekPlayer.h"
#include "episodes/halvek/HalvekScoreManager.h"
#include "episodes/halvek/HalvekWeapon.h"
#include "episodes/halvek/ReturnToHub.h"
#include "episodes/halvek/ShieldHaptic.h"
#include "episodes/halvek/content/DroneContent.h"
#include "episodes/halvek/content/FormationContent.h"
#include "episodes/halvek/content/GazeContent.h"
#include "episodes/halvek/content/PlayerContent.h"
#include "episodes/halvek/content/PoolContent.h"
#include "episodes/halvek/content/ScriptContent.h"
#include "framework/blocks/InteractionEvents.h"
#include "framework/ui/content/ReticleTemplates.h"

namespace Halvek::Content {

namespace {

using Engine::GameObject;

void AddTimeline(GameObject& object) {
    object.AddComponent<Engine::Timeline>().SetGlobalClockKey(HalvekScene::LevelClock);
}

// Needs nothing from the level and fills managers and gameManager, so it has to run before every
// other builder.
void BuildGameManager(Engine::Scene& scene, HalvekScene::Level& level) {
    GameObject& managers = scene.CreateGameObject("Halvek Game Manager");
    AddTimeline(managers);
    auto& game = managers.AddComponent<HalvekGameManager>();
    // The level's own reticles: the pause menu's buttons among other things.
    QuorvexVR::Application::UI::Content::ReticleTemplates::Build(managers).HandTo(game);
    level.managers = &managers;
    level.gameManager = &game;
}

// The hub every part of the episode reaches, on the object whose timeline the episode waits on.
void BuildGameplay(Engine::Scene& scene, HalvekScene::Level& level) {
    GameObject& gameplay = scene.CreateGameObject("Halvek Gameplay");
    AddTimeline(gameplay);
    auto& hub = gameplay.AddComponent<HalvekGameplayManager>();
    auto& score = gameplay.AddComponent<HalvekScoreManager>();
    // The references run both ways: the score keeper and the hub point at the game manager here,
    // and the game manager is given the hub further down. That closes the ring only because the
    // game manager already exists.
    score.gameManager.Reset(level.gameManager.Get());
    hub.ScoreManager.Reset(&score);
    hub.HalvekGameManagerRef.Reset(level.gameManager.Get());
    hub.TimeManager.Reset(level.gameManager.Get());
    // The hub watches its own object, the one that was given the level clock's timeline above.
    hub.TimelineWatch.Reset(&gameplay);
    hub.FormationListHolder.Reset(&gameplay.CreateChild("Formation Lists"));
    level.gameManager->gameplayManager.Reset(&hub);
    level.gameplay = &gameplay;
    level.gameplayManager = &hub;
    level.scoreManager = &score;
}

// The level script under the game manager's starter, switched on when play begins: its stages, or
// with a stand-in length only a clip that switches on the win when it ends.
void BuildLevelScript(Engine::Scene& scene, HalvekScene::Level& level, const HalvekTuning& tuning) {
    GameObject& script = level.gameplay->CreateChild("Level Script");
    AddTimeline(script);
    GameObject& end = script.CreateChild("End");
    GameObject& win = end.CreateChild("Return To Hub");
    win.AddComponent<ReturnToHub>().gameManager.Reset(level.gameplay.Get());
    // End is off inside a script that is off too, so Return To Hub cannot become active until both
    // have been switched on.
    end.SetActive(false);
    script.SetActive(false);
    level.gameManager->gameStarter.Reset(&script);
    level.levelScript = &script;
    // Zero and below both mean the real stages, which are handed the end object. With 20, say, no
    // stage is built and the clip below runs for 20 seconds instead. The starter and the level's
    // handle are already set, so both paths leave them filled.
    if (tuning.scriptSeconds <= 0.0f) {
        ScriptContent::Build(scene, level, end);
        return;
    }
    const float seconds = tuning.scriptSeconds;
    auto clip = std::make_shared<Engine::AnimationClip>("Level Script", seconds, false);
    // Held off to the last moment, so the switch comes on when the clip ends and not half-way.
    clip->AddTrack("End", "GameObject", "active", {{0.0f, 0.0f}, {seconds * 0.999f, 0.0f}, {seconds, 1.0f}});
    auto controller = std::make_shared<Engine::AnimatorController>("Halvek Level Script");
    controller->AddState("Script", clip);
    // The animator sits on the script itself, because the track's path "End" names a child of this
    // object.
    script.AddComponent<Engine::Animator>(controller);
}

// The volume round the player's place: the head leaving it pauses the game clocks until it is back.
// Its layer keeps rays and shots from seeing it.
void BuildPlayArea(Engine::Scene& scene, HalvekScene::Level& level) {
    GameObject& area = scene.CreateGameObject("Play Area");
    area.SetLayer(HalvekScene::IgnoreRaycastLayer);
    // Raised by half its height so that the box stands on the floor: with a height of 3 it spans 0
    // to 3 metres upwards, and 1.5 metres to each side of the centre.
    area.GetTransform().SetPosition(Engine::Vector3(0.0f, HalvekScene::PlayAreaHeight / 2.0f, 0.0f));
    auto& box = area.AddComponent<Engine::BoxCollider>();
    box.SetSize(Engine::Vector3(2.0f * HalvekScene::PlayAreaHalfWidth, HalvekScene::PlayAreaHeight,
                                2.0f * HalvekScene::PlayAreaHalfWidth));
    box.SetIsTrigger(true);
    auto& relay = area.AddComponent<QuorvexVR::Application::Game::InteractionEvents>();
    // The listeners sit on the play area and the manager on another object, so they keep a handle
    // and do nothing once it no longer resolves.
    const Engine::Handle<HalvekGameManager> game(level.gameManager);
    // Makes a listener for one direction: out is true for leaving and false for coming back, and
    // goes straight on to OutOfAreaPause.
    auto pause = [game](bool out) {
        return [game, out](Engine::Collider& other) {
            // The name PlayerContent gives the child of the camera that carries the head's sphere.
            // Rename it there alone and the pause stops working without any error.
            if (other.GetGameObject().Name() != "HeadCollider") return;
            if (HalvekGameManager* live = game.Get()) live->OutOfAreaPause(out);
        };
    };
    relay.onVolumeExitEvent.AddListener(pause(true));
    relay.onVolumeEnterEvent.AddListener(pause(false));
    level.playArea = &area;
}

// The one-shots of the sound bank with their length, so their voices end by themselves.
void DefineSounds(Engine::World& world) {
    auto& audio = world.GetSubsystem<Engine::AudioMiddleware>();
    // These names must match, letter for letter, the ones PlayerContent and PoolContent pass to
    // Play. A sound bound there needs an entry here to get its length.
    for (const char* sound :
         {"Halvek_Player_Damage", "Halvek_Player_HeavyDamage", "Halvek_Beam_Loop", "Halvek_Beam_End", "Halvek_Shield_Deploy",
          "Halvek_Shield_Away", "Halvek_Health_Critical", "Halvek_Weapon_Switch", "Halvek_Sonic_Equip", "Halvek_Sonic_Unequip",
          "Halvek_Sonic_Shot", "Halvek_Sonic_Charge", "Halvek_Shield_Block", "Halvek_Shot_Down"})
        audio.DefineEvent(sound, "", 1.0);
}

}  // namespace

void HalvekScene::Register(Engine::SceneRegistry& registry, HalvekTuning tuning) {
    // The tuning is captured by value, as the scene may be built long after Register has returned.
    // The returned Level is dropped here, so a caller who wants the handles has to use BuildTuned.
    registry.Register(SceneName, [tuning](Engine::Scene& scene) { BuildTuned(scene, tuning); });
}

void HalvekScene::Build(Engine::Scene& scene) { BuildTuned(scene, HalvekTuning{}); }

HalvekScene::Level HalvekScene::BuildTuned(Engine::Scene& scene, const HalvekTuning& tuning) {
    Engine::World& world = scene.GetWorld();
    // Fetched before the pools are built, since each shot and its hit volume are stamped with this
    // number.
    const int projectiles = Common::Content::SceneLayers::Ensure(world, ProjectileLayer);
    // Shots fly through the volumes that only the head and the enemies' reach care about.
    Engine::Physics::IgnoreLayerCollision(projectiles, IgnoreRaycastLayer, true, scene);
    DefineSounds(world);
    Level level;
    BuildGameManager(scene, level);
    BuildGameplay(scene, level);
    // Sits between the managers it dereferences and the pools, which look up the sound cue on the
    // rig made here. Moving it either way breaks one of the two.
    PlayerContent::Build(scene, level);
    PoolContent::Build(level, projectiles);
    DroneContent::Build(scene, level);
    FormationContent::Build(scene, level);
    BuildLevelScript(scene, level, tuning);
    BuildPlayArea(scene, level);
    // Last, so the layers the parts above named keep their places.
    GazeContent::Camera(*level.head);
    // WeaponHolder is the right arm, as PlayerContent set it. Both lookups are checked, so without
    // a cannon there the idle stop is just left out.
    if (GameObject* holder = level.gameplayManager->WeaponHolder.Get())
        if (HalvekWeapon* arm = holder->GetComponent<HalvekWeapon>()) GazeContent::StopOnIdle(*level.gameManager, *arm);
    for (const std::string& fault : Validate(level)) Engine::Log::ErrorFormat("Halvek scene: {0}", fault);
    return level;
}

// The checks here skip what is absent: with no hub, arm, cannon or player, the loop that would
// read it does not run and no line is added for it.
std::vector<std::string> HalvekScene::Validate(const Level& level) {
    std::vector<std::string> faults;
    if (const HalvekGameplayManager* hub = level.gameplayManager.Get()) {
        // PlayerContent puts the arm holder at 0 and the heads-up display at 1, so the number in
        // the message tells which one is gone.
        for (std::size_t i = 0; i < hub->DisablePlayerLose.size(); ++i)
            if (!hub->DisablePlayerLose[i]) faults.push_back(fmt::format("the object {0} to hide on a loss is missing", i));
    }
    for (GameObject* arm : {level.rightArm.Get(), level.leftArm.Get()}) {
        const HalvekWeapon* weapon = arm ? arm->GetComponent<HalvekWeapon>() : nullptr;
        if (!weapon) continue;
        // The slot order that AddWeapons in PlayerContent follows; a change to one needs the same
        // change in the other.
        static constexpr WeaponType Order[] = {WeaponType::Basic, WeaponType::Sonic, WeaponType::Electric};
        if (weapon->weapons.size() < 2) faults.push_back(fmt::format("{0} has fewer than two weapons", arm->Name()));
        // Stops at the end of the list or at three, whichever comes first: a list of two is
        // compared in slots 0 and 1 only, and a fourth weapon is not looked at.
        for (std::size_t i = 0; i < weapon->weapons.size() && i < 3; ++i)
            if (weapon->weapons[i].weaponType != Order[i])
                faults.push_back(fmt::format("{0}: weapon {1} is not {2}", arm->Name(), i, weapon->weapons[i].name));
    }
    if (level.player) {
        std::vector<Engine::Collider*> colliders;
        // Both shields are built switched off, so the search has to take in inactive children,
        // which the true asks for.
        level.player->GetComponentsInChildren(colliders, true);
        for (const Engine::Collider* collider : colliders)
            if (collider->Name() == HalvekEnemyProjectile::ShieldColliderName && !collider->GetComponent<ShieldHaptic>())
                faults.push_back(fmt::format("a shield collider of {0} has no ShieldHaptic", level.player->Name()));
    }
    DroneContent::Validate(level, faults);
    return faults;
}

}  // namespace Halvek::Content
