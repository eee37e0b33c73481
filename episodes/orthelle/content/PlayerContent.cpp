#include "episodes/orthelle/content/PlayerContent.h"

#include <memory>

#include "common/HapticFeedback.h"
#include "common/PostProcessVignetteController.h"
#include "common/scripts/audio/SoundCueEvent.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PostProcessingBehaviour.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Texture.h"
#include "engine/timecontrol/Timeline.h"
#include "engine/ui/Image.h"
#include "episodes/orthelle/OrthelleManager.h"
#include "episodes/orthelle/PostProcessDepthGrayscale.h"
#include "episodes/orthelle/content/PreferredHandFists.h"
#include "episodes/orthelle/fx/DemiGoddess_WeaponMaterialController.h"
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
constexpr int RaycastSkippedLayer = 2;

GameObject& ChildAt(GameObject& parent, const char* name, const Vector3& at = Vector3(0.0f)) {
    GameObject& child = parent.CreateChild(name);
    child.GetTransform().SetLocalPosition(at);
    return child;
}

// A trigger volume with the kinematic body that makes it report contacts.
void AddVolume(GameObject& object, const Vector3& size) {
    object.SetLayer(RaycastSkippedLayer);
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
    GameObject& object = ChildAt(hand, name, {0.0f, 0.0f, 0.65f});
    object.SetTag("Sword");
    AddVolume(object, {0.08f, 0.08f, 1.1f});
    auto& sword = object.AddComponent<P::SwordRagdoll>();
    sword.GameManagerRef.Reset(&manager);
    sword.ContactPoint.Reset(&ChildAt(object, "Contact Point", {0.0f, 0.0f, 0.25f}));
    return sword;
}

P::ShieldRagdoll& AddShield(GameObject& hand, const char* name, OrthelleManager& manager) {
    GameObject& object = ChildAt(hand, name, {0.0f, 0.0f, 0.2f});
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

// What the steps below build and hand to each other, in the order they build it.
struct Player {
    Player(Engine::Scene& scene, GameObject& rig, GameObject& head, OrthelleManager& manager)
        : scene(scene), rig(rig), head(head), manager(manager), clock(rig.GetComponent<Engine::Timeline>()) {}
    Engine::Scene& scene;
    GameObject& rig;
    GameObject& head;
    OrthelleManager& manager;
    Engine::Timeline* clock;
    P::DashArc* dash = nullptr;
    GameObject* hands = nullptr;
    GameObject* leftRig = nullptr;
    GameObject* rightRig = nullptr;
    QX::WeaponMovement* leftMover = nullptr;
    QX::WeaponMovement* rightMover = nullptr;
    GameObject* leftHand = nullptr;
    GameObject* rightHand = nullptr;
    Engine::Animator* leftAnim = nullptr;
    Engine::Animator* rightAnim = nullptr;
    P::ShieldRagdoll* leftShield = nullptr;
    P::SwordRagdoll* leftSword = nullptr;
    P::SwordRagdoll* rightSword = nullptr;
    P::ShieldRagdoll* rightShield = nullptr;
    GameObject* fists = nullptr;
    Engine::Animator* fistsAnim = nullptr;
    QX::WeaponMovement* fistsMover = nullptr;
    P::FistSpeedTracker* fistTrackers[2] = {};
    QX::DemiGoddess* goddess = nullptr;
    GameObject* hud = nullptr;
    QX::Boosh* boosh = nullptr;
};

// The rig is what the dash moves and stands on the floor; the camera sits under an offset object of
// its own, which is what the level lifts to eye height on the single-controller layout. The dash
// lands at the marker, shows speed lines on the way and fades out and in for a respawn.
void BuildDash(Player& p) {
    GameObject& cameraOffset = ChildAt(p.rig, "Camera Offset");
    p.head.GetTransform().SetParent(&cameraOffset.GetTransform(), false);

    auto& rigCue = p.rig.AddComponent<Common::Scripts::Audio::SoundCueEvent>();
    rigCue.position.Reset(&p.rig);
    GameObject& marker = p.scene.CreateGameObject("Landing Icon");
    GameObject& lines = ChildAt(p.head, "Speedlines", {0.0f, 0.0f, 1.0f});
    lines.AddComponent<Engine::ParticleSystem>();
    auto& fade = ChildAt(p.head, "Fade Image").AddComponent<Engine::Image>();
    fade.color = Engine::Color::Clear();
    auto& dash = p.rig.AddComponent<P::DashArc>();
    p.dash = &dash;
    dash.GameManagerRef.Reset(&p.manager);
    dash.LandingIcon.Reset(&marker);
    dash.Speedlines.Reset(&lines);
    dash.FadeImage.Reset(&fade);
    // The rig stands on the floor at y = 0 in this arena.
    dash.RespawnPosition = {1.5f, 0.0f, -22.5f};
    // The arc's start velocity is the straight phase's displacement per physics step times this
    // multiplier; as many steps as a second holds makes it the straight phase's own speed, so the fall
    // carries on from the dash instead of flying several times as fast, far past the walls.
    if (const float step = Engine::Time::FixedDeltaTime(); step > 0.0f) dash.VelMult = 1.0f / step;
    p.rig.AddComponent<P::QXRespawn>();
}

// The dash's vignette: a screen effect of the main camera, switched on for the length of a dash.
void BuildDashVignette(Player& p) {
    p.head.AddComponent<Engine::PostProcessingBehaviour>().profile = std::make_shared<Engine::PostProcessingProfile>("Arena Effects");
    GameObject& dashEffects = ChildAt(p.head, "Dash Effects");
    dashEffects.AddComponent<Common::PostProcessVignetteController>().SetEnabled(false);
    if (auto* vignette = p.head.GetComponent<QX::CameraVignette>()) {
        vignette->ThisDash.Reset(p.dash);
        vignette->DashPpController.Reset(&dashEffects);
    }
}

// The two-hand rig: the controller's hand follows the controller, the other hand's group follows the
// head, holding its hand below and ahead of the eyes (the places are the controller's until it moves).
void BuildHands(Player& p) {
    p.hands = &ChildAt(p.rig, PlayerContent::HandsControllerName);
    p.leftRig = &ChildAt(*p.hands, "Left Hand Rig");
    p.leftMover = &p.leftRig->AddComponent<QX::WeaponMovement>();
    p.rightRig = &ChildAt(*p.hands, "Right Hand Rig");
    p.rightMover = &p.rightRig->AddComponent<QX::WeaponMovement>();
    p.leftHand = &ChildAt(*p.leftRig, "Left Hand", {-0.25f, -0.35f, 0.35f});
    p.rightHand = &ChildAt(*p.rightRig, "Right Hand", {0.25f, -0.35f, 0.35f});
    auto handController = Controller("Hands", PlayerContent::HandStates, std::size(PlayerContent::HandStates));
    p.leftAnim = &p.leftHand->AddComponent<Engine::Animator>(handController);
    p.rightAnim = &p.rightHand->AddComponent<Engine::Animator>(handController);
}

// A sword and a shield in each hand; each weapon knows the other hand's partner.
void BuildWeapons(Player& p) {
    p.leftShield = &AddShield(*p.leftHand, "Left Shield", p.manager);
    p.leftSword = &AddSword(*p.leftHand, "Left Sword", p.manager);
    p.rightSword = &AddSword(*p.rightHand, "Right Sword", p.manager);
    p.rightShield = &AddShield(*p.rightHand, "Right Shield", p.manager);
    p.leftShield->SwordScript.Reset(p.rightSword);
    p.rightSword->ShieldScript.Reset(p.leftShield);
    p.leftSword->ShieldScript.Reset(p.rightShield);
    p.rightShield->SwordScript.Reset(p.leftSword);
}

// The weapons dissolve into the goddess form and come back after it.
void BuildWeaponDissolve(Player& p) {
    auto dissolve = std::make_shared<Engine::Material>("Weapon Dissolve");
    for (GameObject* weapon : {&p.leftShield->GetGameObject(), &p.leftSword->GetGameObject(), &p.rightSword->GetGameObject(),
                               &p.rightShield->GetGameObject()}) {
        auto& renderer = weapon->AddComponent<Engine::MeshRenderer>();
        auto material = std::make_shared<Engine::Material>(weapon->Name());
        renderer.SetSharedMaterial(material);
        auto& transformation = weapon->GetTransform().Parent()->GetGameObject().AddComponent<P::WeaponTransformation>();
        transformation.weapon.Reset(weapon);
        transformation.rend.Reset(&renderer);
        transformation.origMaterial = material;
        transformation.FXMaterial = dissolve;
        transformation.timeline.Reset(p.clock);
    }
}

// The single-controller fists: punch with the controller's hand, out only in the goddess form.
void BuildFists(Player& p) {
    p.fists = &ChildAt(*p.rightHand, "Mobile Fists");
    p.fists->SetActive(false);
    p.fistsAnim = &p.fists->AddComponent<Engine::Animator>(Controller("Fists", PlayerContent::FistStates, std::size(PlayerContent::FistStates)));
    p.fistsMover = &p.fists->AddComponent<QX::WeaponMovement>();
    p.fistsMover->SetEnabled(false);
    auto glow = std::make_shared<Engine::Material>("Goddess Fists");
    glow->SetTexture(FX::DemiGoddess_WeaponMaterialController::EmissionMapProperty, std::make_shared<Engine::Texture>("Goddess Glow"));
    for (Hands side : {Hands::Left, Hands::Right}) {
        const bool left = side == Hands::Left;
        GameObject& fist = ChildAt(*p.fists, left ? "Fist L" : "Fist R", {left ? -0.12f : 0.12f, 0.0f, 0.35f});
        AddVolume(fist, {0.15f, 0.15f, 0.2f});
        AddGoddessGlow(fist, glow);
        auto& blow = fist.AddComponent<P::FistsRagdoll>();
        blow.Hand = side;
        blow.GameManagerRef.Reset(&p.manager);
        auto& tracker = fist.AddComponent<P::FistSpeedTracker>();
        tracker.Timeline.Reset(p.clock);
        tracker.Head.Reset(&p.head);
        p.fistTrackers[left ? 0 : 1] = &tracker;
    }
}

// The stroke recogniser, with the heads-up lines that show the last stroke.
void BuildSwipeRecorder(Player& p) {
    auto& recorder = p.hands->AddComponent<P::SwipeRecorder>();
    recorder.Timeline.Reset(p.clock);
    recorder.GameManagerRef.Reset(&p.manager);
    GameObject& strokeText = ChildAt(p.head, "Stroke Info", {0.0f, -0.5f, 2.0f});
    recorder.Durationtext.Reset(&ChildAt(strokeText, "Duration").AddComponent<Engine::TextMesh>());
    recorder.LengthText.Reset(&ChildAt(strokeText, "Length").AddComponent<Engine::TextMesh>());
    recorder.DirectionText.Reset(&ChildAt(strokeText, "Direction").AddComponent<Engine::TextMesh>());
}

// The goddess form, with its haptics, and which hand objects it hides for the fists.
void BuildGoddessForm(Player& p) {
    GameObject& form = ChildAt(p.rig, "Goddess Form");
    auto& formCue = form.AddComponent<Common::Scripts::Audio::SoundCueEvent>();
    formCue.position.Reset(&form);
    auto& goddess = form.AddComponent<QX::DemiGoddess>();
    p.goddess = &goddess;
    // The patterns play on the form's own object: the hand objects are hidden during the form on the
    // one-controller layout, and a pattern started on a hidden object could not run.
    goddess.HapticL.Reset(&AddHaptic(form, p.manager, Common::HapticFeedback::Hand::Left, p.clock));
    goddess.HapticR.Reset(&AddHaptic(form, p.manager, Common::HapticFeedback::Hand::Right, p.clock));
    goddess.MobileFists.Reset(p.fists);
    // During the form the fists take the place of both hands: the controller's hand keeps only the
    // fists, the head-following hand goes. Laid out for a right-handed player; the mirror image for a
    // left-handed one is chosen when the level starts.
    for (GameObject* shown : {p.leftRig, &p.rightSword->GetGameObject(), &p.rightShield->GetGameObject()})
        goddess.MobileHands.emplace_back(shown);
    auto& mirror = p.hands->AddComponent<PreferredHandFists>();
    mirror.GameManagerRef.Reset(&p.manager);
    mirror.Form.Reset(&goddess);
    mirror.Fists.Reset(p.fists);
    mirror.LeftHand.Reset(p.leftHand);
    for (GameObject* shown : {p.rightRig, &p.leftSword->GetGameObject(), &p.leftShield->GetGameObject()})
        mirror.LeftHandedMobileHands.emplace_back(shown);
}

// Each forearm wears a bracer that blocks blows and turns shots aside, in either form while its hand
// is shown. Only the right one carries a hand tracker: with one controller it names its hand, with
// two a bracer without one is the left.
void BuildBracers(Player& p) {
    QX::DemiGoddess& goddess = *p.goddess;
    for (GameObject* hand : {p.leftHand, p.rightHand}) {
        const bool left = hand == p.leftHand;
        GameObject& bracer = ChildAt(*hand, "Bracer", {0.0f, 0.0f, -0.12f});
        bracer.SetTag("BracerBlocker");
        AddVolume(bracer, {0.08f, 0.08f, 0.25f});
        auto& renderer = bracer.AddComponent<Engine::MeshRenderer>();
        renderer.SetSharedMaterial(std::make_shared<Engine::Material>("Bracer"));
        goddess.PcHandMeshRenderers.emplace_back(&renderer);
        auto& watcher = bracer.AddComponent<QX::BracerBooshWatcher>();
        watcher.Hand = left ? Hands::Left : Hands::Right;
        watcher.DemiGoddessRef.Reset(&goddess);
        watcher.OtherHand.Reset(left ? p.rightHand : p.leftHand);
        (left ? goddess.BracerBooshWatcherL : goddess.BracerBooshWatcherR).Reset(&watcher);
        if (left) continue;
        auto& tracker = bracer.AddComponent<P::HandSpeedTracker>();
        tracker.ThisHand = Hands::Right;
        tracker.timeline.Reset(p.clock);
        tracker.Sword.Reset(p.rightSword);
    }
}

// The form's icon on the heads-up display (the head itself when the arena has none).
void BuildGoddessIcon(Player& p) {
    Engine::Transform* hudAt = p.head.GetTransform().Find("HUD");
    p.hud = hudAt ? &hudAt->GetGameObject() : &p.head;
    p.goddess->DemiGoddessIcon.Reset(&ChildAt(*p.hud, "Goddess Icon", {0.3f, -0.3f, 2.0f}));
}

// The area attack: its blast, icon and the barrier it hides, sharing the form's haptics, and the
// grey ring the camera draws while it sweeps out.
void BuildAreaAttack(Player& p) {
    GameObject& blast = ChildAt(p.rig, "Area Attack");
    auto& blastCue = blast.AddComponent<Common::Scripts::Audio::SoundCueEvent>();
    blastCue.position.Reset(&blast);
    blast.AddComponent<Engine::Rigidbody>().SetIsKinematic(true);
    auto& boosh = blast.AddComponent<QX::Boosh>();
    p.boosh = &boosh;
    boosh.FxBoosh.Reset(&ChildAt(blast, "Blast Effect"));
    boosh.BooshIcon.Reset(&ChildAt(*p.hud, "Area Attack Icon", {-0.3f, -0.3f, 2.0f}));
    // The arena's glowing barrier, hidden while a blast sweeps out (the wall colliders stay).
    boosh.Walls.Reset(&p.scene.CreateGameObject("Barrier Effect"));
    boosh.HapticL = p.goddess->HapticL;
    boosh.HapticR = p.goddess->HapticR;
    auto& ring = p.head.AddComponent<PostProcessDepthGrayscale>();
    ring.mat = std::make_shared<Engine::Material>("Boosh Ring");
    ring.SetEnabled(false);
}

// The single-controller hands controller, which ties the hands, fists, strokes and area attack together.
void BuildMobileHands(Player& p) {
    auto& mobile = p.hands->AddComponent<P::QXMobileHandsController>();
    // The arm model places the controller's hand relative to the eyes, which the one-controller
    // layout lifts to standing height above the rig.
    mobile.MobileHandsPosition = {0.0f, QuorvexVR::Application::Game::LevelData::AverageEyeLevelStanding, 0.0f};
    mobile.Timeline.Reset(p.clock);
    mobile.GameManagerRef.Reset(&p.manager);
    mobile.BooshRef.Reset(p.boosh);
    mobile.RightSword.Reset(&p.rightSword->GetGameObject());
    mobile.LeftSword.Reset(&p.leftSword->GetGameObject());
    mobile.LeftHandAnim.Reset(p.leftAnim);
    mobile.RightHandAnim.Reset(p.rightAnim);
    mobile.FistsAnim.Reset(p.fistsAnim);
    mobile.LeftHandWepMov.Reset(p.leftMover);
    mobile.RightHandWepMov.Reset(p.rightMover);
    mobile.FistsWepMov.Reset(p.fistsMover);
    mobile.FistSpeedTrackL.Reset(p.fistTrackers[0]);
    mobile.FistSpeedTrackR.Reset(p.fistTrackers[1]);
    for (P::FistSpeedTracker* tracker : p.fistTrackers) tracker->QXMobileHandscontroller.Reset(&mobile);
}

// The hands take the controller's pose every physics step, the step on which the weapons measure
// their speed, so a steady swing reads as a steady speed.
void BuildHandControllers(Player& p) {
    auto& left = p.leftHand->AddComponent<P::QXControllerLeftHand>();
    left.usePhysicsTick = true;
    left.activeHand = Common::Input::HandController::Hand::Left;
    left.OrthelleManagerRef.Reset(&p.manager);
    left.LeftShield.Reset(&p.leftShield->GetGameObject());
    left.LeftSword.Reset(&p.leftSword->GetGameObject());
    auto& right = p.rightHand->AddComponent<P::QXControllerRightHand>();
    right.usePhysicsTick = true;
    right.activeHand = Common::Input::HandController::Hand::Right;
    right.OrthelleManagerRef.Reset(&p.manager);
    right.RightSword.Reset(&p.rightSword->GetGameObject());
    right.RightShield.Reset(&p.rightShield->GetGameObject());
    p.manager.leftHandController.Reset(&left);
    p.manager.rightHandController.Reset(&right);
}

}  // namespace

void PlayerContent::Build(Engine::Scene& scene, const OrthelleScene::Arena& arena) {
    OrthelleManager* manager = arena.managers ? arena.managers->GetComponent<OrthelleManager>() : nullptr;
    if (!arena.player || !arena.head || !manager) return;
    Player player(scene, *arena.player, *arena.head, *manager);
    BuildDash(player);
    BuildDashVignette(player);
    BuildHands(player);
    BuildWeapons(player);
    BuildWeaponDissolve(player);
    BuildFists(player);
    BuildSwipeRecorder(player);
    BuildGoddessForm(player);
    BuildBracers(player);
    BuildGoddessIcon(player);
    BuildAreaAttack(player);
    BuildMobileHands(player);
    BuildHandControllers(player);
}

}  // namespace Orthelle::Content
