/*
 * Builds the fixed enemies once, inactive under one holder, and five inactive stage objects under
 * the level script, then switches on the first stage. Each stage's timer list shows that stage's
 * parts and, as its last entry, the object that follows, so control passes along the chain by one
 * object activating another; the boss stage's list ends with the caller's end object. Flocks and
 * watches belong to their stage and go off with it. Turrets, cannons and lasers hang from the
 * separate holder, so they outlast the stage that shows them and need an entry of their own to be
 * hidden.
 */
#include "episodes/halvek/content/ScriptContent.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "engine/timecontrol/Timeline.h"
#include "episodes/halvek/CannonManualFire.h"
#include "episodes/halvek/EnemyHealth.h"
#include "episodes/halvek/HalvekEnemy.h"
#include "episodes/halvek/HalvekEnemyCannon.h"
#include "episodes/halvek/HalvekGameManager.h"
#include "episodes/halvek/HalvekGameplayManager.h"
#include "episodes/halvek/HalvekTurretController.h"
#include "episodes/halvek/LaserCollisionCheck.h"
#include "episodes/halvek/LineRenderLaser.h"
#include "episodes/halvek/PickedRotateTowardsTarget.h"
#include "episodes/halvek/SpawnFlockingDrone.h"
#include "episodes/halvek/TimerWait.h"
#include "episodes/halvek/WatchForClear.h"
#include "episodes/halvek/content/BossPhaseSwitch.h"
#include "episodes/halvek/content/TurretContent.h"
#include "framework/blocks/Pool.h"
#include "framework/blocks/PoolMember.h"

namespace Halvek::Content {

namespace {

using Engine::GameObject;
using Engine::Vector3;

// The swarm manager's groups, by number.
constexpr int FrontFlock = 0;
constexpr int HighFlock = 1;
constexpr int ScatterSwarm = 2;

// The player's place at x and z zero: turrets and cannons are turned to it, and the lasers'
// targets and beam lengths are worked out from it.
const Vector3 Eye(0.0f, HalvekScene::EyeHeight, 0.0f);

// Switched off before the caller adds components, so those go onto an object that stays inactive
// until a timer or a watch shows it.
GameObject& Inactive(GameObject& parent, const std::string& name) {
    GameObject& object = parent.CreateChild(name);
    object.SetActive(false);
    return object;
}

// One timer entry: `at` counts from the stage's start, not from the entry before, and `show` set
// to false makes the entry hide the object. The note carries the object's name.
TimerWait::instanceList Show(float at, GameObject& object, bool show = true) {
    TimerWait::instanceList entry;
    entry.note = object.Name();
    entry.duration = at;
    entry.show = show;
    entry.usedObject = {Engine::Ref<GameObject>(&object)};
    return entry;
}

// A stage: its timer shows its parts at their times and, when its time is up, the next stage; then
// it switches itself off.
TimerWait& Stage(GameObject& script, const std::string& name, GameObject*& object) {
    // Handed back through `object` because the caller needs the timer to fill its list and also
    // the stage itself, as parent of its parts and as successor of the stage before.
    object = &Inactive(script, name);
    auto& timer = object->AddComponent<TimerWait>();
    timer.disableOnFinish = true;
    return timer;
}

// Each call makes a new object under its own stage. A group used in two stages, such as
// FrontFlock, therefore has one object in each, and neither depends on a parent that has already
// gone off.
GameObject& Flock(GameObject& stage, const std::string& name, int group) {
    GameObject& object = Inactive(stage, name);
    object.AddComponent<SpawnFlockingDrone>().useID = {group};
    return object;
}

// Shows the next stage and hides this one as soon as no shooter is left.
GameObject& ClearWatch(GameObject& stage, GameObject& next) {
    // The watch is a child of the stage it hides, so a cleared stage takes its watch and its own
    // timer down with it.
    GameObject& object = Inactive(stage, "Watch For Clear");
    auto& watch = object.AddComponent<WatchForClear>();
    watch.hideObjects = {Engine::Ref<GameObject>(&stage)};
    watch.showObjects = {Engine::Ref<GameObject>(&next)};
    return object;
}

// A turret comes in unfolding and starts its cycle as its animator's first clip plays; shot down
// (its hull's health used up) it is destroyed.
std::shared_ptr<const Engine::AnimatorController> ArrivingTurret() {
    // Built on the first call and shared by the turrets after that. It replaces the body
    // controller from TurretContent on the same animator, so it declares the same parameter names;
    // a parameter added to one belongs in the other too.
    static const auto controller = [] {
        auto made = std::make_shared<Engine::AnimatorController>("Halvek Turret Arrival");
        for (const char* flag : {"top", "topCut", "left", "randomA"}) made->AddBool(flag);
        made->AddFloat("rotAngle");
        for (const char* trigger : {"unfold", "shoot", "destroy"}) made->AddTrigger(trigger);
        auto clip = std::make_shared<Engine::AnimationClip>("Turret Arrives", 0.5f, false);
        // Unfolding is called at the clip's start and activation 0.05 later, so the turret is
        // already unfolding when its cycle starts.
        clip->AddEvent(0.0f, "UnfoldTurret");
        clip->AddEvent(0.05f, "ActivateTurret", 1);
        made->AddState("Arriving", clip);
        return made;
    }();
    return controller;
}

// Adds health, score, death and difficulty handling to the plain turret from TurretContent. The
// root comes back inactive, and the stage that shows it thereby starts the arrival clip.
GameObject& ArmedTurret(GameObject& holder, HalvekScene::Level& level, const Vector3& at, bool above) {
    HalvekTurretController& turret = TurretContent::Turret(holder, at, Eye, above);
    GameObject& root = turret.GetGameObject();
    // TurretContent leaves the turret active, so it is switched off here before the arrival
    // controller and the hull's components are attached.
    root.SetActive(false);
    turret.animator->controller = ArrivingTurret();
    // The path has to match the child names TurretContent::Turret gives, because the result is
    // dereferenced directly.
    GameObject& hull = root.GetTransform().Find(std::string("Spinner/") + TurretContent::TurretHullName)->GetGameObject();
    auto& node = hull.AddComponent<HalvekEnemy>();
    node.isANode = true;
    node.disableOnDeath = true;
    // The enemy component sits on the hull, where the collider is, two levels below the root; this
    // reference ties it to the whole turret.
    node.parentObject.Reset(&root);
    node.pointValue = 300;
    hull.AddComponent<EnemyHealth>().startingHealth = ScriptContent::TurretHealth;
    // The listeners keep a handle instead of a reference because the game manager's event can
    // outlive the turret. Each call looks the turret up again and does nothing once it is gone.
    const Engine::Handle<HalvekTurretController> handle(&turret);
    node.enableOnDeath.AddListener([handle] {
        if (HalvekTurretController* live = handle.Get()) live->Destroy();
    });
    // Each turret adds its own listener to the one game manager, so a single event reaches both.
    level.gameManager->krivDiffSettings.AddListener([handle] {
        if (HalvekTurretController* live = handle.Get()) live->ModeChange(1);
    });
    return root;
}

GameObject& Cannon(GameObject& holder, HalvekScene::Level& level, const Vector3& at, bool manual) {
    HalvekEnemyCannon& cannon = TurretContent::WallCannon(holder, at, Eye, manual);
    cannon.GetGameObject().SetActive(false);
    // Borrows the template of the hub's drone muzzle flash pool, so that pool has to be set before
    // the script is built. Without a pool or a template the cannon's reference stays as WallCannon
    // left it.
    if (auto* flashes = level.gameplayManager->DroneMuzzleFlashPool.Get())
        if (auto* flash = flashes->memberTemplate.Get()) cannon.muzzleFlashTemplate.Reset(&flash->GetGameObject());
    return cannon.GetGameObject();
}

// The boss's laser: a beam volume on a pivot that turns after a point sweeping across the player's
// place, with a drawn line along it that fires when the laser comes up.
std::shared_ptr<const Engine::AnimatorController> FiringLaser() {
    static const auto controller = [] {
        auto made = std::make_shared<Engine::AnimatorController>("Halvek Boss Laser");
        auto clip = std::make_shared<Engine::AnimationClip>("Laser Fires", 1.0f, false);
        clip->AddEvent(0.0f, "FireBeam");
        made->AddState("Firing", clip);
        return made;
    }();
    return controller;
}

// Made anew for each laser, unlike the shared controllers above, because reach and period are
// baked into the keys.
std::shared_ptr<const Engine::AnimatorController> SweepingPoint(float reach, float seconds) {
    auto made = std::make_shared<Engine::AnimatorController>("Halvek Laser Sweep");
    auto clip = std::make_shared<Engine::AnimationClip>("Sweep", seconds, true);
    // With reach 1.2 and 6 seconds, x is 0 at the start, 1.2 at 1.5, -1.2 at 4.5 and 0 again at 6.
    // The first and last keys are equal, so the loop closes without a jump, and a negative reach
    // sweeps to the other side first.
    clip->AddTrack("", Engine::AnimationClip::RootMotionComponent, "positionX",
                   {{0.0f, 0.0f}, {seconds * 0.25f, reach}, {seconds * 0.75f, -reach}, {seconds, 0.0f}});
    made->AddState("Sweep", clip);
    return made;
}

void Laser(GameObject& boss, HalvekScene::Level& level, const char* name, const Vector3& at, float reach, float seconds) {
    // The target is a sibling of the pivot, not its child; otherwise the pivot's turning would
    // carry along the very point it turns after.
    GameObject& target = boss.CreateChild(std::string(name) + " Target");
    target.GetTransform().SetPosition(Eye + Vector3(0.0f, 0.0f, 0.3f));
    // The sweep is keyed on the root motion component, so the animator has to apply root motion
    // for the target to move.
    target.AddComponent<Engine::Animator>(SweepingPoint(reach, seconds)).applyRootMotion = true;

    GameObject& pivot = boss.CreateChild(name);
    pivot.GetTransform().SetPosition(at);
    pivot.AddComponent<Engine::Timeline>().SetGlobalClockKey(HalvekScene::LevelClock);
    pivot.AddComponent<Engine::Rigidbody>().SetIsKinematic(true);
    auto& turn = pivot.AddComponent<PickedRotateTowardsTarget>();
    turn.rotater.Reset(&pivot);
    turn.targetObject.Reset(&target);
    turn.timeToTarget = 1.5f;
    auto& line = pivot.AddComponent<Engine::LineRenderer>();
    line.SetEnabled(false);
    auto& drawn = pivot.AddComponent<LineRenderLaser>();
    drawn.lineRenderer.Reset(&line);
    drawn.maxRange = 40.0f;
    pivot.AddComponent<Engine::Animator>(FiringLaser());

    GameObject& beam = pivot.CreateChild(ScriptContent::LaserBeamName);
    // The beam runs 4 units past the eye. Centred at half its length along the pivot's z axis, the
    // box starts at the pivot: at a distance of 15 the length is 19, the centre 9.5, and the box
    // spans 0 to 19.
    const float length = Engine::Vector::Distance(at, Eye) + 4.0f;
    beam.GetTransform().SetLocalPosition(Vector3(0.0f, 0.0f, length / 2.0f));
    auto& box = beam.AddComponent<Engine::BoxCollider>();
    box.SetSize(Vector3(0.25f, 0.25f, length));
    box.SetIsTrigger(true);
    auto& laser = beam.AddComponent<LaserCollisionCheck>();
    laser.timeline.Reset(level.gameplay->GetComponent<Engine::Timeline>());
    laser.halvekGameplaymanagerRef.Reset(level.gameplayManager.Get());
    // Only the beam volume is listed, so the pivot with its drawn line is not among the objects a
    // shield hit hides.
    laser.hideOnShieldHit = {Engine::Ref<GameObject>(&beam)};
}

// Plain pointers to objects that live under the holder; nothing here owns them. BuildFixedEnemies
// fills in all six, each inactive.
struct Fixed {
    GameObject* turretLeft = nullptr;
    GameObject* turretRight = nullptr;
    GameObject* cannonLeft = nullptr;
    GameObject* cannonRight = nullptr;
    GameObject* cannonManual = nullptr;
    GameObject* boss = nullptr;
};

Fixed BuildFixedEnemies(Engine::Scene& scene, HalvekScene::Level& level) {
    GameObject& holder = scene.CreateGameObject(ScriptContent::FixedEnemiesName);
    // The lasers' turns read the timeline at the root of their hierarchy.
    holder.AddComponent<Engine::Timeline>().SetGlobalClockKey(HalvekScene::LevelClock);
    Fixed fixed;
    // The height and the last argument go together: the turret at 4.5 hangs and passes false, the
    // one at 0.5 stands and passes true.
    fixed.turretLeft = &ArmedTurret(holder, level, Vector3(-4.0f, 4.5f, 10.0f), false);
    fixed.turretRight = &ArmedTurret(holder, level, Vector3(4.0f, 0.5f, 10.0f), true);
    fixed.cannonLeft = &Cannon(holder, level, Vector3(-6.0f, 2.0f, 8.0f), false);
    fixed.cannonRight = &Cannon(holder, level, Vector3(6.0f, 2.0f, 8.0f), false);
    fixed.cannonManual = &Cannon(holder, level, Vector3(0.0f, 4.5f, 12.0f), true);
    fixed.boss = &Inactive(holder, ScriptContent::BossName);
    // The reaches have opposite signs, so the lasers set out to opposite sides. Periods of 6 and 8
    // seconds fall back in step only after 24, longer than the 18.5 seconds the boss stage keeps
    // them up.
    Laser(*fixed.boss, level, "Laser Left", Vector3(-3.0f, 5.0f, 14.0f), 1.2f, 6.0f);
    Laser(*fixed.boss, level, "Laser Right", Vector3(3.0f, 5.0f, 14.0f), -1.0f, 8.0f);
    return fixed;
}

// The watch appears at 9 seconds, after both flocks. Shown before any drone was out, it would find
// no shooter left and end the stage at once.
void BuildDroneStage(TimerWait& timer, GameObject& stage, GameObject& next) {
    timer.InstanceList = {Show(1.0f, Flock(stage, "Front Flock", FrontFlock)),
                          Show(6.0f, Flock(stage, "Scatter Swarm", ScatterSwarm)),
                          Show(9.0f, ClearWatch(stage, next)), Show(ScriptContent::DroneStageSeconds, next)};
}

// There is no watch here, so shooting everything does not shorten this stage. Its turrets stay up
// into the cannon stage unless shot down.
void BuildTurretStage(TimerWait& timer, GameObject& stage, const Fixed& fixed, GameObject& next) {
    timer.InstanceList = {Show(0.5f, *fixed.turretLeft), Show(1.5f, *fixed.turretRight),
                          Show(5.0f, Flock(stage, "High Flock", HighFlock)), Show(ScriptContent::TurretStageSeconds, next)};
}

void BuildCannonStage(TimerWait& timer, GameObject& stage, const Fixed& fixed, GameObject& next) {
    // The manual cannon does not start cycling by itself; this object is its cue, shown at 6
    // seconds, 5.5 after the cannon appears.
    GameObject& fire = Inactive(stage, "Fire Top Cannon");
    fire.AddComponent<CannonManualFire>().cannon = {Engine::Ref<GameObject>(fixed.cannonManual)};
    timer.InstanceList = {Show(0.5f, *fixed.cannonLeft), Show(0.5f, *fixed.cannonRight), Show(0.5f, *fixed.cannonManual),
                          Show(3.0f, Flock(stage, "Front Flock Again", FrontFlock)), Show(6.0f, fire),
                          Show(ScriptContent::CannonStageSeconds, next)};
}

// The formation comes from the hub and is not made under the stage, so it does not go off with it.
// The watch waits until 12 seconds, after the second showing at 10, so that the returning drones
// count too.
void BuildFormationStage(TimerWait& timer, GameObject& stage, GameObject& formation, GameObject& next) {
    // Switched on again, the formation brings back the drones shot since.
    timer.InstanceList = {Show(1.0f, formation), Show(10.0f, formation), Show(12.0f, ClearWatch(stage, next)),
                          Show(ScriptContent::FormationStageSeconds, next)};
}

// A switch carries one fixed state, so a phase takes two of them: the one with true is shown at
// 0.5 seconds, the one with false at 19.
GameObject& BossPhase(GameObject& stage, HalvekScene::Level& level, bool state) {
    GameObject& object = Inactive(stage, state ? ScriptContent::BossPhaseOnName : ScriptContent::BossPhaseOffName);
    auto& phase = object.AddComponent<BossPhaseSwitch>();
    phase.gameplayManager.Reset(level.gameplayManager.Get());
    phase.state = state;
    return object;
}

// The boss phase runs while the boss's lasers are up.
void BuildBossStage(TimerWait& timer, GameObject& stage, HalvekScene::Level& level, const Fixed& fixed, GameObject& end) {
    // 20 - 1 = 19: lasers and boss phase end together, one second before the end object is shown.
    const float lasersDown = ScriptContent::BossStageSeconds - 1.0f;
    // The fixed enemies left from the earlier stages are hidden at time zero, before the lasers
    // come up at 0.5. Entries are listed in order of time, as in the other stages.
    timer.InstanceList = {Show(0.0f, *fixed.turretLeft, false), Show(0.0f, *fixed.turretRight, false),
                          Show(0.0f, *fixed.cannonLeft, false), Show(0.0f, *fixed.cannonRight, false),
                          Show(0.0f, *fixed.cannonManual, false), Show(0.5f, *fixed.boss), Show(0.5f, BossPhase(stage, level, true)),
                          Show(4.0f, Flock(stage, "High Flock Again", HighFlock)), Show(lasersDown, *fixed.boss, false),
                          Show(lasersDown, BossPhase(stage, level, false)), Show(ScriptContent::BossStageSeconds, end)};
}

}  // namespace

// Needs the level script, game manager and hub already set in `level`, and the hub's formation
// holder filled, since these are dereferenced without a test.
void ScriptContent::Build(Engine::Scene& scene, HalvekScene::Level& level, GameObject& end) {
    GameObject& script = *level.levelScript;
    const Fixed fixed = BuildFixedEnemies(scene, level);
    GameObject *drones = nullptr, *turrets = nullptr, *cannons = nullptr, *formation = nullptr, *boss = nullptr;
    // All five stages are made before any list is filled, because each list refers to the stage
    // after it.
    TimerWait& droneTimer = Stage(script, "Stage Drones", drones);
    TimerWait& turretTimer = Stage(script, "Stage Turrets", turrets);
    TimerWait& cannonTimer = Stage(script, "Stage Cannons", cannons);
    TimerWait& formationTimer = Stage(script, "Stage Formation", formation);
    TimerWait& bossTimer = Stage(script, "Stage Boss", boss);
    BuildDroneStage(droneTimer, *drones, *turrets);
    BuildTurretStage(turretTimer, *turrets, fixed, *cannons);
    BuildCannonStage(cannonTimer, *cannons, fixed, *formation);
    BuildFormationStage(formationTimer, *formation, *level.gameplayManager->FormationListHolder.Get(), *boss);
    BuildBossStage(bossTimer, *boss, level, fixed, end);
    // Comes last, when every list is complete, because activating the first stage sets the chain
    // going.
    drones->SetActive(true);
}

}  // namespace Halvek::Content
