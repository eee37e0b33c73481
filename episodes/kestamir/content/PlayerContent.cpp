/*
 * Builds the player as a tree: the flying body, the head below it, and below the head both hands
 * and the wrong-way panel. The rig comes first because it fills level.controller, which the head
 * and the hands read, and the head next because the rest hangs from it. Along the way the parts
 * are handed to the game manager, the flight controller and the Level, from which the enemy and
 * strike builders later take the rig and the hands. The level's manager must already be there.
 */
#include "common/scripts/audio/SoundCueEvent.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Color.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/Image.h"
#include "episodes/kestamir/BoostTouchInput.h"
#include "episodes/kestamir/HeatVision.h"
#include "episodes/kestamir/KestamirAudioController.h"
#include "episodes/kestamir/KestamirController.h"
#include "episodes/kestamir/KestamirGameManager.h"
#include "episodes/kestamir/KestamirHand.h"
#include "episodes/kestamir/KmirWaypointTracker.h"
#include "episodes/kestamir/WrongWayArrowBehavior.h"
#include "episodes/kestamir/WrongWayDimmerController.h"
#include "episodes/kestamir/content/ContentParts.h"
#include "framework/blocks/ObjectHealth.h"

namespace Kestamir::Content {

namespace {

using Engine::GameObject;
using Engine::Vector3;
using Hand = Common::Input::HandController::Hand;

// The place is given in the parent's space, so the child keeps its offset as the parent moves.
GameObject& Child(GameObject& parent, const char* name, const Vector3& at) {
    GameObject& child = parent.CreateChild(name);
    child.GetTransform().SetLocalPosition(at);
    return child;
}

// The flying body at the start of the course, with its health, flight, boost swipe and the tracker of
// the waypoints it passes. A hit's damage report slows the flight.
GameObject& BuildRig(Engine::Scene& scene, KestamirScene::Level& level) {
    GameObject& rig = scene.CreateGameObject("Kestamir");
    rig.SetTag("Player");
    // The enemies' guns mask their rays to this layer alone, so the rig, which carries the body's
    // sphere collider, must be on it to be hit.
    rig.SetLayer(scene.GetWorld().GetLayers().NameToLayer(KestamirGameManager::PlayerLayerName));
    rig.GetTransform().SetPosition({0.0f, KestamirScene::CourseHeight, 0.0f});
    AddTimeline(rig);
    auto& body = rig.AddComponent<Engine::Rigidbody>();
    body.SetUseGravity(false);
    // Kinematic and free of gravity, the body is moved by code and not by forces. It must still be
    // there: the enemies carry no rigidbody, and two colliders without one never report a meeting,
    // so their reach volumes would miss the player.
    body.SetIsKinematic(true);
    rig.AddComponent<Engine::SphereCollider>().SetRadius(1.0f);
    auto& health = rig.AddComponent<QuorvexVR::Application::Game::ObjectHealth>();
    auto& flight = rig.AddComponent<KestamirController>();
    flight.kestamirGameManager.Reset(level.manager.Get());
    auto& sounds = rig.AddComponent<Common::Scripts::Audio::SoundCueEvent>();
    sounds.position.Reset(&rig);
    auto& audio = rig.AddComponent<KestamirAudioController>();
    audio.soundCueEvent.Reset(&sounds);
    // BuildHead copies this handle into the heat vision, so it has to be set before the head is
    // built.
    flight.audioController.Reset(&audio);
    flight.fxBoost.Reset(&Child(rig, "Boost Streaks", {0.0f, 0.0f, 2.0f}).AddComponent<Engine::ParticleSystem>());
    flight.fxHitImpact.Reset(&Child(rig, "Hit Impact", {0.0f, 1.0f, 0.5f}).AddComponent<Engine::ParticleSystem>());
    auto& boost = rig.AddComponent<BoostTouchInput>();
    boost.kestamirController.Reset(&flight);
    boost.kestamirGameManager.Reset(level.manager.Get());
    level.tracker = &rig.AddComponent<KmirWaypointTracker>();
    // Held as a handle so that a damage report arriving after the controller is gone is dropped.
    const Engine::Handle<KestamirController> reacting(&flight);
    health.onDamageReceived.AddListener([reacting](GameObject&) {
        if (KestamirController* live = reacting.Get()) live->OnHealthDamage();
    });
    // The manager keeps two handles to this same component; a replacement has to go into both.
    level.manager->kestamir.Reset(&flight);
    level.manager->kestamirController.Reset(&flight);
    level.rig = &rig;
    level.controller = &flight;
    return rig;
}

// The head: the main camera at eye height, with the level's listener and the heat vision's two beams.
GameObject& BuildHead(GameObject& rig, KestamirScene::Level& level) {
    // The offset is from the rig, so at the start the eyes are at 15 + 1.6 = 16.6 in the world.
    GameObject& head = Child(rig, "Main Camera", {0.0f, KestamirScene::EyeHeight, 0.0f});
    head.SetTag("MainCamera");
    head.AddComponent<Engine::Camera>();
    level.manager->audioListener.Reset(&head.AddComponent<Engine::AudioListener>());
    auto& heat = head.AddComponent<HeatVision>();
    // The wide reach spheres round the enemies' guns are on another layer, so they cannot take the
    // ray before a body does.
    heat.raycastLayer = rig.GetWorld().GetLayers().GetMask({KestamirScene::SkarnidLayer});
    heat.stunTimeOnDamage = 1.0f;
    heat.audioController.Reset(level.controller->audioController.Get());
    // The sign of x picks the handle: -0.03 goes to the left beam and 0.03 to the right. An offset
    // of 0 would count as right.
    for (auto [name, x] : {std::pair{"Left Beam", -0.03f}, std::pair{"Right Beam", 0.03f}}) {
        GameObject& beam = Child(head, name, {x, 0.0f, 0.1f});
        beam.SetActive(false);
        (x < 0.0f ? heat.leftBeam : heat.rightBeam).Reset(&beam);
    }
    level.manager->heatVisionComponent.Reset(&heat);
    level.heatVision = &heat;
    level.head = &head;
    return head;
}

// A hand below the head: its rest place, the hand that moves from it and the point it reaches on a
// boost, with a mesh whose second blend shape is the boost pose.
KestamirHand& BuildHand(GameObject& head, KestamirScene::Level& level, Hand hand) {
    const bool right = hand == Hand::Right;
    // Mirrors the hand about the middle of the head, 0.25 to the right or to the left.
    const float side = right ? 0.25f : -0.25f;
    GameObject& rest = Child(head, right ? "Right Hand Rest" : "Left Hand Rest", {side, -0.35f, 0.3f});
    // Only the rest place gets the layer here; the hand object below it, which carries the
    // punching volume, gets it when the punches are bound.
    rest.SetLayer(head.GetWorld().GetLayers().NameToLayer(KestamirGameManager::HandsLayerName));
    // Hangs from the rest place and not from the moving hand, else the goal would run ahead of the
    // hand that reaches for it.
    GameObject& end = Child(rest, "Boost End Point", {0.0f, 0.1f, 0.5f});
    GameObject& object = Child(rest, right ? "Right Hand" : "Left Hand", {0.0f, 0.0f, 0.0f});
    auto& mesh = object.AddComponent<Engine::SkinnedMeshRenderer>();
    // Two shapes make the indices 0 and 1 valid, and the boost pose is index 1.
    mesh.SetBlendShapeCount(2);
    auto& controller = object.AddComponent<KestamirHand>();
    controller.activeHand = hand;
    controller.boostEndPoint.Reset(&end);
    controller.skinRenderer.Reset(&mesh);
    controller.kestamirGameManager.Reset(level.manager.Get());
    (right ? level.manager->rightHand : level.manager->leftHand).Reset(&controller);
    (right ? level.controller->rightHand : level.controller->leftHand).Reset(&controller);
    return controller;
}

// The head-locked dark panel two levels below the head, and its two arrows on the panel's clock.
void BuildWrongWay(GameObject& head, KestamirScene::Level& level) {
    GameObject& canvas = Child(head, "Wrong Way Canvas", {0.0f, 0.0f, 0.4f});
    AddTimeline(canvas);
    GameObject& panel = Child(canvas, "Wrong Way Panel", {0.0f, 0.0f, 0.0f});
    // Starts fully transparent, so the panel does not darken the view until its colour is changed.
    panel.AddComponent<Engine::Image>().color = Engine::Color::Clear();
    auto& dimmer = panel.AddComponent<WrongWayDimmerController>();
    dimmer.kestamirGameManager.Reset(level.manager.Get());
    for (auto [name, x] : {std::pair{"Left Arrow", -0.1f}, std::pair{"Right Arrow", 0.1f}}) {
        // The small negative z brings the arrows to 0.39 from the eye against the panel's 0.4, so
        // they stand in front of it. The sign of x again chooses the handle.
        GameObject& arrow = Child(canvas, name, {x, 0.0f, -0.01f});
        arrow.AddComponent<Engine::Image>().color = Engine::Color::White();
        arrow.AddComponent<WrongWayArrowBehavior>();
        arrow.SetActive(false);
        (x < 0.0f ? dimmer.leftArrow : dimmer.rightArrow).Reset(&arrow);
    }
    level.dimmer = &dimmer;
}

}  // namespace

void PlayerContent::Build(Engine::Scene& scene, KestamirScene::Level& level) {
    GameObject& rig = BuildRig(scene, level);
    GameObject& head = BuildHead(rig, level);
    // Set here because the head does not exist yet when BuildRig makes the controller.
    level.controller->cameraTransform.Reset(&head);
    // Both hands go into the level because the strike builder fetches them from there to give them
    // their punching volumes.
    level.rightHand = &BuildHand(head, level, Hand::Right);
    level.leftHand = &BuildHand(head, level, Hand::Left);
    BuildWrongWay(head, level);
}

}  // namespace Kestamir::Content
