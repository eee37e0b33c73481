/*
 * Assembles turrets and wall cannons as small trees of named parts and connects those parts to the
 * enemy's controller component by reference. The root gets a world position and is turned to the
 * point it faces; the parts hang from it at local offsets, with positive z towards that point, so
 * they follow the root's pose. The animator controllers are built once, shared, and hold
 * parameters with a single state that has no clip. Player hits are met by boxes made through one
 * helper, which gives them the enemy tag.
 */
#include "episodes/halvek/content/TurretContent.h"

#include <memory>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "episodes/halvek/HalvekEnemyCannon.h"
#include "episodes/halvek/HalvekTurretController.h"
#include "episodes/halvek/content/GazeContent.h"
#include "episodes/halvek/content/HalvekScene.h"

namespace Halvek::Content {

namespace {

using Engine::GameObject;
using Engine::Vector3;

GameObject& Part(GameObject& parent, const std::string& name, const Vector3& at = Vector3(0.0f)) {
    GameObject& child = parent.CreateChild(name);
    child.GetTransform().SetLocalPosition(at);
    return child;
}

// The script's arrival controller takes this one's place on armed turrets and repeats its
// parameter names, so the two lists have to stay alike.
std::shared_ptr<const Engine::AnimatorController> TurretBodyController() {
    // The lambda runs on the first call only; later turrets get the same controller, which is
    // const and can be shared.
    static const auto controller = [] {
        auto made = std::make_shared<Engine::AnimatorController>("Halvek Turret");
        for (const char* flag : {"top", "topCut", "left", "randomA"}) made->AddBool(flag);
        made->AddFloat("rotAngle");
        for (const char* trigger : {"unfold", "shoot", "destroy"}) made->AddTrigger(trigger);
        made->AddState("Folded");
        return made;
    }();
    return controller;
}

std::shared_ptr<const Engine::AnimatorController> SpinnerController() {
    static const auto controller = [] {
        auto made = std::make_shared<Engine::AnimatorController>("Halvek Turret Spinner");
        made->AddFloat("rotAngle");
        made->AddState("Sweep");
        return made;
    }();
    return controller;
}

std::shared_ptr<const Engine::AnimatorController> PanelController() {
    static const auto controller = [] {
        auto made = std::make_shared<Engine::AnimatorController>("Halvek Cannon Panel");
        made->AddTrigger("cannonOpen");
        made->AddTrigger("cannonClose");
        made->AddState("Closed");
        return made;
    }();
    return controller;
}

// A solid box the player's shots meet, on the enemies' side so their own shots pass it.
GameObject& Hull(GameObject& object, const Vector3& size) {
    object.SetTag(HalvekScene::EnemyTag);
    object.AddComponent<Engine::BoxCollider>().SetSize(size);
    return object;
}

// Sets a world pose, overriding the local offset from Part. The two points must differ, since
// their difference is the direction: at (4, 0, 10) facing the origin it is (-4, 0, -10).
void Face(GameObject& object, const Vector3& at, const Vector3& facing) {
    object.GetTransform().SetPosition(at);
    object.GetTransform().SetRotation(Engine::Quat::LookRotation(facing - at));
}

}  // namespace

HalvekTurretController& TurretContent::Turret(GameObject& parent, const Vector3& at, const Vector3& facing, bool above,
                                              const TurretTiming& timing) {
    GameObject& turret = Part(parent, TurretName);
    Face(turret, at, facing);
    auto& body = turret.AddComponent<Engine::Animator>(TurretBodyController());
    // Hull, sight and both muzzles hang from the spinner, so its sweep turns them together while
    // the body's animator stays on the root.
    GameObject& spinner = Part(turret, "Spinner");
    auto& sweep = spinner.AddComponent<Engine::Animator>(SpinnerController());
    GazeContent::Target(Hull(Part(spinner, TurretHullName), Vector3(0.8f, 0.6f, 0.8f)));
    // The sight and the muzzles stand just clear of the hull, so their rays and shots start outside it.
    GameObject& sight = Part(spinner, "Sight", Vector3(0.0f, 0.0f, 0.6f));
    auto& controller = turret.AddComponent<HalvekTurretController>();
    controller.animator.Reset(&body);
    controller.spinnerAnimator.Reset(&sweep);
    // Only records the mounting; the height comes from `at`, so the caller has to keep the two
    // consistent.
    controller.orientation = above ? HalvekTurretController::Orientation::Above : HalvekTurretController::Orientation::Below;
    controller.emitterL.Reset(&Part(spinner, "Muzzle L", Vector3(-0.2f, 0.0f, 0.7f)));
    controller.emitterR.Reset(&Part(spinner, "Muzzle R", Vector3(0.2f, 0.0f, 0.7f)));
    controller.rayEmitter.Reset(&sight);
    controller.initDelay = timing.initDelay;
    controller.fireInterval = timing.fireInterval;
    controller.pauseTime = timing.pauseTime;
    controller.turretGoalAngle = timing.turretGoalAngle;
    controller.startingPosition = timing.startingPosition;
    return controller;
}

HalvekEnemyCannon& TurretContent::WallCannon(GameObject& parent, const Vector3& at, const Vector3& facing, bool manual) {
    GameObject& cannon = Part(parent, CannonName);
    Face(cannon, at, facing);
    auto& panel = cannon.AddComponent<Engine::Animator>(PanelController());
    // Hits count two levels below the cannon: its hull, but not its panel's door.
    GazeContent::Target(Hull(Part(Part(cannon, "Cannon Body"), CannonHullName), Vector3(1.0f, 1.0f, 0.6f)));
    // The panel slides up over the muzzle: its door sits above the hull's middle, where shots aim.
    Hull(Part(Part(cannon, "Panel", Vector3(0.0f, 0.45f, 0.4f)), HalvekEnemyCannon::DoorColliderName), Vector3(1.2f, 0.3f, 0.1f));
    // The wreck is a child of `parent`, beside the cannon and in the same pose. Under the cannon
    // it would vanish along with it, as the cannon is the object to be disabled.
    GameObject& wreck = Part(parent, CannonWreckName);
    Face(wreck, at, facing);
    wreck.SetActive(false);
    auto& wallCannon = cannon.AddComponent<HalvekEnemyCannon>();
    wallCannon.anim.Reset(&panel);
    wallCannon.emitter.Reset(&Part(cannon, "Muzzle", Vector3(0.0f, 0.0f, 0.7f)));
    wallCannon.deathEnable.Reset(&wreck);
    wallCannon.disableObject.Reset(&cannon);
    // The two flags are always opposites: a cannon either starts by itself or waits for a manual
    // attack.
    wallCannon.startCannonOnStart = !manual;
    wallCannon.manualAttack = manual;
    return wallCannon;
}

}  // namespace Halvek::Content
