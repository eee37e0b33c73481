#include "episodes/orthelle/content/PlayerContent.h"

#include <memory>

#include "common/HapticFeedback.h"
#include "common/PostProcessVignetteController.h"
#include "common/scripts/audio/SoundCueEvent.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PostProcessingBehaviour.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/timecontrol/Timeline.h"
#include "engine/ui/Image.h"
#include "episodes/orthelle/OrthelleManager.h"
#include "episodes/orthelle/content/PreferredHandFists.h"
#include "episodes/orthelle/fx/DemiGoddess_WeaponMaterialController.h"
#include "episodes/orthelle/PostProcessDepthGrayscale.h"
#include "episodes/orthelle/prototype/DashArc.h"
#include "episodes/orthelle/prototype/FistSpeedTracker.h"
#include "episodes/orthelle/prototype/FistsRagdoll.h"
#include "episodes/orthelle/prototype/HandSpeedTracker.h"
#include "episodes/orthelle/prototype/QXControllerLeftHand.h"
#include "episodes/orthelle/prototype/QXControllerRightHand.h"
#include "episodes/orthelle/prototype/QXMobileHandsController.h"
#include "episodes/orthelle/prototype/QXRespawn.h"
#include "episodes/orthelle/prototype/ShieldRagdoll.h"
#include "episodes/orthelle/prototype/SwipeRecorder.h"
#include "episodes/orthelle/prototype/SwordRagdoll.h"
#include "episodes/orthelle/prototype/WeaponTransformation.h"
#include "episodes/orthelle/qx/Boosh.h"
#include "episodes/orthelle/qx/BracerBooshWatcher.h"
#include "episodes/orthelle/qx/CameraVignette.h"
#include "episodes/orthelle/qx/DemiGoddess.h"
#include "episodes/orthelle/qx/WeaponMovement.h"
#include "framework/game/LevelData.h"

namespace Orthelle::Content {

namespace {

using Engine::GameObject;
using Engine::Vector3;
namespace P = Orthelle::Prototype;

// The layer raycasts skip: the player's own volumes must never be taken for a dash target.
constexpr int IgnoreRaycastLayer = 2;

GameObject& Child(GameObject& parent, const char* name, const Vector3& at = Vector3(0.0f)) {
    GameObject& child = parent.CreateChild(name);
    child.GetTransform().SetLocalPosition(at);
    return child;
}

// A trigger volume with the kinematic body that makes it report contacts.
void AddVolume(GameObject& object, const Vector3& size) {
    object.SetLayer(IgnoreRaycastLayer);
    object.AddComponent<Engine::Rigidbody>().SetIsKinematic(true);
    auto& box = object.AddComponent<Engine::BoxCollider>();
    box.SetSize(size);
    box.SetIsTrigger(true);
}

std::shared_ptr<Engine::AnimatorController> Controller(const char* name, const char* const* states, std::size_t count) {
    auto controller = std::make_shared<Engine::AnimatorController>(name);
    for (std::size_t i = 0; i < count; ++i)
        controller->AddState(states[i], std::make_shared<Engine::AnimationClip>(states[i], 0.5f, i == 0));
    return controller;
}

Common::HapticFeedback& AddHaptic(GameObject& object, OrthelleManager& manager, Common::HapticFeedback::Hand hand,
                                  Engine::Timeline* clock) {
    auto& haptic = object.AddComponent<Common::HapticFeedback>();
    haptic.timelineComponent.Reset(clock);
    haptic.gameManager.Reset(&manager);
    haptic.hand = hand;
    haptic.hapticCurve = Engine::AnimationCurve({{0.0f, 1.0f, 0.0f, 0.0f}, {0.2f, 0.0f, 0.0f, 0.0f}});
    return haptic;
}

// The sword's object sits mid-blade: its speed, which decides whether a swing strikes, is the blade's
// rather than the grip's, and turning it upright for the one-controller layout keeps the blade in reach.
P::SwordRagdoll& AddSword(GameObject& hand, const char* name, OrthelleManager& manager) {
    GameObject& object = Child(hand, name, {0.0f, 0.0f, 0.65f});
    object.SetTag("Sword");
    AddVolume(object, {0.08f, 0.08f, 1.1f});
    auto& sword = object.AddComponent<P::SwordRagdoll>();
    sword.GameManagerRef.Reset(&manager);
    sword.ContactPoint.Reset(&Child(object, "Contact Point", {0.0f, 0.0f, 0.25f}));
    return sword;
}

P::ShieldRagdoll& AddShield(GameObject& hand, const char* name, OrthelleManager& manager) {
    GameObject& object = Child(hand, name, {0.0f, 0.0f, 0.2f});
    object.SetTag("Shield");
    AddVolume(object, {0.6f, 0.7f, 0.1f});
    auto& shield = object.AddComponent<P::ShieldRagdoll>();
    shield.GameManagerRef.Reset(&manager);
    return shield;
}

// A goddess weapon's mesh: its own glow, an emission map that slides across it while it is out.
void AddGoddessGlow(GameObject& weapon, const Engine::MaterialPtr& glow) {
    weapon.AddComponent<Engine::MeshRenderer>().SetSharedMaterial(glow);
    weapon.AddComponent<FX::DemiGoddess_WeaponMaterialController>();
}

}  // namespace

void PlayerContent::Build(Engine::Scene& scene, const OrthelleScene::Arena& arena) {
    GameObject* rigPtr = arena.player;
    GameObject* headPtr = arena.head;
    OrthelleManager* managerPtr = arena.managers ? arena.managers->GetComponent<OrthelleManager>() : nullptr;
    if (!rigPtr || !headPtr || !managerPtr) return;
    GameObject& rig = *rigPtr;
    GameObject& head = *headPtr;
    OrthelleManager& manager = *managerPtr;
    Engine::Timeline* clock = rig.GetComponent<Engine::Timeline>();

    // The rig is what the dash moves and stands on the floor; the camera sits under an offset object
    // of its own, which is what the level lifts to eye height on the single-controller layout.
    GameObject& cameraOffset = Child(rig, "Camera Offset");
    head.GetTransform().SetParent(&cameraOffset.GetTransform(), false);

    // Dash and respawn.
    auto& rigCue = rig.AddComponent<Common::Scripts::Audio::SoundCueEvent>();
    rigCue.position.Reset(&rig);
    GameObject& marker = scene.CreateGameObject("Landing Icon");
    GameObject& lines = Child(head, "Speedlines", {0.0f, 0.0f, 1.0f});
    lines.AddComponent<Engine::ParticleSystem>();
    auto& fade = Child(head, "Fade Image").AddComponent<Engine::Image>();
    fade.color = Engine::Color::Clear();
    auto& dash = rig.AddComponent<P::DashArc>();
    dash.GameManagerRef.Reset(&manager);
    dash.LandingIcon.Reset(&marker);
    dash.Speedlines.Reset(&lines);
    dash.FadeImage.Reset(&fade);
    // The rig stands on the floor at y = 0 in this arena.
    dash.RespawnPosition = {1.5f, 0.0f, -22.5f};
    // The arc's start velocity is the straight phase's displacement per physics step times this
    // multiplier; as many steps as a second holds makes it the straight phase's own speed, so the fall
    // carries on from the dash instead of flying several times as fast, far past the walls.
    if (const float step = Engine::Time::FixedDeltaTime(); step > 0.0f) dash.VelMult = 1.0f / step;
    rig.AddComponent<P::QXRespawn>();

    // The dash's vignette: a screen effect of the main camera, switched on for the length of a dash.
    head.AddComponent<Engine::PostProcessingBehaviour>().profile = std::make_shared<Engine::PostProcessingProfile>("Arena Effects");
    GameObject& dashEffects = Child(head, "Dash Effects");
    dashEffects.AddComponent<PostProcessVignetteController>().SetEnabled(false);
    if (auto* vignette = head.GetComponent<QX::CameraVignette>()) {
        vignette->ThisDash.Reset(&dash);
        vignette->DashPpController.Reset(&dashEffects);
    }

    // The two-hand rig: the controller's hand follows the controller, the other hand's group follows the
    // head, holding its hand below and ahead of the eyes (the places are the controller's until it moves).
    GameObject& hands = Child(rig, HandsControllerName);
    GameObject& leftRig = Child(hands, "Left Hand Rig");
    auto& leftMover = leftRig.AddComponent<QX::WeaponMovement>();
    GameObject& rightRig = Child(hands, "Right Hand Rig");
    auto& rightMover = rightRig.AddComponent<QX::WeaponMovement>();
    GameObject& leftHandObject = Child(leftRig, "Left Hand", {-0.25f, -0.35f, 0.35f});
    GameObject& rightHandObject = Child(rightRig, "Right Hand", {0.25f, -0.35f, 0.35f});
    auto handController = Controller("Hands", HandStates, std::size(HandStates));
    auto& leftAnim = leftHandObject.AddComponent<Engine::Animator>(handController);
    auto& rightAnim = rightHandObject.AddComponent<Engine::Animator>(handController);

    auto& leftShield = AddShield(leftHandObject, "Left Shield", manager);
    auto& leftSword = AddSword(leftHandObject, "Left Sword", manager);
    auto& rightSword = AddSword(rightHandObject, "Right Sword", manager);
    auto& rightShield = AddShield(rightHandObject, "Right Shield", manager);
    leftShield.SwordScript.Reset(&rightSword);
    rightSword.ShieldScript.Reset(&leftShield);
    leftSword.ShieldScript.Reset(&rightShield);
    rightShield.SwordScript.Reset(&leftSword);

    // The weapons dissolve into the goddess form and come back after it.
    auto dissolve = std::make_shared<Engine::Material>("Weapon Dissolve");
    for (GameObject* weapon : {&leftShield.GetGameObject(), &leftSword.GetGameObject(), &rightSword.GetGameObject(),
                               &rightShield.GetGameObject()}) {
        auto& renderer = weapon->AddComponent<Engine::MeshRenderer>();
        auto material = std::make_shared<Engine::Material>(weapon->Name());
        renderer.SetSharedMaterial(material);
        auto& transformation = weapon->GetTransform().Parent()->GetGameObject().AddComponent<P::WeaponTransformation>();
        transformation.weapon.Reset(weapon);
        transformation.rend.Reset(&renderer);
        transformation.origMaterial = material;
        transformation.FXMaterial = dissolve;
        transformation.timeline.Reset(clock);
    }

    // The single-controller fists: punch with the controller's hand, out only in the goddess form.
    GameObject& fists = Child(rightHandObject, "Mobile Fists");
    fists.SetActive(false);
    auto& fistsAnim = fists.AddComponent<Engine::Animator>(Controller("Fists", FistStates, std::size(FistStates)));
    auto& fistsMover = fists.AddComponent<QX::WeaponMovement>();
    fistsMover.SetEnabled(false);
    P::FistSpeedTracker* trackers[2] = {};
    auto glow = std::make_shared<Engine::Material>("Goddess Fists");
    glow->SetTexture(FX::DemiGoddess_WeaponMaterialController::EmissionMapProperty, std::make_shared<Engine::Texture>("Goddess Glow"));
    for (Hands side : {Hands::Left, Hands::Right}) {
        const bool left = side == Hands::Left;
        GameObject& fist = Child(fists, left ? "Fist L" : "Fist R", {left ? -0.12f : 0.12f, 0.0f, 0.35f});
        AddVolume(fist, {0.15f, 0.15f, 0.2f});
        AddGoddessGlow(fist, glow);
        auto& blow = fist.AddComponent<P::FistsRagdoll>();
        blow.Hand = side;
        blow.GameManagerRef.Reset(&manager);
        auto& tracker = fist.AddComponent<P::FistSpeedTracker>();
        tracker.Timeline.Reset(clock);
        tracker.Head.Reset(&head);
        trackers[left ? 0 : 1] = &tracker;
    }

    auto& recorder = hands.AddComponent<P::SwipeRecorder>();
    recorder.Timeline.Reset(clock);
    recorder.GameManagerRef.Reset(&manager);
    GameObject& strokeText = Child(head, "Stroke Info", {0.0f, -0.5f, 2.0f});
    recorder.Durationtext.Reset(&Child(strokeText, "Duration").AddComponent<Engine::TextMesh>());
    recorder.LengthText.Reset(&Child(strokeText, "Length").AddComponent<Engine::TextMesh>());
    recorder.DirectionText.Reset(&Child(strokeText, "Direction").AddComponent<Engine::TextMesh>());

    // The goddess form and its area attack.
    GameObject& form = Child(rig, "Goddess Form");
    auto& formCue = form.AddComponent<Common::Scripts::Audio::SoundCueEvent>();
    formCue.position.Reset(&form);
    auto& goddess = form.AddComponent<QX::DemiGoddess>();
    // The patterns play on the form's own object: the hand objects are hidden during the form on the
    // one-controller layout, and a pattern started on a hidden object could not run.
    goddess.HapticL.Reset(&AddHaptic(form, manager, Common::HapticFeedback::Hand::Left, clock));
    goddess.HapticR.Reset(&AddHaptic(form, manager, Common::HapticFeedback::Hand::Right, clock));
    goddess.MobileFists.Reset(&fists);
    // During the form the fists take the place of both hands: the controller's hand keeps only the
    // fists, the head-following hand goes. Laid out for a right-handed player; the mirror image for a
    // left-handed one is chosen when the level starts.
    for (GameObject* shown : {&leftRig, &rightSword.GetGameObject(), &rightShield.GetGameObject()}) goddess.MobileHands.emplace_back(shown);
    auto& mirror = hands.AddComponent<PreferredHandFists>();
    mirror.GameManagerRef.Reset(&manager);
    mirror.Form.Reset(&goddess);
    mirror.Fists.Reset(&fists);
    mirror.LeftHand.Reset(&leftHandObject);
    for (GameObject* shown : {&rightRig, &leftSword.GetGameObject(), &leftShield.GetGameObject()})
        mirror.LeftHandedMobileHands.emplace_back(shown);

    // Each forearm wears a bracer that blocks blows and turns shots aside, in either form while its
    // hand is shown. Only the right one carries a hand tracker: with one controller it names its
    // hand, with two a bracer without one is the left.
    for (GameObject* hand : {&leftHandObject, &rightHandObject}) {
        const bool left = hand == &leftHandObject;
        GameObject& bracer = Child(*hand, "Bracer", {0.0f, 0.0f, -0.12f});
        bracer.SetTag("BracerBlocker");
        AddVolume(bracer, {0.08f, 0.08f, 0.25f});
        auto& renderer = bracer.AddComponent<Engine::MeshRenderer>();
        renderer.SetSharedMaterial(std::make_shared<Engine::Material>("Bracer"));
        goddess.PcHandMeshRenderers.emplace_back(&renderer);
        auto& watcher = bracer.AddComponent<QX::BracerBooshWatcher>();
        watcher.Hand = left ? Hands::Left : Hands::Right;
        watcher.DemiGoddessRef.Reset(&goddess);
        watcher.OtherHand.Reset(left ? &rightHandObject : &leftHandObject);
        (left ? goddess.BracerBooshWatcherL : goddess.BracerBooshWatcherR).Reset(&watcher);
        if (left) continue;
        auto& tracker = bracer.AddComponent<P::HandSpeedTracker>();
        tracker.ThisHand = Hands::Right;
        tracker.timeline.Reset(clock);
        tracker.Sword.Reset(&rightSword);
    }
    Engine::Transform* hudAt = head.GetTransform().Find("HUD");
    GameObject& hud = hudAt ? hudAt->GetGameObject() : head;
    goddess.DemiGoddessIcon.Reset(&Child(hud, "Goddess Icon", {0.3f, -0.3f, 2.0f}));

    GameObject& blast = Child(rig, "Area Attack");
    auto& blastCue = blast.AddComponent<Common::Scripts::Audio::SoundCueEvent>();
    blastCue.position.Reset(&blast);
    blast.AddComponent<Engine::Rigidbody>().SetIsKinematic(true);
    auto& boosh = blast.AddComponent<QX::Boosh>();
    boosh.FxBoosh.Reset(&Child(blast, "Blast Effect"));
    boosh.BooshIcon.Reset(&Child(hud, "Area Attack Icon", {-0.3f, -0.3f, 2.0f}));
    // The arena's glowing barrier, hidden while a blast sweeps out (the wall colliders stay).
    boosh.Walls.Reset(&scene.CreateGameObject("Barrier Effect"));
    boosh.HapticL = goddess.HapticL;
    boosh.HapticR = goddess.HapticR;
    auto& ring = head.AddComponent<PostProcessDepthGrayscale>();
    ring.mat = std::make_shared<Engine::Material>("Boosh Ring");
    ring.SetEnabled(false);

    auto& mobile = hands.AddComponent<P::QXMobileHandsController>();
    // The arm model places the controller's hand relative to the eyes, which the one-controller
    // layout lifts to standing height above the rig.
    mobile.MobileHandsPosition = {0.0f, QuorvexVR::Application::Game::LevelData::AverageEyeLevelStanding, 0.0f};
    mobile.Timeline.Reset(clock);
    mobile.GameManagerRef.Reset(&manager);
    mobile.BooshRef.Reset(&boosh);
    mobile.RightSword.Reset(&rightSword.GetGameObject());
    mobile.LeftSword.Reset(&leftSword.GetGameObject());
    mobile.LeftHandAnim.Reset(&leftAnim);
    mobile.RightHandAnim.Reset(&rightAnim);
    mobile.FistsAnim.Reset(&fistsAnim);
    mobile.LeftHandWepMov.Reset(&leftMover);
    mobile.RightHandWepMov.Reset(&rightMover);
    mobile.FistsWepMov.Reset(&fistsMover);
    mobile.FistSpeedTrackL.Reset(trackers[0]);
    mobile.FistSpeedTrackR.Reset(trackers[1]);
    for (P::FistSpeedTracker* tracker : trackers) tracker->QXMobileHandscontroller.Reset(&mobile);

    // The hands take the controller's pose every physics step, the step on which the weapons measure
    // their speed, so a steady swing reads as a steady speed.
    auto& left = leftHandObject.AddComponent<P::QXControllerLeftHand>();
    left.usePhysicsTick = true;
    left.activeHand = Common::Input::HandController::Hand::Left;
    left.OrthelleManagerRef.Reset(&manager);
    left.LeftShield.Reset(&leftShield.GetGameObject());
    left.LeftSword.Reset(&leftSword.GetGameObject());
    auto& right = rightHandObject.AddComponent<P::QXControllerRightHand>();
    right.usePhysicsTick = true;
    right.activeHand = Common::Input::HandController::Hand::Right;
    right.OrthelleManagerRef.Reset(&manager);
    right.RightSword.Reset(&rightSword.GetGameObject());
    right.RightShield.Reset(&rightShield.GetGameObject());
    manager.leftHandController.Reset(&left);
    manager.rightHandController.Reset(&right);
}

}  // namespace Orthelle::Content
