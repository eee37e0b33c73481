#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "episodes/kestamir/KestamirController.h"
#include "episodes/kestamir/KestamirGameManager.h"
#include "episodes/kestamir/KestamirHand.h"
#include "episodes/kestamir/KmirBranchingWaypoint.h"
#include "episodes/kestamir/SkarnidHealth.h"
#include "episodes/kestamir/content/ContentParts.h"
#include "framework/blocks/InteractionEvents.h"

namespace Kestamir::Content {

namespace {

using Engine::GameObject;

constexpr float HandReach = 0.5f;
constexpr float RamReach = 1.5f;
constexpr float RockRadius = 4.0f;

// A volume that hands every enemy body entering it to `strike`. Only the enemy's own layer passes,
// so the gun's wide reach volume round each enemy never counts as meeting it.
void StrikeVolume(GameObject& object, float radius, std::function<void(SkarnidHealth&, Engine::Collider&)> strike) {
    Engine::Layers& layers = object.GetWorld().GetLayers();
    auto& volume = object.AddComponent<Engine::SphereCollider>();
    volume.SetRadius(radius);
    volume.SetIsTrigger(true);
    auto& relay = object.AddComponent<QuorvexVR::Application::Game::InteractionEvents>();
    relay.useLayerFilter = true;
    relay.layer = layers.GetMask({KestamirScene::SkarnidLayer});
    relay.onVolumeEnterEvent.AddListener([strike](Engine::Collider& other) {
        if (SkarnidHealth* health = other.GetGameObject().GetComponent<SkarnidHealth>()) strike(*health, other);
    });
}

// The hands punch on the "Hands" layer, the one whose meetings with the course's volumes the player's
// tracker switches off: a fist passing a waypoint or a section volume changes nothing there.
void BindPunches(KestamirScene::Level& level, const KestamirTuning& tuning) {
    const int damage = tuning.punchDamage;
    for (KestamirHand* hand : {level.rightHand.Get(), level.leftHand.Get()}) {
        GameObject& fist = hand->GetGameObject();
        fist.SetLayer(fist.GetWorld().GetLayers().NameToLayer(KestamirGameManager::HandsLayerName));
        StrikeVolume(fist, HandReach, [damage](SkarnidHealth& health, Engine::Collider&) { health.PunchDamage(damage); });
    }
}

// The body rams what it meets while a boost runs. The ram's volume is on the hands' layer too: on the
// player's own layer it would pass every course volume a second time beside the body.
void BindBoostRam(KestamirScene::Level& level, const KestamirTuning& tuning) {
    GameObject& ram = level.rig->CreateChild("Boost Ram");
    ram.SetLayer(ram.GetWorld().GetLayers().NameToLayer(KestamirGameManager::HandsLayerName));
    const Engine::Handle<KestamirController> flight(level.controller);
    const int damage = tuning.boostRamDamage;
    StrikeVolume(ram, RamReach, [flight, damage](SkarnidHealth& health, Engine::Collider&) {
        const KestamirController* live = flight.Get();
        if (live && live->Boosting()) health.SpeedBoostDamage(damage);
    });
}

// A rock in each side loop, where the loop's enemies fly. An enemy's body is solid while it flies its
// course and a volume once it escapes, so only the first is smashed; an escaping one slips through.
// The rock moves with a (still) kinematic body, since the enemies carry none and two body-less
// colliders never meet.
void BuildRocks(KestamirScene::Level& level) {
    for (const Engine::Handle<KmirBranchingWaypoint>& loop : level.loops) {
        GameObject& rock = loop->GetGameObject().CreateChild("Rock");
        rock.SetLayer(KestamirScene::IgnoreRaycastLayer);
        auto& body = rock.AddComponent<Engine::Rigidbody>();
        body.SetUseGravity(false);
        body.SetIsKinematic(true);
        StrikeVolume(rock, RockRadius, [](SkarnidHealth& health, Engine::Collider& other) {
            if (!other.IsTrigger()) health.EnvironmentKill();
        });
    }
}

}  // namespace

void StrikeContent::Build(KestamirScene::Level& level, const KestamirTuning& tuning) {
    BindPunches(level, tuning);
    BindBoostRam(level, tuning);
    BuildRocks(level);
}

}  // namespace Kestamir::Content
