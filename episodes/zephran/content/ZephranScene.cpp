/*
 * Assembles the running level in one pass: BuildTuned creates the track, the runner, an optional
 * rival and the manager, then hands them to helpers that attach effects and subscribe to events.
 * The Level struct carries handles from step to step, so a helper can only use fields that earlier
 * steps have filled. Once building is over, control moves through events: startGame sets the
 * racers off, gameQuit stops them and settles the score, and the runner's hits and slow motion
 * reach the score, the audio and the rival's taunt. Listeners capture handles and test them at the
 * moment of the event.
 */
#include "episodes/zephran/content/ZephranScene.h"

#include <memory>
#include <string>

#include "common/content/SceneLayers.h"
#include "common/content/MenuParts.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/spline/SplinePath.h"
#include "engine/ui/Text.h"
#include "episodes/zephran/BulletTimeAudio.h"
#include "episodes/zephran/EventDelay.h"
#include "episodes/zephran/FireAnimatorTrigger.h"
#include "episodes/zephran/NarrowView.h"
#include "episodes/zephran/ScoreManager.h"
#include "episodes/zephran/SurgeController.h"
#include "episodes/zephran/ZephranController.h"
#include "episodes/zephran/ZephranManager.h"
#include "episodes/zephran/ZephranPoint.h"
#include "episodes/zephran/content/ContentParts.h"
#include "episodes/zephran/content/Course.h"
#include "episodes/zephran/content/SceneSteps.h"
#include "episodes/zephran/vfx/LightningSphere.h"
#include "episodes/zephran/vfx/LightningStrike.h"
#include "episodes/zephran/vfx/WaterFX_SplashRing.h"

namespace Zephran::Content {

namespace {

using Engine::GameObject;
using Engine::Vector3;

ZephranManager& BuildManager(Engine::Scene& scene) {
    GameObject& object = scene.CreateGameObject("Zephran Manager");
    // The same clock name goes to the finish effects, so the manager and the storm are set up on
    // one named clock.
    AddTimeline(object, ZephranScene::LevelClock);
    auto& manager = object.AddComponent<ZephranManager>();
    manager.multiplierWaitTimes = {{10.0f, 1.0f}, {20.0f, 2.0f}, {30.0f, 4.0f}};
    // The level's own reticles, which point at the pause button among other things.
    Common::Content::ReticleTemplates::Build(object).HandTo(manager);
    return manager;
}

// The race starts both runners and stops them when it is decided.
void BindRace(ZephranManager& manager, ZephranController& runner, SurgeController* rival) {
    // The rival may be null in a run without one. Its handle is then empty, and the tests in both
    // listeners skip it, so no separate binding is needed for a solo run.
    Engine::Handle<ZephranController> r(&runner);
    Engine::Handle<SurgeController> s(rival);
    // The handles are captured by value because r and s are locals that end with this function,
    // long before the event can fire.
    manager.startGame.AddListener([r, s] {
        if (ZephranController* live = r.Get()) live->StartRunning();
        if (SurgeController* live = s.Get()) live->StartMovement();
    });
    manager.gameQuit.AddListener([r, s] {
        if (ZephranController* live = r.Get()) live->StopRunning();
        if (SurgeController* live = s.Get()) live->StopMovement();
    });
}

// The slow-motion mix and the speed tunnel, on the runner's head.
void BuildRunnerEffects(Engine::Scene& scene, const ZephranScene::Level& level) {
    GameObject& mix = scene.CreateGameObject("Bullet Time Audio");
    auto& audio = mix.AddComponent<BulletTimeAudio>();
    audio.bulletTimeOff.name = "Running";
    audio.bulletTimeOn.name = "Bullet Time";
    Engine::Handle<BulletTimeAudio> a(&audio);
    level.runner->bulletTimeActivated.AddListener([a] {
        if (BulletTimeAudio* live = a.Get()) live->BulletTimeActivated();
    });
    level.runner->bulletTimeDeactivated.AddListener([a] {
        if (BulletTimeAudio* live = a.Get()) live->BulletTimeDeactivated();
    });
    GameObject& tunnel = scene.CreateGameObject("Speed Tunnel");
    // A scale of zero along z flattens the mesh into a sheet across the running direction.
    tunnel.GetTransform().SetLocalScale(Vector3(1.5f, 1.5f, 0.0f));
    tunnel.AddComponent<Engine::MeshRenderer>().SetSharedMaterial(std::make_shared<Engine::Material>("Speed Lines"));
    tunnel.AddComponent<NarrowView>().zephranController = level.runner;
}

// The old score keeper, fed the runner's hits and settled at the end.
void BuildScoreKeeper(Engine::Scene& scene, const ZephranScene::Level& level) {
    GameObject& keeper = scene.CreateGameObject("Score Keeper");
    auto& score = keeper.AddComponent<ScoreManager>();
    score.multiplierUI = &Child(keeper, "Multiplier").AddComponent<Engine::Text>();
    score.finalScoreUI = &Child(keeper, "Final Score").AddComponent<Engine::Text>();
    Engine::Handle<ScoreManager> s(&score);
    level.runner->hitObstacle.AddListener([s] {
        if (ScoreManager* live = s.Get()) live->PlayerCollided();
    });
    level.manager->gameQuit.AddListener([s] {
        if (ScoreManager* live = s.Get()) live->CalculateFinalScore();
    });
}

// Storm over the finish: crackling lines about the gate, a bolt at the winner, a splash ring, and
// the rival's taunt a while after the runner's first knock.
void BuildFinishEffects(Engine::Scene& scene, const ZephranScene::Level& level) {
    GameObject& gate = scene.CreateGameObject("Finish Storm");
    // The gate hangs half a unit inside the tube's top. With a radius of 5 it sits at y = 4.5.
    gate.GetTransform().SetPosition(Vector3(0.0f, Course::TubeRadius - 0.5f, Course::FinishDistance));
    AddTimeline(gate, ZephranScene::LevelClock);
    auto& sphere = gate.AddComponent<VFX::LightningSphere>();
    // Each line renderer gets a child object of its own. The sphere redraws them in list order,
    // one per frame, so three bolts take three frames to go round.
    for (int i = 0; i < 3; ++i) sphere.lineRenderers.emplace_back(&Child(gate, "Bolt " + std::to_string(i)).AddComponent<Engine::LineRenderer>());
    // This flag makes the sphere start itself in OnBegin. The delay below replaces its default of
    // 2 seconds.
    sphere.startOnDelay = true;
    sphere.startDelay = 0.5f;
    GameObject& striker = Child(gate, "Striker");
    // LightningStrike looks for its timeline and line renderer on its own object, so the striker
    // needs both here; those on the gate or its other children would not be found.
    AddTimeline(striker, ZephranScene::LevelClock);
    striker.AddComponent<Engine::LineRenderer>();
    auto& strike = striker.AddComponent<VFX::LightningStrike>();
    strike.manager = level.manager;
    Engine::Handle<VFX::LightningStrike> bolt(&strike);
    Engine::Handle<GameObject> runner(&level.runner->GetGameObject());
    // The strike is aimed when the win is announced: the runner's position is read frame by frame
    // from then on, not captured here. Both handles must still be live or nothing is drawn.
    level.finish->zephranWinEvent.AddListener([bolt, runner] {
        if (VFX::LightningStrike* live = bolt.Get(); live && runner.Get()) live->StrikeTarget(*runner.Get());
    });
    // The offset undoes the gate's height and drops to the tube's floor. With a radius of 5 it is
    // -9, and 4.5 - 9 puts the ring at -4.5, half a unit above the bottom.
    GameObject& ring = Child(gate, "Splash Ring", Vector3(0.0f, -2.0f * Course::TubeRadius + 1.0f, 0.0f));
    // Without a timeline on this object the ring's scroll step would get a delta of zero and the
    // texture would stand still.
    AddTimeline(ring, ZephranScene::LevelClock);
    ring.AddComponent<Engine::MeshRenderer>().SetSharedMaterial(std::make_shared<Engine::Material>("Splash Ring"));
    // The rate is in texture offset per second of the level clock: after 2 seconds the offset has
    // moved 0.6 along x.
    ring.AddComponent<VFX::WaterFX_SplashRing>().animationRate = Engine::Vector2(0.3f, 0.0f);
    // Everything below hangs on the rival's object, so effects that a solo run also needs must go
    // above this return.
    if (!level.rival) return;
    auto& taunt = level.rival->GetGameObject().AddComponent<FireAnimatorTrigger>();
    taunt.animatorController = level.rival->GetComponent<Engine::Animator>();
    auto& delay = level.rival->GetGameObject().AddComponent<EventDelay>();
    delay.delay = 1.5f;
    Engine::Handle<FireAnimatorTrigger> t(&taunt);
    // The taunt takes two links: the runner's first hit starts the delay, and the delay's own
    // event sets the trigger. Both components live on the rival, and each link checks its handle
    // separately.
    delay.targetEvent.AddListener([t] {
        if (FireAnimatorTrigger* live = t.Get()) live->SetAnimatorTrigger("Taunt");
    });
    Engine::Handle<EventDelay> d(&delay);
    level.runner->hitFirstObstacle.AddListener([d] {
        if (EventDelay* live = d.Get()) live->StartDelay();
    });
}

}  // namespace

// The default tuning includes both the rival and the obstacles; the handles to the built parts are
// dropped.
void ZephranScene::Build(Engine::Scene& scene) { BuildTuned(scene, Tuning{}); }

// The order matters: each step takes references to what earlier ones made. The track comes before
// the runner that follows it, the manager before the obstacles, trains and finish that receive it,
// and the event wiring last, when both ends of each connection exist.
ZephranScene::Level ZephranScene::BuildTuned(Engine::Scene& scene, const Tuning& tuning) {
    Common::Content::SceneLayers::Ensure(
        scene.GetWorld(), {ZephranScene::PlayerLayerName, ZephranScene::HandsLayerName, ZephranScene::FloorLayerName});
    Level level;
    level.path = &Steps::BuildTube(scene);
    const Steps::Runner runner = Steps::BuildRunner(scene, *level.path);
    level.runner = runner.controller;
    level.body = runner.body;
    level.head = runner.head;
    // When skipped, the handle stays empty, and the manager, the race binding and the finish
    // effects all receive that empty value.
    if (tuning.rival) level.rival = &Steps::BuildRival(scene);
    level.manager = &BuildManager(scene);
    level.manager->audioListener.Reset(runner.listener);
    level.manager->zephranController = level.runner;
    level.manager->surgeController = level.rival;
    // The link back from runner to manager is also how RunTranscript reaches the manager, so
    // dropping it would silence the transcript.
    level.runner->zephranManager = level.manager;
    if (tuning.obstacles) Steps::BuildObstacles(scene, *level.manager);
    Steps::BuildTrains(scene, *level.manager);
    // BuildFinishEffects subscribes to this point's win event, so it has to be set before that
    // call.
    level.finish = &Steps::BuildFinish(scene, *level.manager);
    BindRace(*level.manager, *level.runner, level.rival.Get());
    BuildRunnerEffects(scene, level);
    BuildScoreKeeper(scene, level);
    BuildFinishEffects(scene, level);
    return level;
}

}  // namespace Zephran::Content
