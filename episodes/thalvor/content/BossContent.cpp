/*
 * Puts the boss together in code: its solid body and animator, the point it follows along the
 * waypoints, its weak points, the volume in which a dashing player stuns it, and the volumes in
 * track modules that start its intro and its endgame. Create comes first and makes the object with
 * its timeline, AI and movement; Build then looks these up without checking for null and hangs the
 * rest on them. AI and movement share one timeline and one path follower, which moves apart from
 * the boss. Animation events call the attacks by operation name. The returned parts are plain
 * pointers to components that their game objects own.
 */
#include "episodes/thalvor/content/BossContent.h"

#include <memory>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "episodes/thalvor/ThalvorGameManager.h"
#include "episodes/thalvor/boss/BossAI.h"
#include "episodes/thalvor/boss/BossAnimationControl.h"
#include "episodes/thalvor/boss/BossCollisionListener.h"
#include "episodes/thalvor/boss/BossDamage.h"
#include "episodes/thalvor/boss/BossEndgameTrigger.h"
#include "episodes/thalvor/boss/BossHitSpotControl.h"
#include "episodes/thalvor/boss/BossHitWeak.h"
#include "episodes/thalvor/boss/BossIntroTrigger.h"
#include "episodes/thalvor/boss/BossMovement.h"
#include "episodes/thalvor/boss/DashTarget.h"
#include "episodes/thalvor/boss/TailCollider.h"
#include "episodes/thalvor/boss/WaypointFollow.h"
#include "episodes/thalvor/content/ContentParts.h"
#include "episodes/thalvor/content/TrackContent.h"
#include "episodes/thalvor/environment/LevelController.h"
#include "episodes/thalvor/environment/Waypoint.h"
#include "episodes/thalvor/fx/StunEffect.h"
#include "episodes/thalvor/fx/TargetIndicator.h"
#include "episodes/thalvor/player/ObstacleRam.h"
#include "episodes/thalvor/player/PlayerControl.h"
#include "episodes/thalvor/prototype/DeviceController.h"
#include "framework/blocks/InteractionEvents.h"

namespace Thalvor::Content {

namespace {

namespace Pools = QuorvexVR::Application::Pools;
using Engine::GameObject;
using Engine::Vector3;
using C = BossContent;

// The boss, its path follower and the stun sphere all name this one clock for their timelines.
constexpr const char* Clock = "Level";

int NamedLayer(const GameObject& object, const char* name) { return object.GetWorld().GetLayers().NameToLayer(name); }

// What the boss's states set off as they begin, besides the volley: the mouth sprays goo while it is
// open, and turning away from the player closes that spray too (phase two can end with the mouth
// open, and nothing closes it after); swimming forwards again (phase three) starts the projectiles
// along the body, and the ending in the cavern stops them.
void AddAttackEvents(Engine::AnimationClip& clip, std::string_view trigger) {
    // One row ties a trigger to an operation called by name with an integer: 1 starts that spray
    // or those projectiles, 0 stops them.
    struct Switch {
        const char* trigger;
        const char* operation;
        int on;
    };
    // Trigger names must match the list in BossController letter for letter. A row whose name is
    // not in that list adds no event, and nothing reports it.
    static constexpr Switch switches[] = {{"mouthOpen", "PhaseTwoGooProjectiles", 1},
                                          {"mouthClose", "PhaseTwoGooProjectiles", 0},
                                          {"turnAwayFromPlayer", "PhaseTwoGooProjectiles", 0},
                                          {"swimForwards", "PhaseThreeAttackProjectiles", 1},
                                          {"cavernEnding", "PhaseThreeAttackProjectiles", 0}};
    if (trigger == "fireRocketFish") clip.AddEvent(0.5f, "SpawnFish");
    // The trigger is a string_view, so this compares the text and not the pointers. The loop does
    // not stop at a match, so one trigger may have several rows. The event sits at time zero and
    // fires as the state begins.
    for (const Switch& s : switches)
        if (trigger == s.trigger) clip.AddEvent(0.0f, s.operation, s.on);
}

// The animator contract: every trigger plays a one-second state of its name and goes back to swimming; the volley's
// trigger launches the fish half-way through its state.
std::shared_ptr<const Engine::AnimatorController> BossController() {
    // Built on the first call and shared by later ones, so the function-local static must hold
    // nothing that belongs to a single boss.
    static const auto controller = [] {
        auto made = std::make_shared<Engine::AnimatorController>("Boss");
        made->AddFloat("swim", 0.5f);
        made->AddState("Swim", std::make_shared<Engine::AnimationClip>("Swim", 1.0f, true));
        made->SetDefaultState("Swim");
        // Each name serves as trigger, clip and state at once. A new entry here therefore gets its
        // whole round trip from Swim and back without further wiring.
        for (const char* trigger : {"turnAwayFromPlayer", "mouthOpen", "mouthClose", "eyesOpen", "eyesClose", "bossStunned",
                                    "bossStunnedDone", "PlayEndingAnimation", "PlayBreakThrough", "swimBackwards", "swimForwards",
                                    "forwardHitReaction", "backwardsHitReaction", "fireRocketFish", "cavernEnding"}) {
            made->AddTrigger(trigger);
            auto clip = std::make_shared<Engine::AnimationClip>(trigger, 1.0f, false);
            AddAttackEvents(*clip, trigger);
            made->AddState(trigger, clip);
            // Leaving from any state lets a trigger take effect while another one's state is still
            // playing, for instance mouthClose during mouthOpen, without waiting for Swim.
            made->AddAnyStateTransition(trigger).If(trigger);
            // The exit time is the clip's end. With the one-second clip made above, the state
            // lasts a second unless another trigger cuts it short.
            made->AddTransition(trigger, "Swim").ExitTime(1.0f);
        }
        return made;
    }();
    return controller;
}

// The kinematic body on the "Boss" layer, solid, with the tail's hit volume hanging below its rear:
// a swimmer coming up straight behind meets the body, one coming up from below the tail.
void BuildBossBody(GameObject& boss) {
    // Kinematic and without gravity, so collisions and falling do not move the boss; its place
    // comes from following the path point.
    auto& body = boss.AddComponent<Engine::Rigidbody>();
    body.SetUseGravity(false);
    body.SetIsKinematic(true);
    boss.AddComponent<Engine::BoxCollider>().SetSize({C::BodyWidth, C::BodyHeight, C::BodyLength});
    static const auto skin = std::make_shared<Engine::Material>("Boss Skin");
    boss.AddComponent<Engine::MeshRenderer>().SetSharedMaterial(skin);
    // Worked through with the volume's size below: the centre is 2 under the body's underside and
    // the half height 1.5, which leaves a gap of 0.5. Lengthwise the centre is 4 ahead of the rear
    // and the half length 5, so the volume sticks out 1 behind the body and reaches 9 forward
    // beneath it.
    GameObject& tail = Child(boss, "Tail", {0.0f, -C::BodyHeight / 2.0f - 2.0f, -C::BodyLength / 2.0f + 4.0f});
    // Copied from the boss, so the boss must already be on its layer, as Create leaves it.
    tail.SetLayer(boss.Layer());
    auto& volume = tail.AddComponent<Engine::BoxCollider>();
    volume.SetSize({3.0f, 3.0f, 10.0f});
    volume.SetIsTrigger(true);
    tail.AddComponent<Thalvor::Boss::TailCollider>();
    boss.AddComponent<Engine::Animator>().controller = BossController();
}

// Wires up the AI and movement that Create added and adds the components that react to them. Both
// are dereferenced unchecked, so a boss not made by Create would crash here. Their path follower
// is still unset afterwards; BuildFollower fills it in.
void BuildBrain(GameObject& boss, const C::Links& links, Pools::Pool& rockBursts) {
    auto* timeline = boss.GetComponent<Engine::Timeline>();
    auto& ai = *boss.GetComponent<Thalvor::Boss::BossAI>();
    ai.thalvorGameManager.Reset(links.manager);
    ai.timeline.Reset(timeline);
    ai.speedBoostScriptMobile.Reset(links.hand);
    ai.fishIntervals = {{6.0f, 8.0f}, {5.0f, 7.0f}, {4.0f, 6.0f}};
    auto& movement = *boss.GetComponent<Thalvor::Boss::BossMovement>();
    movement.timeline.Reset(timeline);
    movement.levelController.Reset(links.controller);
    movement.playerControl.Reset(links.player);
    // Close behind the follower: at the near speed it trails by about a tenth of a second.
    movement.positionSlerpMult = 10.0f;
    // Half the position's rate, so the boss turns to the follower's heading more slowly than it
    // closes on its place: by the same reckoning, a lag of about a fifth of a second.
    movement.orientationSlerpMult = 5.0f;
    boss.AddComponent<Thalvor::Boss::BossAnimationControl>();
    boss.AddComponent<Thalvor::Boss::BossDamage>();
    auto& breaker = boss.AddComponent<Thalvor::Boss::BossCollisionListener>();
    breaker.shatteredFXPool.Reset(&rockBursts);
    breaker.playerControl.Reset(links.player);
}

// The point the boss swims after, on the path from its start waypoint.
Thalvor::Boss::WaypointFollow& BuildFollower(Engine::Scene& scene, GameObject& boss, Environment::Waypoint* start) {
    // An object at the scene's root and not a child of the boss: as a child it would be carried
    // along by the very body that chases it.
    GameObject& object = scene.CreateGameObject("Boss Path Follower");
    AddTimeline(object, Clock);
    auto& follower = object.AddComponent<Thalvor::Boss::WaypointFollow>();
    follower.currentWaypoint.Reset(start);
    // Starts in the waypoint's place and facing its way. With no start waypoint the follower is
    // still made and linked, but stays at its default pose.
    if (start) object.GetTransform().SetPositionAndRotation(start->GetTransform().Position(), start->GetTransform().Rotation());
    // Movement and AI must hold the same follower, or the AI would act on a path point the body is
    // not chasing.
    boss.GetComponent<Thalvor::Boss::BossMovement>()->waypointFollow.Reset(&follower);
    boss.GetComponent<Thalvor::Boss::BossAI>()->waypointFollow.Reset(&follower);
    return follower;
}

// Where the weak points sit: out from the body's flanks and top, so that they can be seen (and
// dashed at) from behind it. The first phase's at the rear, the eyes at the head, the last ones
// along the body.
std::vector<std::vector<Vector3>> WeakPointPlaces() {
    // Half the body plus the sphere's radius, so the sphere just touches the flank from outside.
    // With a body 10 wide and a radius of 2, the centre is at 7 and the sphere spans 5 to 9.
    const float side = C::BodyWidth / 2.0f + C::WeakPointRadius;
    const float top = C::BodyHeight / 2.0f + C::WeakPointRadius;
    const float z = C::BodyLength / 2.0f;
    // The outer index is the phase, in the order BuildWeakPoints expects: two points, then three,
    // then four. Positive z is towards the head, and z is half the length, so -z * 0.6 lies 60
    // percent of the way from the middle to the rear.
    return {{{-side, 2.0f, -z * 0.6f}, {side, 2.0f, -z * 0.6f}},
            {{-side, 3.0f, z * 0.7f}, {side, 3.0f, z * 0.7f}, {0.0f, top, z * 0.6f}},
            {{-side, -2.0f, 0.0f}, {side, -2.0f, 0.0f}, {0.0f, top, -z * 0.3f}, {0.0f, -top, -z * 0.3f}}};
}

// The ring round a weak point, its bull's-eye lit while the weak point can be hit.
void BuildTargetRing(GameObject& point, Player::PlayerControl* player) {
    GameObject& ring = Child(point, "Target Ring", Vector3(0.0f));
    auto& indicator = ring.AddComponent<FX::TargetIndicator>();
    indicator.particlesys.Reset(&Child(ring, "Ring", Vector3(0.0f)).AddComponent<Engine::ParticleSystem>());
    auto& bullsEye = Child(ring, "Bull's Eye", Vector3(0.0f)).AddComponent<Engine::ParticleSystem>();
    // Looping keeps the bull's-eye lit for as long as it plays, and the short lifetime below lets
    // the last particles die within half a second once it stops emitting.
    bullsEye.loop = true;
    bullsEye.startLifetime = 0.5f;
    indicator.bullsEye.Reset(&bullsEye);
    indicator.playerControl.Reset(player);
}

// Makes one weak point as a child of the boss, so `at` is in the boss's own space and the point
// moves with it. It is a trigger, so it registers a dash without blocking it, and it runs on the
// boss's timeline, which must exist by now.
Thalvor::Boss::BossHitWeak& BuildWeakPoint(GameObject& boss, const std::string& name, const Vector3& at, const C::Links& links,
                                           Pools::Pool& bursts) {
    static const auto glow = std::make_shared<Engine::Material>("Weak Point Glow");
    GameObject& point = Child(boss, name, at);
    point.SetLayer(NamedLayer(boss, ThalvorGameManager::TargetLayerName));
    auto& volume = point.AddComponent<Engine::SphereCollider>();
    volume.SetRadius(C::WeakPointRadius);
    volume.SetIsTrigger(true);
    point.AddComponent<Engine::MeshRenderer>().SetSharedMaterial(glow);
    point.AddComponent<Thalvor::Boss::DashTarget>();
    auto& weak = point.AddComponent<Thalvor::Boss::BossHitWeak>();
    weak.timeline.Reset(boss.GetComponent<Engine::Timeline>());
    weak.hitFXPool.Reset(&bursts);
    weak.thalvorGameManager.Reset(links.manager);
    BuildTargetRing(point, links.player);
    return weak;
}

// Fills the phase lists of the hit spot control and the same lists in `parts`, in the same order.
// The places, the lists and the names are read by one phase index, so all three need an entry for
// each phase; a fourth row of places alone would read past the other two.
void BuildWeakPoints(GameObject& boss, const C::Links& links, Pools::Pool& bursts, C::Parts& parts) {
    auto& spots = boss.AddComponent<Thalvor::Boss::BossHitSpotControl>();
    std::vector<Engine::Ref<Thalvor::Boss::BossHitWeak>>* lists[] = {&spots.phaseOneWeakSpots, &spots.phaseTwoWeakSpots,
                                                                     &spots.phaseThreeWeakSpots};
    const char* names[] = {"Weak Point", "Eye", "Body Node"};
    const auto places = WeakPointPlaces();
    for (std::size_t phase = 0; phase < places.size(); ++phase) {
        parts.weakPoints.emplace_back();
        for (std::size_t i = 0; i < places[phase].size(); ++i) {
            // Numbers start at one within each phase: the second phase's third point is "Eye 3",
            // the one on top of the head.
            auto& weak = BuildWeakPoint(boss, fmt::format("{0} {1}", names[phase], i + 1), places[phase][i], links, bursts);
            lists[phase]->emplace_back(&weak);
            parts.weakPoints.back().push_back(&weak);
        }
    }
    parts.spots = &spots;
}

// The sphere that swells round the player's head when the boss is stunned; a template copied for
// each ram.
GameObject& BuildStunSphere(Engine::Scene& scene) {
    GameObject& sphere = scene.CreateGameObject("Stun Sphere");
    // Switched off before the effect is added, so the template itself is never active with it; a
    // copy has to be switched on to show.
    sphere.SetActive(false);
    auto& stun = sphere.AddComponent<FX::StunEffect>();
    stun.timeline.Reset(&AddTimeline(sphere, Clock));
    static const auto shimmer = std::make_shared<Engine::Material>("Stun Shimmer");
    sphere.AddComponent<Engine::MeshRenderer>().SetSharedMaterial(shimmer);
    return sphere;
}

// At the head: the player dashing into it stuns the boss.
Player::ObstacleRam& BuildRam(Engine::Scene& scene, GameObject& boss, Player::PlayerControl* player) {
    // Centred half its depth ahead of the nose, so its near face meets the front of the body. With
    // a reach of 6 the centre is 3 ahead and the volume ends 6 ahead.
    GameObject& volume = Child(boss, "Ram Volume", {0.0f, 0.0f, C::BodyLength / 2.0f + C::RamReach / 2.0f});
    volume.SetLayer(NamedLayer(boss, "Ignore Raycast"));
    auto& box = volume.AddComponent<Engine::BoxCollider>();
    box.SetSize({C::BodyWidth, C::BodyHeight, C::RamReach});
    box.SetIsTrigger(true);
    auto& ram = volume.AddComponent<Player::ObstacleRam>();
    ram.ramEffectTemplate.Reset(&BuildStunSphere(scene));
    auto& relay = volume.AddComponent<QuorvexVR::Application::Game::InteractionEvents>();
    relay.useLayerFilter = true;
    // The relay takes a mask of layers, not the layer index that SetLayer takes, hence GetMask and
    // not NamedLayer.
    relay.layer = boss.GetWorld().GetLayers().GetMask({ThalvorGameManager::PlayerLayerName});
    // Handles and not raw pointers, since the listener may run after the player or the ram is
    // gone; Get then gives null and nothing happens.
    relay.onVolumeEnterEvent.AddListener([swimmer = Engine::Handle<Player::PlayerControl>(player),
                                          stunner = Engine::Handle<Player::ObstacleRam>(&ram)](Engine::Collider&) {
        const Player::PlayerControl* control = swimmer.Get();
        // Dashing is read at the moment of entry. A player who drifts in and starts to dash inside
        // the volume does not stun the boss until entering again.
        if (Player::ObstacleRam* r = stunner.Get(); r && control && control->dashing) r->PlayerStunsBoss();
    });
    return ram;
}

}  // namespace

// Makes the boss before its links are known, so that others, such as the attacks, can already
// point at its movement. Layer, timeline, AI and movement all have to be there before Build runs.
GameObject& BossContent::Create(Engine::Scene& scene) {
    GameObject& boss = scene.CreateGameObject("Boss_Blockout");
    boss.SetLayer(NamedLayer(boss, ThalvorGameManager::BossLayerName));
    AddTimeline(boss, Clock);
    boss.AddComponent<Thalvor::Boss::BossAI>();
    boss.AddComponent<Thalvor::Boss::BossMovement>();
    return boss;
}

// Call once for a boss from Create; a second call would add its components again. The order
// matters: the pools come before the brain and the weak points that refer to them. A null start
// waypoint is allowed.
BossContent::Parts BossContent::Build(Engine::Scene& scene, GameObject& boss, const Links& links) {
    Parts parts;
    parts.boss = &boss;
    BuildBossBody(boss);
    // An object of its own at the scene's root, so that the effect pools do not travel with the
    // boss.
    GameObject& effects = scene.CreateGameObject("Boss Effects");
    Pools::Pool& bursts = EffectPool(Child(effects, "Weak Point Burst Pool", Vector3(0.0f)), "Weak Point Burst", 4, 1.0f, false);
    Pools::Pool& rocks = EffectPool(Child(effects, "Rock Burst Pool", Vector3(0.0f)), "Rock Burst", 4, 1.0f, true);
    BuildBrain(boss, links, rocks);
    parts.follower = &BuildFollower(scene, boss, links.start);
    BuildWeakPoints(boss, links, bursts, parts);
    parts.ram = &BuildRam(scene, boss, links.player);
    parts.ai = boss.GetComponent<Thalvor::Boss::BossAI>();
    parts.movement = boss.GetComponent<Thalvor::Boss::BossMovement>();
    parts.burstPool = &bursts;
    return parts;
}

// A slab 10 deep across the module's whole width and height, so the boss cannot pass round it. In
// a module 100 long its centre is 30 along from the module's origin, and it spans 25 to 35.
void BossContent::BuildEndgameVolume(GameObject& module, const ModuleKind& kind) {
    GameObject& volume = Child(module, "Boss Endgame Volume", {0.0f, 0.0f, kind.size.z * 0.3f});
    auto& box = volume.AddComponent<Engine::BoxCollider>();
    box.SetSize({kind.size.x, kind.size.y, 10.0f});
    box.SetIsTrigger(true);
    volume.AddComponent<Thalvor::Boss::BossEndgameTrigger>();
}

// Sets up a swap: the whole seal shows at first, and the trigger is given the seal to switch off
// and the rubble to switch on in the same place. In a module 100 long the volume's centre is at
// 10, with the seal IntroSealDepth further on.
Thalvor::Boss::BossIntroTrigger& BossContent::BuildIntroVolume(GameObject& module, const ModuleKind& kind, Common::HapticFeedback* left,
                                                               Common::HapticFeedback* right) {
    const float z = kind.size.z * 0.1f;
    GameObject& seal = Child(module, "Cave Seal", {0.0f, 0.0f, z + IntroSealDepth});
    static const auto rock = std::make_shared<Engine::Material>("Cave Seal");
    seal.AddComponent<Engine::MeshRenderer>().SetSharedMaterial(rock);
    GameObject& rubble = Child(module, "Seal Rubble", {0.0f, 0.0f, z + IntroSealDepth});
    // The pieces are added below this object, so switching it on brings them all in at once; until
    // then they stay hidden.
    rubble.SetActive(false);
    GameObject& volume = Child(module, "Boss Intro Volume", {0.0f, 0.0f, z});
    volume.SetLayer(NamedLayer(module, "Ignore Raycast"));
    auto& box = volume.AddComponent<Engine::BoxCollider>();
    box.SetSize({kind.size.x, kind.size.y, 10.0f});
    box.SetIsTrigger(true);
    auto& intro = volume.AddComponent<Thalvor::Boss::BossIntroTrigger>();
    intro.objectToDisable.Reset(&seal);
    intro.objectToEnable.Reset(&rubble);
    // Blown from behind the seal, the way the boss comes: the rubble flies on ahead of it.
    intro.forcePosition.Reset(&volume);
    // The radius has to take in the pieces, which sit a quarter of the width off the axis and
    // IntroSealDepth away. With a width of 40 and a depth of 10 each is about 14 from the force's
    // origin, well inside 40.
    intro.forceRadius = kind.size.x;
    intro.force = 2000.0f;
    intro.DamageLeft.Reset(left);
    intro.DamageRight.Reset(right);
    for (int i = 0; i < IntroRubble; ++i) {
        // Spreads the pieces evenly round a full turn, in floating point so that no fraction is
        // lost. Eight pieces would stand at 0, 45 and so on to 315, the last not falling on the
        // first.
        const float angle = static_cast<float>(i) * 360.0f / IntroRubble;
        // Turning about z keeps the ring flat across the passage, in the plane of the seal: at 90
        // degrees a piece sits straight above the middle.
        const Vector3 at = Engine::Quat::Euler(0.0f, 0.0f, angle) * Vector3(kind.size.x * 0.25f, 0.0f, 0.0f);
        GameObject& piece = Child(rubble, fmt::format("Rubble {0}", i + 1), at);
        piece.AddComponent<Engine::MeshRenderer>().SetSharedMaterial(rock);
        auto& body = piece.AddComponent<Engine::Rigidbody>();
        // Without gravity the pieces drift on from the blast and do not drop to the floor.
        body.SetUseGravity(false);
        // Water slows it down again.
        body.SetDrag(1.0f);
        body.SetAngularDrag(1.0f);
        // The trigger gets the bodies themselves, so a piece left out of this list would appear
        // with the rubble but not be among the debris it can push.
        intro.debris.emplace_back(&body);
    }
    return intro;
}

}  // namespace Thalvor::Content
