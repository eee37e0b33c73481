/*
 * Creates the ring of shielded drones. The list from Triggers ties the parts together:
 * FormationController makes one flight for each name, ending at the matching Place, and Build
 * gives the generator the same list, so a drone sent a trigger flies to that slot. ShieldedDrone
 * puts the controller on the inactive template behind the pool. Build needs the gameplay manager,
 * the gameplay object and the formation holder to exist already.
 */
#include "episodes/halvek/content/FormationContent.h"

#include <cmath>
#include <memory>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/timecontrol/Timeline.h"
#include "episodes/halvek/DissolveDrone.h"
#include "episodes/halvek/DroneOutroGenerator.h"
#include "episodes/halvek/EnemyHealth.h"
#include "episodes/halvek/EnemyShieldHealth.h"
#include "episodes/halvek/FormationListWatcher.h"
#include "episodes/halvek/HalvekEnemy.h"
#include "episodes/halvek/HalvekGameplayManager.h"
#include "episodes/halvek/PoolEvents.h"
#include "episodes/halvek/content/DroneContent.h"
#include "episodes/halvek/content/GazeContent.h"
#include "framework/blocks/Pool.h"
#include "framework/blocks/PoolMember.h"

namespace Halvek::Content {

namespace {

using Engine::GameObject;
using Engine::Vector3;
using Pool = QuorvexVR::Application::Pools::Pool;
using PoolMember = QuorvexVR::Application::Pools::PoolMember;

// Where the drones come out, and the ring of places they fly to, relative to it.
const Vector3 SourcePosition(0.0f, 3.0f, 14.0f);
constexpr float RingRadius = 2.5f;
// Negative brings the drones nearer: from the source at depth 14 the ring ends up at depth 9.
constexpr float RingDepth = -5.0f;

// Spreads the places evenly round an ellipse whose height is 0.6 of its width. Of six places,
// index 1 lies at 60 degrees: x = 2.5 * 0.5 = 1.25 and y = 2.5 * 0.87 * 0.6, about 1.3. Valid
// indices are 0 to Places - 1; 6 would land on place 0 again.
Vector3 Place(int index) {
    const float angle = 2.0f * Engine::Mathf::Pi * static_cast<float>(index) / static_cast<float>(FormationContent::Places);
    return Vector3(RingRadius * std::cos(angle), RingRadius * std::sin(angle) * 0.6f, RingDepth);
}

// Each trigger plays a flight by root motion from the source to its place; the rig stops on its path
// while its shooter fires ("circuitSpeed" 0) and goes on when it resumes.
std::shared_ptr<const Engine::AnimatorController> FormationController() {
    // Built on the first call and shared from then on; it is handed out as const, so no user can
    // alter the flights of the others.
    static const auto controller = [] {
        auto made = std::make_shared<Engine::AnimatorController>("Halvek Formation Drone");
        made->AddFloat("circuitSpeed", 3.0f);
        // No transition below answers to these four, so setting one leaves the current flight as
        // it is.
        for (const char* trigger : {"shieldOn", "shieldOff", "shieldDamaged", "regenerate"}) made->AddTrigger(trigger);
        made->AddState("Waiting");
        const std::vector<std::string> triggers = FormationContent::Triggers();
        // The index joins name and place: triggers[i] flies to Place(i), so "Slot1" is index 0 and
        // ends at (2.5, 0, -5). Reordering either side alone would send drones to the wrong slots.
        for (int i = 0; i < FormationContent::Places; ++i) {
            const std::string& trigger = triggers[static_cast<std::size_t>(i)];
            made->AddTrigger(trigger);
            auto clip = std::make_shared<Engine::AnimationClip>("Fly To " + trigger, FormationContent::FlySeconds, false);
            const Vector3 to = Place(i);
            const char* axes[] = {"positionX", "positionY", "positionZ"};
            // One track for each axis, starting at zero so that the path is relative to where the
            // drone comes out. "Slot1" covers 2.5 sideways and 5 towards the player in 2 seconds.
            for (int axis = 0; axis < 3; ++axis)
                clip->AddTrack("", Engine::AnimationClip::RootMotionComponent, axes[axis],
                               {{0.0f, 0.0f}, {FormationContent::FlySeconds, to[axis]}});
            made->AddState("Fly " + trigger, clip);
            // Leaving from any state lets a drone reused from the pool take a new slot, whichever
            // flight it played last.
            made->AddAnyStateTransition("Fly " + trigger).If(trigger);
        }
        return made;
    }();
    return controller;
}

GameObject& ShieldedDrone(GameObject& pools) {
    GameObject& root = pools.CreateChild("Shield Drone");
    root.SetActive(false);
    root.SetLayer(HalvekScene::IgnoreRaycastLayer);
    auto& member = root.AddComponent<PoolMember>();
    root.AddComponent<Engine::Timeline>().SetGlobalClockKey(HalvekScene::LevelClock);
    // The animator alone moves this rig; a kinematic body keeps gravity and pushes from adding to
    // the flight.
    root.AddComponent<Engine::Rigidbody>().SetIsKinematic(true);
    auto& animator = root.AddComponent<Engine::Animator>(FormationController());
    // The flight clips drive root motion, so with this off they would play while the drone stayed
    // at the source.
    animator.applyRootMotion = true;
    root.AddComponent<PoolEvents>().poolMember.Reset(&member);
    root.AddComponent<FormationListWatcher>();

    GameObject& body = root.CreateChild("Drone Body");
    body.SetTag(HalvekScene::EnemyTag);
    body.AddComponent<Engine::MeshRenderer>().SetSharedMaterial(std::make_shared<Engine::Material>("Halvek Dissolve"));
    body.AddComponent<DissolveDrone>();
    auto& volume = body.AddComponent<Engine::SphereCollider>();
    volume.SetRadius(DroneContent::DroneHitRadius);
    volume.SetIsTrigger(true);
    GameObject& spin = body.CreateChild("Spin Mesh");
    GameObject& emitter = spin.CreateChild("Emitter");
    // Clear of the shield, so its shots start outside it.
    emitter.GetTransform().SetLocalPosition(Vector3(0.0f, 0.0f, 0.6f));
    GameObject& shield = body.CreateChild("Drone Shield");
    shield.SetTag(HalvekScene::EnemyTag);
    auto& bubble = shield.AddComponent<Engine::SphereCollider>();
    // The bubble's 0.5 encloses the body's hit sphere of 0.3, so a shot from outside reaches the
    // shield first.
    bubble.SetRadius(0.5f);
    bubble.SetIsTrigger(true);
    auto& shieldHealth = shield.AddComponent<EnemyShieldHealth>();
    // Shield and body are linked both ways: this leads from the shield to the body it protects,
    // and the shooter's shieldObject below leads back.
    shieldHealth.mainObject.Reset(&body);
    shieldHealth.StartingHealth = FormationContent::ShieldHealth;

    auto& shooter = body.AddComponent<HalvekEnemy>();
    shooter.parentObject.Reset(&root);
    shooter.spinMesh.Reset(&spin);
    shooter.emitter.Reset(&emitter);
    shooter.shieldObject.Reset(&shield);
    shooter.forcePermanentShield = true;
    shooter.pointValue = 150;
    body.AddComponent<EnemyHealth>().startingHealth = DroneContent::DroneHealth;
    // Looked at through its shield bubble, which the gaze's ray passes.
    GazeContent::Target(body);
    return root;
}

}  // namespace

std::vector<std::string> FormationContent::Triggers() {
    std::vector<std::string> triggers;
    for (int i = 1; i <= Places; ++i) triggers.push_back("Slot" + std::to_string(i));
    return triggers;
}

DroneOutroGenerator& FormationContent::Build(Engine::Scene& scene, HalvekScene::Level& level) {
    HalvekGameplayManager& hub = *level.gameplayManager;
    GameObject& pools = level.gameplay->CreateChild("Formation Pools");
    GameObject& drone = ShieldedDrone(pools);
    GameObject& poolObject = pools.CreateChild("Shield Drone Pool");
    auto& pool = poolObject.AddComponent<Pool>();
    // Fixed, so a drone still holding its place is not handed out a second time. Eight members
    // fill the six places with two to spare.
    pool.Type = Pool::PoolType::Fixed;
    pool.maxCount = PoolSize;
    pool.memberTemplate.Reset(drone.GetComponent<PoolMember>());
    hub.DroneShieldPool.Reset(&pool);

    GameObject& source = scene.CreateGameObject("Formation Source");
    source.GetTransform().SetPosition(SourcePosition);
    // The holder must already be set on the hub, as it is used unchecked. It goes inactive before
    // the generator is added, so the generator cannot start with its fields unfilled.
    GameObject& holder = *hub.FormationListHolder.Get();
    holder.SetActive(false);
    auto& generator = holder.AddComponent<DroneOutroGenerator>();
    generator.droneType = DroneOutroGenerator::DroneType::Shielded;
    generator.deployType = DroneOutroGenerator::DeployType::Consecutive;
    generator.source.Reset(&source);
    // One drone for each trigger. Both follow Places, but PoolSize does not, so it has to be
    // raised by hand if Places goes above 8.
    generator.totalCount = Places;
    generator.delayMax = 0.8f;
    generator.triggers = Triggers();
    return generator;
}

}  // namespace Halvek::Content
