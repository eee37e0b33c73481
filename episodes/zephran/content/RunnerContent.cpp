/*
 * Assembles the two racers, both on the level clock. The runner is a chain of objects: a root that
 * follows the spline, a wall-running object, a floor-alignment object carrying the body's
 * collider, then the camera rig with head and hands. The rival stands apart, with its own
 * behaviour tree and a route of trigger spheres. BuildRunner needs the finished path and hands the
 * parts other steps may need back in Runner.
 */
#include <memory>

#include "common/LocatePlayer.h"
#include "common/SharedTreeVariables.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioListener.h"
#include "engine/behaviourtree/BehaviourTree.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/spline/SplineFollower.h"
#include "engine/spline/SplinePath.h"
#include "episodes/zephran/FloorAlignment.h"
#include "episodes/zephran/SurgeController.h"
#include "episodes/zephran/WallRunning.h"
#include "episodes/zephran/ZephranController.h"
#include "episodes/zephran/ZephranHands.h"
#include "episodes/zephran/content/ContentParts.h"
#include "episodes/zephran/content/Course.h"
#include "episodes/zephran/content/SceneSteps.h"

namespace Zephran::Content::Steps {

namespace {

using Engine::GameObject;
using Engine::Vector3;
using Hand = Common::Input::HandController::Hand;

// Twice the speed of a plain run for a second, then easing back over half a second.
Engine::AnimationCurve BoostCurve() {
    return Engine::AnimationCurve({{0.0f, 0.045f}, {1.0f, 0.045f}, {1.5f, 0.025f}});
}

ZephranHands& AddHand(GameObject& rig, const char* name, Hand hand, const Vector3& at) {
    GameObject& object = Child(rig, name, at);
    object.SetLayer(rig.GetWorld().GetLayers().NameToLayer(ZephranScene::HandsLayerName));
    auto& hands = object.AddComponent<ZephranHands>();
    hands.activeHand = hand;
    return hands;
}

// The rival's tree: the player counts as too far ahead or behind beyond this many units.
constexpr float RubberBandDistance = 12.0f;

void AddRivalTree(GameObject& rival) {
    auto& tree = rival.AddComponent<Engine::BehaviourTree>();
    // These shared names are where the tree meets LocatePlayer, so both sides have to use the same
    // constants. The tick keeps copies of the returned keys, which stay usable after this function
    // has returned.
    const auto dot = tree.AddVariable(Common::SharedTreeVariables::DotToPlayer, 0.0f);
    const auto distance = tree.AddVariable(Common::SharedTreeVariables::DistanceToPlayer, 0.0f);
    const auto ahead = tree.AddVariable(Common::SharedTreeVariables::IsPlayerTooFarAhead, false);
    const auto behind = tree.AddVariable(Common::SharedTreeVariables::IsPlayerTooFarBehind, false);
    tree.AddVariable(Common::SharedTreeVariables::SurgeTolerance, 0.0f);
    // The distance LocatePlayer writes is squared.
    tree.SetTick([dot, distance, ahead, behind](Engine::BehaviourTree& t) {
        // Comparing squares avoids a root: 13 units arrive as 169, above 144, and count as far,
        // while exactly 12 do not.
        const bool far = t.Get(distance) > RubberBandDistance * RubberBandDistance;
        // The two flags cannot both be true: within the distance, or with a dot of exactly 0, both
        // are cleared.
        t.Set(ahead, far && t.Get(dot) > 0.0f);
        t.Set(behind, far && t.Get(dot) < 0.0f);
    });
}

}  // namespace

Runner BuildRunner(Engine::Scene& scene, Engine::SplinePath& path) {
    Runner out;
    Engine::Layers& layers = scene.GetWorld().GetLayers();
    GameObject& root = scene.CreateGameObject("Zephran");
    root.SetTag("Player");
    AddTimeline(root, ZephranScene::LevelClock);
    auto& follower = root.AddComponent<Engine::SplineFollower>();
    follower.path = &path;
    auto& controller = root.AddComponent<ZephranController>();
    controller.path = &follower;
    controller.boostCurve = BoostCurve();

    GameObject& wallObject = Child(root, "Wall Running");
    auto& wall = wallObject.AddComponent<WallRunning>();
    // The autopilot draws its head yaw from 20 to 26 degrees, so a limit raised into that range
    // could leave its turns without effect.
    wall.minYawAngle = 15.0f;
    // The offset is -(4 - 1.5) = -2.5, so the figure hangs below the tube's axis and a turn about
    // that axis carries it round the wall at a constant radius.
    GameObject& floorObject = Child(wallObject, "Floor Alignment", Vector3(0.0f, -(Course::TubeRadius - Course::RunHeight), 0.0f));
    floorObject.SetLayer(layers.NameToLayer(ZephranScene::PlayerLayerName));
    auto& floor = floorObject.AddComponent<FloorAlignment>();
    // The mask holds just the layer BuildTube gives the tube's walls. The body's own collider is
    // on the player layer, so it cannot be taken for the floor.
    floor.raycastLayer = layers.GetMask({ZephranScene::FloorLayerName});
    // The body rides on the turning rig, so turning away from a barrier dodges it.
    floorObject.AddComponent<Engine::Rigidbody>().SetIsKinematic(true);
    // This collider sits below the root that holds ZephranController, which is why the finish
    // climbs to the root before it searches for a racer.
    floorObject.AddComponent<Engine::SphereCollider>().SetRadius(0.4f);

    GameObject& cameraRig = Child(floorObject, "Camera Rig");
    GameObject& head = Child(cameraRig, "Main Camera");
    head.SetTag("MainCamera");
    head.AddComponent<Engine::Camera>();
    out.listener = &head.AddComponent<Engine::AudioListener>();
    wall.cameraTransform = &head;
    // The hands hang from the rig beside the head, not under it, so turning the head does not
    // swing them.
    controller.rightHand = &AddHand(cameraRig, "Right Hand", Hand::Right, Vector3(0.2f, -0.5f, 0.3f));
    controller.leftHand = &AddHand(cameraRig, "Left Hand", Hand::Left, Vector3(-0.2f, -0.5f, 0.3f));
    controller.wallRunningComponent = &wall;
    controller.floorAlignmentComponent = &floor;
    out.controller = &controller;
    out.body = &floorObject;
    out.head = &head;
    return out;
}

SurgeController& BuildRival(Engine::Scene& scene) {
    const float floorHeight = -(Course::TubeRadius - 1.0f);
    GameObject& rival = scene.CreateGameObject("Surge");
    // At 1.2 to the side and 3 below the axis, the centre lies about 3.23 from it. With the radius
    // of 0.5 the rival reaches 3.73, still inside the tube's 4.
    rival.GetTransform().SetPosition(Vector3(1.2f, floorHeight, 0.0f));
    AddTimeline(rival, ZephranScene::LevelClock);
    rival.AddComponent<Engine::Rigidbody>().SetIsKinematic(true);
    rival.AddComponent<Engine::SphereCollider>().SetRadius(0.5f);
    // The rival's taunt, fired a while after the runner's first knock.
    auto moves = std::make_shared<Engine::AnimatorController>("Surge");
    moves->AddTrigger("Taunt");
    rival.AddComponent<Engine::Animator>(moves);
    AddRivalTree(rival);
    rival.AddComponent<Common::LocatePlayer>();
    auto& surge = rival.AddComponent<SurgeController>();
    GameObject& route = scene.CreateGameObject("Surge Route");
    // Gives ten waypoints, from 20 to 200 along the track. The last lies beyond the finish at 190,
    // so a rival heading for it has to cross the finish volume.
    for (int i = 1; i * 20.0f <= Course::PathLength; ++i) {
        GameObject& point = Child(route, "Waypoint " + std::to_string(i), Vector3(1.2f, floorHeight, 20.0f * static_cast<float>(i)));
        auto& sphere = point.AddComponent<Engine::SphereCollider>();
        sphere.SetRadius(1.5f);
        sphere.SetIsTrigger(true);
        // Added in order of distance, so the list runs from the start of the track to its end.
        surge.waypoints.emplace_back(&sphere);
    }
    return surge;
}

}  // namespace Zephran::Content::Steps
