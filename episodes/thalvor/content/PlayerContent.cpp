/*
 * Builds the player's object tree in code and connects it in two passes. Build makes the rig with
 * its body, timeline and PlayerControl first, because the later steps hang their objects below it
 * and look its components up again. Those steps store what they make in the fields of the swimmer
 * and the other components, and the returned Rig carries the main objects onward. Wire comes
 * second, once the manager, level controller and boss exist, and fills in the references that
 * Build has to leave unset.
 */
#include "episodes/thalvor/content/PlayerContent.h"

#include <memory>

#include "common/HapticFeedback.h"
#include "common/PostProcessVignetteFadeController.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Color.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/PostProcessingBehaviour.h"
#include "engine/render/PostProcessingProfile.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/PhysicsRaycaster.h"
#include "episodes/thalvor/HeadLight_FadePulse.h"
#include "episodes/thalvor/ThalvorGameManager.h"
#include "episodes/thalvor/content/ContentParts.h"
#include "episodes/thalvor/environment/LevelController.h"
#include "episodes/thalvor/environment/SpeedBoostTrigger.h"
#include "episodes/thalvor/fx/BoostFX.h"
#include "episodes/thalvor/fx/FogFarPlaneClip.h"
#include "episodes/thalvor/fx/ParticleSystemTimeScale.h"
#include "episodes/thalvor/fx/ReticleFX.h"
#include "episodes/thalvor/fx/SlowDown.h"
#include "episodes/thalvor/player/ArmsProceduralAnimation.h"
#include "episodes/thalvor/player/PlayerBossIndicator.h"
#include "episodes/thalvor/player/PlayerControl.h"
#include "episodes/thalvor/player/PlayerResetController.h"
#include "episodes/thalvor/prototype/DeviceController.h"
#include "episodes/thalvor/prototype/LeftHandBlendShapeControl.h"
#include "episodes/thalvor/prototype/OutroShockwave.h"
#include "episodes/thalvor/prototype/Trident.h"
#include "framework/blocks/Pool.h"
#include "framework/common/FullScreenFader.h"

namespace Thalvor::Content {

namespace {

using Engine::GameObject;
using Engine::Vector3;

int LayerOf(Engine::Scene& scene, const char* name) { return scene.GetWorld().GetLayers().NameToLayer(name); }

// Makes a one-shot effect: `seconds` sets both how long the system runs and how long each particle
// lives. The callers keep the returned reference in a field, since nothing else here records it.
Engine::ParticleSystem& Particles(GameObject& parent, const char* name, const Vector3& at, float seconds) {
    auto& particles = Child(parent, name, at).AddComponent<Engine::ParticleSystem>();
    particles.loop = false;
    particles.duration = seconds;
    particles.startLifetime = seconds;
    return particles;
}

// The rig swims on a body of its own, with the eye, the re-centring node and the camera below it.
PlayerContent::Rig BuildBody(Engine::Scene& scene, float startDepth) {
    // The hand pointers and the prompt stay null here; the hand builders fill them in.
    PlayerContent::Rig out;
    GameObject& rig = scene.CreateGameObject("Player");
    rig.SetTag("Player");
    rig.SetLayer(LayerOf(scene, ThalvorGameManager::PlayerLayerName));
    rig.GetTransform().SetPosition({0.0f, 0.0f, startDepth});
    // Must come before the lookup for `swimmer.timeline` below. The effects, the indicator and the
    // trident are later given this same component, so they share the rig's "Level" time.
    AddTimeline(rig, "Level");
    auto& body = rig.AddComponent<Engine::Rigidbody>();
    // Without gravity the rig does not sink when idle, and with rotation frozen a collision can
    // push it but not spin it, which would turn the camera below it as well.
    body.SetUseGravity(false);
    body.SetConstraints(Engine::RigidbodyConstraints::FreezeRotation);
    rig.AddComponent<Engine::SphereCollider>().SetRadius(1.5f);
    auto& swimmer = rig.AddComponent<Player::PlayerControl>();
    swimmer.dashCooldown = PlayerContent::DashCooldown;
    swimmer.hurtKnockbackTime = PlayerContent::HurtKnockback;
    swimmer.timeline.Reset(rig.GetComponent<Engine::Timeline>());
    // Eye, re-centring node and camera start at the same point. The swimmer holds the middle node,
    // so re-centring can turn the camera without touching the eye or the body.
    GameObject& eye = Child(rig, "Eye", Vector3(0.0f));
    GameObject& recenter = Child(eye, "CameraRecenter", Vector3(0.0f));
    swimmer.cameraRecenter.Reset(&recenter);
    GameObject& head = Child(recenter, "Main Camera", Vector3(0.0f));
    head.SetTag("MainCamera");
    head.AddComponent<Engine::Camera>();
    out.listener = &head.AddComponent<Engine::AudioListener>();
    out.caster = &head.AddComponent<Engine::PhysicsRaycaster>();
    // The raycaster is limited to the target layer, so anything new that the swimmer should be
    // able to aim at has to be put on that layer.
    out.caster->eventMask = scene.GetWorld().GetLayers().GetMask({ThalvorGameManager::TargetLayerName});
    swimmer.cameraRaycaster.Reset(out.caster);
    head.AddComponent<FX::FogFarPlaneClip>();
    GameObject& black = Child(head, "Black Screen", {0.0f, 0.0f, 0.5f});
    black.AddComponent<Engine::Image>().color = Engine::Color::Black();
    // Built hidden; it is handed out through `blackScreen` for others to switch on.
    black.SetActive(false);
    // Drifting specks that keep real-time speed through the slow motion.
    GameObject& specks = Child(head, "Water Specks", {0.0f, 0.0f, 2.0f});
    specks.AddComponent<Engine::ParticleSystem>().playOnAwake = true;
    specks.AddComponent<FX::ParticleSystemTimeScale>().invertTimescale = true;
    GameObject& light = Child(head, "Head Light", {0.0f, -0.3f, 1.0f});
    light.AddComponent<Engine::MeshRenderer>().SetSharedMaterial(std::make_shared<Engine::Material>("Head Light Volume"));
    light.AddComponent<HeadLight_FadePulse>();
    out.rig = &rig;
    out.head = &head;
    out.blackScreen = &black;
    return out;
}

// What the swimmer's actions look like: the reticle, the streak, the slow motion, the hit vignette,
// the fader for resets, and the dash and spark particles.
void BuildEffects(const PlayerContent::Rig& rig) {
    // Used without a null test: BuildBody must already have put the component on the rig.
    auto& swimmer = *rig.rig->GetComponent<Player::PlayerControl>();
    Engine::Timeline* clock = rig.rig->GetComponent<Engine::Timeline>();
    GameObject& reticleObject = Child(*rig.head, "Aim Reticle", {0.0f, 0.0f, 3.0f});
    auto& reticle = reticleObject.AddComponent<FX::ReticleFX>();
    // Both trails hang from the ring, so whatever moves, turns or hides `container` carries them
    // along.
    GameObject& ring = Child(reticleObject, "Reticle Ring", Vector3(0.0f));
    reticle.container.Reset(&ring);
    for (const char* name : {"Reticle Trail A", "Reticle Trail B"}) {
        // The two trails start at the same spot, 0.1 above the ring's centre, and each has a
        // material of its own, so changing one leaves the other as it was.
        auto& trail = Child(ring, name, {0.0f, 0.1f, 0.0f}).AddComponent<Engine::TrailRenderer>();
        trail.SetSharedMaterial(std::make_shared<Engine::Material>("Reticle Trail"));
        reticle.trails.emplace_back(&trail);
    }
    reticle.timeline.Reset(clock);
    swimmer.aimReticle.Reset(&reticle);

    GameObject& streak = Child(*rig.head, "Boost Streak", {0.0f, 0.0f, 1.0f});
    auto& boost = streak.AddComponent<FX::BoostFX>();
    boost.timeline.Reset(clock);
    // The whole object starts off, but the swimmer holds its BoostFX and can still reach it to
    // switch it on.
    streak.SetActive(false);
    swimmer.boostFX.Reset(&boost);

    auto& slow = Child(*rig.rig, "Slow Motion", Vector3(0.0f)).AddComponent<FX::SlowDown>();
    slow.timeline.Reset(clock);
    swimmer.slowDown.Reset(&slow);

    // The vignette controller below is pointed at this behaviour, so it has to exist first.
    auto& screen = rig.head->AddComponent<Engine::PostProcessingBehaviour>();
    screen.profile = std::make_shared<Engine::PostProcessingProfile>("Swim Effects");
    GameObject& vignette = Child(*rig.head, "Hit Vignette", Vector3(0.0f));
    // The controller is not handed the rig's clock as the other effects are, so its object carries
    // a timeline of its own on the same "Level" clock.
    AddTimeline(vignette, "Level");
    auto& hit = vignette.AddComponent<Common::PostProcessVignetteFadeController>();
    hit.color = {0.6f, 0.0f, 0.0f, 1.0f};
    hit.PBehavior.Reset(&screen);
    // Only the component is off, not its object, so no red fade runs at the start of the level.
    hit.SetEnabled(false);
    swimmer.hitEffect.Reset(&hit);
    swimmer.screenFader.Reset(&rig.head->AddComponent<QuorvexVR::Common::FullScreenFader>());

    // The bubbles hang from the head and stay 2 ahead of the view wherever it turns; the sparks
    // hang from the rig and do not follow the gaze.
    swimmer.particleFXDash.Reset(&Particles(*rig.head, "Dash Bubbles", {0.0f, 0.0f, 2.0f}, 3.0f));
    swimmer.particleFXElectricDamage.Reset(&Particles(*rig.rig, "Tail Sparks", Vector3(0.0f), 0.5f));
}

// The pointer at the boss (armed to lose the level by distance), the safe-position recorder and the
// arms that follow the head.
void BuildCompanions(Engine::Scene& scene, const PlayerContent::Rig& rig) {
    auto& swimmer = *rig.rig->GetComponent<Player::PlayerControl>();
    Engine::Timeline* clock = rig.rig->GetComponent<Engine::Timeline>();
    // Below the rig and not the head, so looking around does not drag the indicator along.
    GameObject& pointerBase = Child(*rig.rig, "Boss Indicator", {0.0f, -0.2f, 1.0f});
    auto& indicator = pointerBase.AddComponent<Player::PlayerBossIndicator>();
    GameObject& container = Child(pointerBase, "Indicator Container", Vector3(0.0f));
    indicator.container.Reset(&container);
    GameObject& shown = Child(container, "Indicator", Vector3(0.0f));
    shown.AddComponent<Engine::MeshRenderer>().SetSharedMaterial(std::make_shared<Engine::Material>("Indicator"));
    indicator.indicator.Reset(&shown);
    // A sibling of the container, not a child, so hiding the container leaves the pointer's
    // particles alone.
    GameObject& pointer = Child(pointerBase, "Indicator Pointer", Vector3(0.0f));
    auto& particles = pointer.AddComponent<Engine::ParticleSystem>();
    particles.playOnAwake = true;
    pointer.AddComponent<Engine::ParticleSystemRenderer>().trailMaterial = std::make_shared<Engine::Material>("Indicator Trail");
    // Despite its name, the field holds the particle system. The indicator's `boss` stays unset
    // until Wire.
    indicator.bossIndicatorObject.Reset(&particles);
    indicator.Info.Reset(&Child(pointerBase, "Indicator Info", Vector3(0.0f)));
    indicator.timeline.Reset(clock);

    auto& reset = Child(*rig.rig, "Reset Controller", Vector3(0.0f)).AddComponent<Player::PlayerResetController>();
    // Only walls and obstacles are in the mask, so the hand volumes and the rig's own sphere,
    // which sit on other layers, stay out of the check.
    reset.intersectingLayer = scene.GetWorld().GetLayers().GetMask({ThalvorGameManager::WallLayerName, ThalvorGameManager::ObstacleLayerName});
    // The centre is the rig itself, so the check follows the body that swims.
    reset.safetyCheckCenter.Reset(rig.rig);
    swimmer.resetController.Reset(&reset);

    GameObject& arms = Child(*rig.rig, "Arms", {0.0f, -0.3f, 0.0f});
    arms.AddComponent<Player::ArmsProceduralAnimation>().timeline.Reset(clock);
}

// The left hand that touches boosts, blending into its dash pose at every dash request.
void BuildLeftHand(Engine::Scene& scene, PlayerContent::Rig& rig) {
    GameObject& hand = Child(*rig.rig, "Left Hand", {-0.3f, -0.4f, 0.4f});
    hand.SetLayer(LayerOf(scene, ThalvorGameManager::HandTriggerName));
    // A volume on a body of its own, so what it touches is its own and not the rig's, and it never
    // pushes the rig it sits in.
    hand.AddComponent<Engine::Rigidbody>().SetIsKinematic(true);
    auto& touch = hand.AddComponent<Engine::SphereCollider>();
    // The hand sits about 0.64 from the rig's centre, so as built its volume reaches 0.94 at most
    // and lies inside the body's sphere of 1.5.
    touch.SetRadius(0.3f);
    touch.SetIsTrigger(true);
    // No mesh is set here to bring blend shapes with it, so the count is given by hand; the only
    // valid index is 0.
    hand.AddComponent<Engine::SkinnedMeshRenderer>().SetBlendShapeCount(1);
    hand.AddComponent<Prototype::LeftHandBlendShapeControl>();
    rig.leftHand = &hand;
}

// The hand with the trident: a tap dashes with the boost volumes' values; the trident's volume, on its
// own kinematic body, scrapes walls, breaks rocks and kills fish.
void BuildGameplayHand(Engine::Scene& scene, PlayerContent::Rig& rig) {
    Engine::Timeline* clock = rig.rig->GetComponent<Engine::Timeline>();
    GameObject& hand = Child(*rig.rig, "Gameplay Hand", {0.3f, -0.4f, 0.4f});
    auto& device = hand.AddComponent<Prototype::DeviceController>();
    device.activeHand = Common::Input::HandController::Hand::Right;
    // Carries only the numbers for the tap dash: it is inactive and has no collider, so it does
    // not act as a boost volume in the water.
    GameObject& values = Child(hand, "Tap Boost", Vector3(0.0f));
    values.SetActive(false);
    device.speedBoost.Reset(&values.AddComponent<Environment::SpeedBoostTrigger>());
    GameObject& trident = Child(hand, "Trident", {0.0f, 0.0f, 0.8f});
    trident.SetLayer(LayerOf(scene, ThalvorGameManager::HandTriggerName));
    trident.AddComponent<Engine::Rigidbody>().SetIsKinematic(true);
    // With the gaze straight ahead, the trident's centre is 0.5 off the line (0.3 across, 0.4
    // down), so a radius of 0.3 leaves 0.2 clear. A radius of 0.5 or more would reach the line.
    auto& volume = trident.AddComponent<Engine::SphereCollider>();
    // Off the line of the gaze from the rig's centre, which the lock-on casts along.
    volume.SetRadius(0.3f);
    volume.SetIsTrigger(true);
    auto& hits = trident.AddComponent<Prototype::Trident>();
    hits.timeLine.Reset(clock);
    hits.hitCollider.Reset(&volume);
    hits.particleFXWallScrape.Reset(&Particles(trident, "Wall Scrape", Vector3(0.0f), 0.5f));
    hits.particleFXRockDash.Reset(&Particles(trident, "Rock Dust", Vector3(0.0f), 1.0f));
    trident.AddComponent<Engine::MeshRenderer>().SetSharedMaterial(std::make_shared<Engine::Material>("Trident"));
    rig.rig->GetComponent<Player::PlayerControl>()->tridentObject.Reset(&trident);
    rig.gameplayHand = &hand;
}

// The hand of the finale, out only after the outro: its swipe prompt, and the shockwave with its rock
// falls that the swipe sets off.
void BuildOutroHand(PlayerContent::Rig& rig) {
    // Has the same place and the same controller side as the gameplay hand. It is built inactive,
    // so the two do not both answer the right hand from the start.
    GameObject& hand = Child(*rig.rig, "Outro Hand", {0.3f, -0.4f, 0.4f});
    auto& device = hand.AddComponent<Prototype::DeviceController>();
    device.activeHand = Common::Input::HandController::Hand::Right;
    device.isOutro = true;
    auto& finale = hand.AddComponent<Prototype::OutroShockwave>();
    finale.timeline.Reset(rig.rig->GetComponent<Engine::Timeline>());
    GameObject& prompt = Child(hand, "Shockwave Prompt", {0.0f, 0.6f, 1.5f});
    prompt.AddComponent<Engine::TextMesh>().text = "Swipe up";
    prompt.SetActive(false);
    finale.tridentUI.Reset(&prompt);
    GameObject& wave = Child(hand, "Shockwave", {0.0f, -2.0f, 4.0f});
    // As the object is inactive, switching it on is what starts the particles. The rock falls
    // below work the same way.
    wave.AddComponent<Engine::ParticleSystem>().playOnAwake = true;
    wave.SetActive(false);
    finale.shockwaveEffect.Reset(&wave);
    // Paired with `names` by index, so both lists must keep the same order and length, and the
    // loop's count must match them. The entries point at the finale's own fields, which the loop
    // fills in place.
    Engine::Ref<GameObject>* falls[] = {&finale.fallingRocks1, &finale.fallingRocks2, &finale.fallingRocks3, &finale.fallingRocksBottom};
    const char* names[] = {"Falling Rocks 1", "Falling Rocks 2", "Falling Rocks 3", "Falling Rocks Bottom"};
    for (int i = 0; i < 4; ++i) {
        // The falls step down by 5: the first is 20 above the hand, then 15, 10, and the bottom
        // one 5.
        GameObject& rocks = Child(hand, names[i], {0.0f, 20.0f - 5.0f * static_cast<float>(i), 30.0f});
        rocks.AddComponent<Engine::ParticleSystem>().playOnAwake = true;
        rocks.SetActive(false);
        falls[i]->Reset(&rocks);
    }
    // The prompt, the wave and the rocks were switched off one by one, so they stay hidden when
    // the hand itself is shown.
    hand.SetActive(false);
    rig.outroHand = &hand;
    rig.shockwavePrompt = &prompt;
}

}  // namespace

// Adds a new component at each call, so one object can carry several pulses. Keep the returned
// reference: a lookup by type could not tell them apart.
Common::HapticFeedback& PlayerContent::AddHaptic(GameObject& object, ThalvorGameManager& manager, Engine::Timeline* clock, float seconds,
                                                 bool leftHand) {
    auto& haptic = object.AddComponent<Common::HapticFeedback>();
    haptic.hand = leftHand ? Common::HapticFeedback::Hand::Left : Common::HapticFeedback::Hand::Right;
    haptic.timelineComponent.Reset(clock);
    haptic.gameManager.Reset(&manager);
    // Full strength at 0, nothing at `seconds`, with flat tangents at both ends: a pulse of 0.6 is
    // at half strength at 0.3. `seconds` must be above 0, or the two keys fall on the same time.
    haptic.hapticCurve = Engine::AnimationCurve({{0.0f, 1.0f, 0.0f, 0.0f}, {seconds, 0.0f, 0.0f, 0.0f}});
    return haptic;
}

// The hand builders take `rig` by reference because they write their pointers into it. The
// pointers do not own the objects, so a Rig is of use only while the scene keeps them.
PlayerContent::Rig PlayerContent::Build(Engine::Scene& scene, float startDepth) {
    Rig rig = BuildBody(scene, startDepth);
    BuildEffects(rig);
    BuildCompanions(scene, rig);
    BuildLeftHand(scene, rig);
    BuildGameplayHand(scene, rig);
    BuildOutroHand(rig);
    return rig;
}

// Needs a Rig that Build has completed, since the hands are used without a null test. Call it once
// per rig: a second call would add four more haptic components.
void PlayerContent::Wire(const Rig& rig, ThalvorGameManager& manager, Environment::LevelController& controller,
                         GameObject& boss, QuorvexVR::Application::Pools::Pool* hitEffects) {
    Engine::Timeline* clock = rig.rig->GetComponent<Engine::Timeline>();
    auto& swimmer = *rig.rig->GetComponent<Player::PlayerControl>();
    swimmer.thalvorGameManager.Reset(&manager);
    swimmer.TK_LevelControl_Ref.Reset(&controller);
    swimmer.bossCharacter.Reset(&boss);
    swimmer.enemyHitFXPool.Reset(hitEffects);
    // Rig keeps no pointer to the indicator, so it is looked up by type among the rig's children.
    rig.rig->GetComponentInChildren<Player::PlayerBossIndicator>()->boss.Reset(&boss);
    for (GameObject* hand : {rig.gameplayHand, rig.outroHand})
        hand->GetComponent<Prototype::DeviceController>()->thalvorGameManager.Reset(&manager);
    auto& trident = *rig.gameplayHand->GetComponentInChildren<Prototype::Trident>(true);
    trident.thalvorGameManager.Reset(&manager);
    // Both pulses sit on the trident's object and differ in length: 0.15 for a rock, 0.1 for a
    // fish.
    trident.breakableRockHaptic.Reset(&AddHaptic(trident.GetGameObject(), manager, clock, 0.15f));
    trident.homingFishHaptic.Reset(&AddHaptic(trident.GetGameObject(), manager, clock, 0.1f));
    auto& finale = *rig.outroHand->GetComponent<Prototype::OutroShockwave>();
    finale.thalvorGameManager.Reset(&manager);
    // The first pulse is on the right hand and the second on the left; started together, the left
    // one ends 0.2 seconds sooner.
    finale.shockwaveHapticA.Reset(&AddHaptic(*rig.outroHand, manager, clock, 0.6f));
    finale.shockwaveHapticB.Reset(&AddHaptic(*rig.outroHand, manager, clock, 0.4f, true));
}

}  // namespace Thalvor::Content
