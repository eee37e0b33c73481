/*
 * Builds the player's rig in code and wires it to the managers. Build makes the rig and its player
 * component first and stores both in the level, since the arms reach the player through that
 * handle; the head follows, because the arms' selectors and the heads-up display take it. The
 * helpers create their objects and then fill the references on the player, the cannons or the
 * managers that point at them, so the wiring is spread over all of them. Events are joined by
 * listeners that hold a handle and look their target up at each call.
 */
#include "episodes/halvek/content/PlayerContent.h"

#include <memory>
#include <string>

#include "common/HapticFeedback.h"
#include "common/scripts/audio/SoundCueEvent.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/timecontrol/Timeline.h"
#include "engine/ui/Image.h"
#include "engine/ui/OffScreenIndicator.h"
#include "engine/ui/Slider.h"
#include "engine/ui/VRIndicatorManager.h"
#include "episodes/halvek/HalvekEnemyProjectile.h"
#include "episodes/halvek/HalvekGameManager.h"
#include "episodes/halvek/HalvekGameplayManager.h"
#include "episodes/halvek/HalvekHandController.h"
#include "episodes/halvek/HalvekMobileArmPositioner.h"
#include "episodes/halvek/HalvekPlayer.h"
#include "episodes/halvek/HalvekWeapon.h"
#include "episodes/halvek/HalvekWhiteNoiseFX.h"
#include "episodes/halvek/ShieldHaptic.h"
#include "episodes/halvek/UIHalvekWeaponSwitch.h"
#include "episodes/halvek/ui/DamageUIRadial.h"
#include "episodes/halvek/ui/VignetteHealthController.h"

namespace Halvek::Content {

namespace {

using Engine::GameObject;
using Engine::Vector3;
using Hand = Common::HapticFeedback::Hand;
using SoundCue = Common::Scripts::Audio::SoundCueEvent;

// The offset is local to the parent, so the parts of an arm or of the head move with it. Left out,
// it puts the child at the parent's origin.
GameObject& Child(GameObject& parent, const std::string& name, const Vector3& at = Vector3(0.0f)) {
    GameObject& child = parent.CreateChild(name);
    child.GetTransform().SetLocalPosition(at);
    return child;
}

// A trigger volume of the player's side, which the player's own shots pass through.
template <class Shape>
Shape& PlayerVolume(GameObject& object) {
    // The tag goes on the collider's own object. It is the same value that PoolContent gives the
    // player's shots as their ignoreTag.
    object.SetTag(HalvekScene::PlayerTag);
    auto& shape = object.AddComponent<Shape>();
    shape.SetIsTrigger(true);
    return shape;
}

// Binds a player event to one of the player's sound events.
void BindSound(Engine::BindableEvent<>& event, SoundCue& cue, const char* sound) {
    // The cue is kept as a handle, and a sound due after it is gone is not played. The name is
    // kept as a bare pointer, so pass a literal or something else that outlives the event.
    const Engine::Handle<SoundCue> target(&cue);
    event.AddListener([target, sound] {
        if (SoundCue* live = target.Get()) live->Play(sound);
    });
}

Common::HapticFeedback* Haptic(GameObject& holder, HalvekGameManager& game, Hand hand, float seconds) {
    auto& haptic = holder.AddComponent<Common::HapticFeedback>();
    // The holder must already carry its timeline, as one from HapticHolder does. Patterns that
    // share a holder share that timeline as well.
    haptic.timelineComponent.Reset(holder.GetComponent<Engine::Timeline>());
    haptic.gameManager.Reset(&game);
    haptic.hand = hand;
    // The curve starts at 1 and reaches 0 at the given time, so a length of 0.2 has faded out
    // after 0.2 seconds. The length must be above 0, or both keys fall on the same moment.
    haptic.hapticCurve = Engine::AnimationCurve({{0.0f, 1.0f, 0.0f, 0.0f}, {seconds, 0.0f, 0.0f, 0.0f}});
    return &haptic;
}

// Made once for the player, once for each arm and once for each shield collider. The timeline is
// added here so that Haptic finds it.
GameObject& HapticHolder(GameObject& parent) {
    GameObject& holder = parent.CreateChild("Haptics");
    holder.AddComponent<Engine::Timeline>().SetGlobalClockKey(HalvekScene::LevelClock);
    return holder;
}

// The player's own patterns, a pair a kind: the selector's switch and select, the hits of drone,
// turret and boss shots, a destroyed node and the opening floor.
void BuildPlayerHaptics(HalvekPlayer& player, HalvekGameManager& game) {
    GameObject& holder = HapticHolder(player.GetGameObject());
    // Adds two components of the same length to the one holder, one for each hand. The seven calls
    // below therefore leave fourteen patterns on it.
    auto pair = [&](Engine::Ref<Common::HapticFeedback>& left, Engine::Ref<Common::HapticFeedback>& right, float seconds) {
        left.Reset(Haptic(holder, game, Hand::Left, seconds));
        right.Reset(Haptic(holder, game, Hand::Right, seconds));
    };
    pair(player.hapticLeftSwitch, player.hapticRightSwitch, 0.1f);
    pair(player.hapticLeftSelect, player.hapticRightSelect, 0.05f);
    // The three kinds of hit last longer step by step: 0.2 seconds for a drone, 0.3 for a turret
    // and 0.4 for a boss.
    pair(player.hapticLeftDroneShotMe, player.hapticRightDroneShotMe, 0.2f);
    pair(player.hapticLeftTurretShotMe, player.hapticRightTurretShotMe, 0.3f);
    pair(player.hapticLeftBossShotMe, player.hapticRightBossShotMe, 0.4f);
    pair(player.hapticLeftNodeDestroyed, player.hapticRightNodeDestroyed, 0.3f);
    pair(player.hapticLeftFloorOpen, player.hapticRightFloorOpen, 0.5f);
    player.useHaptic = true;
}

void BuildPlayerSounds(HalvekPlayer& player, SoundCue& cue) {
    // All ten sounds go through the one cue on the rig. Each name has to be in the list that
    // HalvekScene defines as well.
    BindSound(player.playerDamageSound, cue, "Halvek_Player_Damage");
    BindSound(player.playerHeavyDamageSound, cue, "Halvek_Player_HeavyDamage");
    BindSound(player.playerBeamLoopSound, cue, "Halvek_Beam_Loop");
    BindSound(player.playerBeamEndSound, cue, "Halvek_Beam_End");
    BindSound(player.shieldDeploySound, cue, "Halvek_Shield_Deploy");
    BindSound(player.shieldAwaySound, cue, "Halvek_Shield_Away");
    // BuildHud adds a second listener to this event, so raising it both plays the sound and calls
    // the gauge's low-health method.
    BindSound(player.playerHealthCritical, cue, "Halvek_Health_Critical");
    BindSound(player.weaponSwitchSound, cue, "Halvek_Weapon_Switch");
    BindSound(player.whiteNoiseEquipSound, cue, "Halvek_Sonic_Equip");
    BindSound(player.whiteNoiseUnequipSound, cue, "Halvek_Sonic_Unequip");
}

// The head: the camera, the listener, the collider shots and lasers hurt through, the vignette and
// the off-screen indicators a metre ahead.
GameObject& BuildHead(GameObject& rig, HalvekScene::Level& level, HalvekPlayer& player) {
    GameObject& head = Child(rig, "Main Camera", Vector3(0.0f, HalvekScene::EyeHeight, 0.0f));
    head.SetTag("MainCamera");
    head.AddComponent<Engine::Camera>();
    level.gameManager->audioListener.Reset(&head.AddComponent<Engine::AudioListener>());
    // Its own body, so the play area hears it come and go.
    head.AddComponent<Engine::Rigidbody>().SetIsKinematic(true);
    // The play area compares this exact name before it pauses or resumes. As a child of the camera
    // the sphere counts towards the kinematic body above and needs none of its own.
    PlayerVolume<Engine::SphereCollider>(Child(head, "HeadCollider")).SetRadius(0.15f);

    GameObject& vignette = Child(head, "Vignette", Vector3(0.0f, 0.0f, 0.1f));
    auto& mesh = vignette.AddComponent<Engine::MeshRenderer>();
    mesh.SetSharedMaterial(std::make_shared<Engine::Material>("Halvek Vignette"));
    // The controller works on the mesh of its own object, so the renderer has to be added before
    // it.
    vignette.AddComponent<UI::VignetteHealthController>().MeshRend.Reset(&mesh);

    GameObject& indicators = Child(head, "Indicators");
    auto& manager = indicators.AddComponent<Engine::VRIndicatorManager>();
    manager.indicatorsParentObj.Reset(&Child(indicators, "Indicator Ring", Vector3(0.0f, 0.0f, 1.0f)));
    manager.radius = 0.5f;
    // The indicator component goes on the rig while its manager and the ring hang below the
    // camera, so the ring turns with the view.
    auto& osi = rig.AddComponent<Engine::OffScreenIndicator>();
    osi.indicatorManager.Reset(&manager);
    player.OSIndicator.Reset(&osi);
    return head;
}

// The volume shots pass on their way past the player, and the melee range round it.
void BuildBody(Engine::Scene& scene, GameObject& rig, HalvekPlayer& player) {
    auto& dodge = PlayerVolume<Engine::CapsuleCollider>(Child(rig, "DodgeCollider"));
    // Standing upright, a height of 2.2 round a centre at 1 reaches from 0.1 below the floor to
    // 2.1 metres, above the eye height of 1.6. The radius of 0.6 is four times the head's 0.15, so
    // a shot can pass through here and still miss the head.
    dodge.SetCenter(Vector3(0.0f, 1.0f, 0.0f));
    dodge.SetRadius(0.6f);
    dodge.SetHeight(2.2f);
    player.DodgeCollider.Reset(&dodge);
    // Made at the root of the scene and not below the rig, so it has no part in the rig's
    // transform. Its layer is the one HalvekScene sets the projectiles not to collide with, which
    // lets shots fly through this large sphere.
    GameObject& melee = scene.CreateGameObject("HalvekPlayerMeleeRange");
    melee.SetLayer(HalvekScene::IgnoreRaycastLayer);
    PlayerVolume<Engine::SphereCollider>(melee).SetRadius(2.5f);
}

std::shared_ptr<const Engine::AnimatorController> ArmController() {
    // A new controller for each arm. It has the shooting flag for code that sets it, but with a
    // single state and no transition the flag changes no pose.
    auto controller = std::make_shared<Engine::AnimatorController>("Halvek Arm");
    controller->AddBool("shooting");
    controller->AddState("Idle");
    return controller;
}

// The radial selector of a hand: a slot each for Basic, the shield and Sonic, round a line to the
// thumb.
UIHalvekWeaponSwitch& BuildSelector(GameObject& arm, GameObject& head) {
    GameObject& object = Child(arm, "Weapon Selector", Vector3(0.0f, 0.12f, 0.05f));
    // At zero scale the selector cannot be seen, though its object stays active; something has to
    // scale it up before it shows.
    object.GetTransform().SetLocalScale(Vector3(0.0f));
    auto& selector = object.AddComponent<UIHalvekWeaponSwitch>();
    selector.cameraObject.Reset(&head);
    GameObject& line = Child(object, "Line", Vector3(0.0f, 0.01f, 0.0f));
    selector.line.Reset(&line.AddComponent<Engine::LineRenderer>());
    selector.lineTarget.Reset(&Child(object, "Line Target"));
    selector.lineTargetRange = 0.05f;
    constexpr const char* Slots[] = {"Basic", "Shield", "Sonic"};
    for (int i = 0; i < 3; ++i) {
        // The index gives x of -0.05, 0 and 0.05, and the middle slot is moved 0.05 forward
        // instead of sideways. Each slot therefore lies 0.05 from the selector's centre, the same
        // distance as lineTargetRange. Change one of these numbers and the other should follow.
        const float x = 0.05f * static_cast<float>(i - 1);
        GameObject& slot = Child(object, std::string(Slots[i]) + " Slot", Vector3(x, 0.0f, i == 1 ? 0.05f : 0.0f));
        // The three lists grow together, so one index means the same slot in each. That order is
        // Basic, Shield, Sonic and differs from the cannon's list, where Sonic is at 1 and there
        // is no shield: a slot's index is not a weapon's index.
        selector.border.emplace_back(&Child(slot, "Border").AddComponent<Engine::Image>());
        selector.inside.emplace_back(&Child(slot, "Inside").AddComponent<Engine::Image>());
        selector.icons.emplace_back(&Child(slot, "Icon").AddComponent<Engine::Image>());
    }
    selector.normalColor = {0.2f, 0.2f, 0.2f, 0.6f};
    selector.highlightColor = {0.9f, 0.9f, 0.9f, 0.9f};
    selector.activeColor = {0.2f, 0.8f, 1.0f, 1.0f};
    selector.normalIconColor = {0.7f, 0.7f, 0.7f, 1.0f};
    selector.highlightIconColor = {1.0f, 1.0f, 1.0f, 1.0f};
    selector.activeIconColor = {0.2f, 0.8f, 1.0f, 1.0f};
    return selector;
}

void AddWeapons(HalvekWeapon& weapon, GameObject& sonicBlast) {
    HalvekWeaponStats basic;
    basic.name = "Basic";
    basic.weaponType = WeaponType::Basic;
    basic.damageValue = PlayerContent::BasicDamage;
    basic.fireRate = PlayerContent::BasicFireRate;
    basic.spreadIncreasRate = PlayerContent::BasicSpreadStep;
    basic.maxRadialSpread = PlayerContent::BasicMaxSpread;
    HalvekWeaponStats sonic;
    sonic.name = "Sonic";
    sonic.weaponType = WeaponType::Sonic;
    sonic.damageValue = PlayerContent::SonicDamage;
    sonic.fireRate = PlayerContent::SonicFireRate;
    // Only Sonic is given an object to toggle, the blast of the same arm, which BuildArm leaves
    // switched off.
    sonic.toggleObject.Reset(&sonicBlast);
    HalvekWeaponStats electric;
    electric.name = "Electric";
    electric.weaponType = WeaponType::Electric;
    // No damage is set for Electric, so it keeps whatever HalvekWeaponStats starts with.
    electric.fireRate = 1.0f;
    // The order is a rule that HalvekScene::Validate checks: Basic at 0, Sonic at 1, Electric at
    // 2. The stats are copied in, so the locals must be complete by this line.
    weapon.weapons = {basic, sonic, electric};
}

// The shield: up with the shield arm; its collider blocks shots and plays the hand's pulse.
GameObject& BuildShield(GameObject& arm, HalvekGameManager& game, Hand hand) {
    GameObject& shield = Child(arm, "Shield", Vector3(0.0f, 0.0f, 0.25f));
    // Validate looks for colliders by this same constant and reports one that lacks the
    // ShieldHaptic added below.
    GameObject& collider = Child(shield, HalvekEnemyProjectile::ShieldColliderName);
    PlayerVolume<Engine::BoxCollider>(collider).SetSize(Vector3(0.6f, 0.7f, 0.1f));
    auto& haptic = collider.AddComponent<ShieldHaptic>();
    GameObject& holder = HapticHolder(collider);
    // Only the field of this arm's hand is filled. The other one is left as it was, so code that
    // reads it has to allow for an unset reference.
    Engine::Ref<Common::HapticFeedback>& own = hand == Hand::Left ? haptic.hapticLeftShieldHit : haptic.hapticRightShieldHit;
    own.Reset(Haptic(holder, game, hand, 0.15f));
    // The laser's volume is a separate child, 0.1 wider and higher than the one for shots: 0.7 by
    // 0.8 against 0.6 by 0.7. It carries no haptic.
    PlayerVolume<Engine::BoxCollider>(Child(shield, HalvekEnemyProjectile::LaserShieldName)).SetSize(Vector3(0.7f, 0.8f, 0.1f));
    shield.SetActive(false);
    return shield;
}

// One arm: its pose follower, the arm cannon with its models, shield, emitter and selector.
GameObject& BuildArm(GameObject& holder, GameObject& head, HalvekScene::Level& level, Hand hand) {
    const bool left = hand == Hand::Left;
    // The arms start as mirror images, 0.2 metres to either side. Both hang below the one holder,
    // so hiding that hides them together with all they carry.
    GameObject& arm = Child(holder, left ? "Left Arm" : "Right Arm", Vector3(left ? -0.2f : 0.2f, 1.1f, 0.3f));
    arm.SetTag(HalvekScene::PlayerTag);
    arm.AddComponent<Engine::Rigidbody>().SetIsKinematic(true);
    auto& follower = arm.AddComponent<HalvekHandController>();
    follower.activeHand = left ? HalvekHandController::Hand::Left : HalvekHandController::Hand::Right;
    auto& weapon = arm.AddComponent<HalvekWeapon>();
    weapon.IsLeftHand = left;
    weapon.useHaptic = true;

    GameObject& model = Child(arm, "Arm Model");
    follower.armModel.Reset(&model);
    weapon.WeaponAnimator.Reset(&model.AddComponent<Engine::Animator>(ArmController()));
    // Of the three models only the wrist gun starts switched on, which fits Basic being the first
    // weapon in the list.
    weapon.wristGunArm.Reset(&Child(model, "Wrist Gun"));
    GameObject& sonicArm = Child(model, "Sonic Cannon");
    sonicArm.SetActive(false);
    weapon.whiteNoiseArm.Reset(&sonicArm);
    GameObject& shieldArm = Child(model, "Shield Mount");
    shieldArm.SetActive(false);
    weapon.shieldArm.Reset(&shieldArm);
    weapon.ShieldObject.Reset(&BuildShield(arm, *level.gameManager, hand));

    // The shield's centre is 0.25 ahead and its volumes are 0.1 thick, so 0.3 puts the emitter
    // level with their front face. The blast below starts from the same place.
    GameObject& emitter = Child(arm, "Emitter", Vector3(0.0f, 0.0f, 0.3f));
    weapon.emitter.Reset(&emitter);
    GameObject& blast = Child(arm, "Sonic Blast", Vector3(0.0f, 0.0f, 0.3f));
    auto& fx = blast.AddComponent<HalvekWhiteNoiseFX>();
    fx.halvekGameplayManager.Reset(level.gameplayManager.Get());
    fx.emmiterPoint.Reset(&emitter);
    blast.SetActive(false);
    // Comes after the blast exists, because Sonic's stats take a reference to it.
    AddWeapons(weapon, blast);

    // One holder serves both of the arm's patterns, 0.05 seconds for the gun and 0.2 for the
    // other, and again only this hand's fields are filled.
    GameObject& haptics = HapticHolder(arm);
    (left ? weapon.hapticLeftGun : weapon.hapticRightGun).Reset(Haptic(haptics, *level.gameManager, hand, 0.05f));
    (left ? weapon.hapticLeftWhite : weapon.hapticRightWhite).Reset(Haptic(haptics, *level.gameManager, hand, 0.2f));
    // Dereferenced without a check, so Build must have stored the player in the level by now. Each
    // call for an arm fills its own half of the player's left and right references.
    auto& player = *level.halvekPlayer;
    (left ? player.leftWeaponSwitchUI : player.rightWeaponSwitchUI).Reset(&BuildSelector(arm, head));
    (left ? player.LeftHalvekWeapon : player.RightHalvekWeapon).Reset(&weapon);
    (left ? player.leftHandController : player.rightHandController).Reset(&follower);
    return arm;
}

void BuildWeaponSounds(HalvekWeapon& weapon, SoundCue& cue) {
    // Both cannons are bound to the rig's cue, so the sounds of either arm come from the same
    // place as the player's own.
    BindSound(weapon.whiteNoiseSound, cue, "Halvek_Sonic_Shot");
    BindSound(weapon.whiteNoiseChargeSound, cue, "Halvek_Sonic_Charge");
}

// The radial health gauge in view below the centre.
GameObject& BuildHud(GameObject& head, HalvekPlayer& player) {
    // A quarter of a metre down at one metre ahead is about 14 degrees below the line of sight. As
    // a child of the camera it stays there however the head turns.
    GameObject& hud = Child(head, "HUD", Vector3(0.0f, -0.25f, 1.0f));
    GameObject& gauge = Child(hud, "Health Gauge");
    auto& slider = gauge.AddComponent<Engine::Slider>();
    GameObject& fill = Child(gauge, "Fill");
    fill.AddComponent<Engine::Image>();
    slider.fillRect.Reset(&fill);
    auto& radial = gauge.AddComponent<UI::DamageUIRadial>();
    radial.HealthUISlider.Reset(&slider);
    radial.MaxHealthUIColor = {0.3f, 0.9f, 1.0f, 1.0f};
    radial.LowHealthUIColor = {1.0f, 0.2f, 0.1f, 1.0f};
    const Engine::Handle<UI::DamageUIRadial> shown(&radial);
    auto update = [shown] {
        if (auto* live = shown.Get()) live->UpdateDamageUI();
    };
    // Damage and death call the same update, each listener with its own copy of the handle; the
    // critical event below has a call of its own.
    player.damageIndicator.AddListener(update);
    player.DoAtDeath.AddListener(update);
    player.playerHealthCritical.AddListener([shown] {
        if (auto* live = shown.Get()) live->DamageUILowHealth();
    });
    return hud;
}

}  // namespace

void PlayerContent::Build(Engine::Scene& scene, HalvekScene::Level& level) {
    GameObject& rig = scene.CreateGameObject("Halvek Player");
    rig.SetTag(HalvekScene::PlayerTag);
    auto& player = rig.AddComponent<HalvekPlayer>();
    // Both handles are set before the helpers run, as BuildArm reads the player back out of the
    // level.
    level.player = &rig;
    level.halvekPlayer = &player;
    player.halvekGameManager.Reset(level.gameManager.Get());
    // Must sit on the rig itself: PoolContent looks it up there for the sounds of the enemies'
    // shots.
    auto& cue = rig.AddComponent<SoundCue>();
    cue.position.Reset(&rig);
    BuildPlayerSounds(player, cue);
    BuildPlayerHaptics(player, *level.gameManager);
    level.head = &BuildHead(rig, level, player);
    BuildBody(scene, rig, player);

    // Both arms go below this one object, which the positioner is given as the transform to work
    // on and which is hidden as a whole on a loss.
    GameObject& holder = Child(rig, "Arm Holder");
    auto& positioner = holder.AddComponent<HalvekMobileArmPositioner>();
    positioner.halvekArmHolderTransform.Reset(&holder);
    positioner.halvekGameManager.Reset(level.gameManager.Get());
    positioner.updatePosition = Vector3(0.0f, 0.0f, 0.05f);
    level.rightArm = &BuildArm(holder, *level.head, level, Hand::Right);
    level.leftArm = &BuildArm(holder, *level.head, level, Hand::Left);
    // BuildArm has filled these two references in the calls just above; any earlier there would be
    // no cannon to dereference.
    BuildWeaponSounds(*player.RightHalvekWeapon, cue);
    BuildWeaponSounds(*player.LeftHalvekWeapon, cue);
    level.hud = &BuildHud(*level.head, player);

    // HalvekScene reads this back once the level is built, to find the cannon it hands to
    // GazeContent.
    level.gameplayManager->WeaponHolder.Reset(level.rightArm.Get());
    // The holder takes both arms, cannons and shields with it. The heads-up display hangs below
    // the camera instead, so it needs an entry of its own.
    level.gameplayManager->DisablePlayerLose = {Engine::Ref<GameObject>(&holder), Engine::Ref<GameObject>(level.hud)};
    level.gameManager->krivDiffSettings.AddListener([target = Engine::Handle<HalvekPlayer>(&player)] {
        if (HalvekPlayer* live = target.Get()) live->ModeChange(1);
    });
}

}  // namespace Halvek::Content
