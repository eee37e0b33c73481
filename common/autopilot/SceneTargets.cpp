/*
 * Finds what can be acted on in the loaded scenes and turns each find into a Target with an aim
 * point and a lower-case label. Find works in two stages: KeptFor walks a scene only when its
 * structure version has changed and keeps the objects MayCount lets through, then every call tests
 * those objects in their present state through AimPoint, MarkerShown and the floor check.
 * Selectable and MarkerShown ask the same questions about one object without the kept lists, so a
 * target found earlier can be checked again.
 */
#include "common/autopilot/SceneTargets.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/localization/Localize.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/PhysicsRaycaster.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "framework/input/Teleport/TeleportArea.h"

namespace Common::Autopilot {

namespace {

// A control (a button, a toggle) takes a click only while it is interactable under canvas groups that
// let it; a player sees a greyed-out control as one not to press.
constexpr float ShownAlpha = 0.95f;

// A disabled or greyed-out handler is passed over rather than ending the search, so another live
// one on the same object still counts. A handler that is no Selectable needs only to be enabled.
bool HasClickHandler(const Engine::GameObject& object) {
    for (const auto& c : object.Components()) {
        if (!c->IsActiveAndEnabled() || !c->As<Engine::IPointerClickHandler>()) continue;
        const auto* control = c->As<Engine::Selectable>();
        if (!control || control->IsInteractable()) return true;
    }
    return false;
}

// The first graphic of the object that rays can hit, on a live canvas that a raycaster serves.
const Engine::Graphic* HittableGraphic(const Engine::GameObject& object) {
    const Engine::Graphic* graphic = nullptr;
    for (const auto& c : object.Components()) {
        const auto* g = c->As<Engine::Graphic>();
        if (g && g->IsActiveAndEnabled() && g->raycastTarget) {
            graphic = g;
            break;
        }
    }
    if (!graphic) return nullptr;
    // A player waits for a panel that is fading in to show fully before pressing what is on it.
    if (const auto* group = object.GetComponentInParent<Engine::CanvasGroup>();
        group && (!group->EffectiveBlocksRaycasts() || group->EffectiveAlpha() < ShownAlpha))
        return nullptr;
    const auto* canvas = object.GetComponentInParent<Engine::Canvas>();
    if (!canvas || !canvas->IsActiveAndEnabled()) return nullptr;
    const auto* raycaster = canvas->GetComponent<Engine::GraphicRaycaster>();
    return raycaster && raycaster->IsActiveAndEnabled() ? graphic : nullptr;
}

// Whether the object may be a button, marker or floor at all, by what it carries.
bool MayCount(const Engine::GameObject& object, std::span<const LookSense> looks) {
    // Enabled and interactable states are not asked here, because the answer is kept until the
    // scene's structure changes; HasClickHandler asks them at every call.
    for (const auto& c : object.Components())
        if (c->As<Engine::IPointerClickHandler>()) return true;
    // A sense that cannot tell what its things carry has to be asked about every object.
    for (const LookSense& sense : looks)
        if (!sense.carries || sense.carries(object)) return true;
    return object.GetComponent<QuorvexVR::Application::Input::Teleport::TeleportArea>() &&
           object.GetComponent<Engine::BoxCollider>();
}

bool PhysicsRaycasterLive(const Engine::World& world) {
    auto* raycaster = world.FindObjectOfType<Engine::PhysicsRaycaster>();
    return raycaster && raycaster->IsActiveAndEnabled();
}

bool HittableCollider(const Engine::GameObject& object) {
    for (const auto& c : object.Components()) {
        const auto* collider = c->As<Engine::Collider>();
        if (collider && collider->IsActiveAndEnabled()) return true;
    }
    return false;
}

// A button named for what its own text says ("Play" reading "Play") is read once: words the label
// already holds, whole, add nothing.
void AddWords(std::string& label, std::string_view words) {
    // An empty text would otherwise add a stray space, turning "play" into "play ".
    if (words.empty()) return;
    std::string lower(words);
    for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    // Only a match bounded by spaces or the label's ends counts as whole. With "Play", the label
    // "play again" matches at 0 and the match ends at the space, so nothing is added; in "display"
    // the match at 3 follows an "s", so the label becomes "display play".
    for (std::size_t at = label.find(lower); at != std::string::npos; at = label.find(lower, at + 1)) {
        const std::size_t end = at + lower.size();
        if ((at == 0 || label[at - 1] == ' ') && (end == label.size() || label[end] == ' ')) return;
    }
    if (!label.empty()) label += ' ';
    label += lower;
}

// An inactive object ends its whole branch here, so what lies below it adds no words. An object's
// own words go in before those of its children.
void CollectWords(const Engine::GameObject& object, std::string& label) {
    if (!object.ActiveInHierarchy()) return;
    for (const auto& c : object.Components()) {
        if (!c->IsActiveAndEnabled()) continue;
        if (const auto* text = c->As<Engine::Text>()) AddWords(label, text->text);
        else if (const auto* localize = c->As<Engine::Localize>()) AddWords(label, localize->Term());
    }
    for (const Engine::GameObject* child : object.Children()) CollectWords(*child, label);
}

// Where to aim: the graphic's middle, the collider's object, or nothing when the object does not count.
bool AimPoint(const Engine::GameObject& object, bool physicsRays, Engine::Vector3& point) {
    // The point is written only when the answer is true. A hittable graphic wins over a collider,
    // which is tried only while a physics raycaster is live.
    if (!object.ActiveInHierarchy() || !HasClickHandler(object)) return false;
    if (const Engine::Graphic* graphic = HittableGraphic(object)) {
        point = SceneTargets::Centre(*graphic);
        return true;
    }
    if (physicsRays && HittableCollider(object)) {
        point = object.GetTransform().Position();
        return true;
    }
    return false;
}

}  // namespace

Engine::Vector3 SceneTargets::Centre(const Engine::Graphic& graphic) {
    // The pivot is the rectangle's local origin, so the middle lies (0.5 - pivot) * size away from
    // it: a 200 by 100 rectangle with pivot (0, 0) gives (100, 50), one with pivot (0.5, 0.5)
    // gives no offset.
    const Engine::Vector2 offset = (Engine::Vector2(0.5f) - graphic.pivot) * graphic.rectSize;
    return graphic.GetTransform().TransformPoint(Engine::Vector3(offset, 0.0f));
}

std::string SceneTargets::Label(const Engine::GameObject& object) {
    std::string label;
    AddWords(label, object.Name());
    CollectWords(object, label);
    return label;
}

bool SceneTargets::Selectable(const Engine::World& world, const Engine::GameObject& object, Engine::Vector3& point) {
    return AimPoint(object, PhysicsRaycasterLive(world), point);
}

bool SceneTargets::MarkerShown(std::span<const LookSense> looks, const Engine::GameObject& object, LookSpot& spot,
                               LookSense* seen) {
    // The order of the senses decides when several see the object: the first wins, and is copied
    // out so that the caller can ask it again.
    for (const LookSense& sense : looks) {
        if (!sense(object, spot)) continue;
        if (seen) *seen = sense;
        return true;
    }
    return false;
}

// The returned reference holds only until the next call, which may grow the vector; Find finishes
// one scene before asking for another.
const SceneTargets::Kept& SceneTargets::KeptFor(Engine::Scene& scene, std::span<const LookSense> looks) {
    Kept* entry = nullptr;
    for (Kept& k : kept)
        if (k.scene.Get() == &scene) entry = &k;
    if (!entry) {
        entry = &kept.emplace_back();
        entry->scene.Reset(&scene);
        // One past the present version, so that the comparison below fails and the new entry is
        // filled at once.
        entry->version = scene.StructureVersion() + 1;
    }
    entry->seen = true;
    if (entry->version == scene.StructureVersion()) return *entry;
    entry->version = scene.StructureVersion();
    entry->objects.clear();
    walk.clear();
    scene.GetAllObjects(walk);
    for (Engine::GameObject* object : walk)
        if (object->GetLifetime().IsAlive() && MayCount(*object, looks)) entry->objects.emplace_back(object);
    return *entry;
}

void SceneTargets::Find(Engine::World& world, std::vector<Target>& out, std::span<const LookSense> looks,
                        std::span<const std::string_view> scenes) {
    out.clear();
    // Other senses choose other objects: what was kept for the last ones does not serve.
    const bool sameSenses = std::equal(keptFor.begin(), keptFor.end(), looks.begin(), looks.end(),
                                       [](auto carries, const LookSense& sense) { return carries == sense.carries; });
    // Only carries is compared, as it alone picks the kept objects; a sense that differs just in
    // shows leaves the lists valid.
    if (!sameSenses) {
        kept.clear();
        keptFor.clear();
        for (const LookSense& sense : looks) keptFor.push_back(sense.carries);
    }
    for (Kept& k : kept) k.seen = false;
    const bool physicsRays = PhysicsRaycasterLive(world);
    for (const auto& scene : world.GetSceneManager().Scenes()) {
        if (!scene->IsFindable()) continue;
        if (!scenes.empty() && std::find(scenes.begin(), scenes.end(), scene->Name()) == scenes.end()) continue;
        for (const auto& handle : KeptFor(*scene, looks).objects) {
            Engine::GameObject* found = handle.Get();
            if (!found) continue;
            Engine::GameObject& object = *found;
            Engine::Vector3 point;
            // Takes point as it stands when called, so each kind sets it first; one object can
            // yield a button, a marker and a floor. The reference returned lasts only until the
            // next add.
            auto add = [&](Target::Kind kind) -> Target& {
                Target& target = out.emplace_back();
                target.kind = kind;
                target.object.Reset(&object);
                target.point = point;
                target.label = Label(object);
                target.scene = object.GetScene().Name();
                return target;
            };
            if (AimPoint(object, physicsRays, point)) add(Target::Kind::Button);
            LookSpot spot;
            LookSense seen;
            if (!looks.empty() && object.ActiveInHierarchy() && MarkerShown(looks, object, spot, &seen)) {
                point = spot.point;
                Target& marker = add(Target::Kind::Marker);
                marker.dwellSeconds = spot.dwellSeconds;
                marker.opened = spot.opened;
                marker.look = seen;
            }
            const auto* area = object.GetComponent<QuorvexVR::Application::Input::Teleport::TeleportArea>();
            const auto* box = object.GetComponent<Engine::BoxCollider>();
            if (area && area->IsActiveAndEnabled() && box && box->IsActiveAndEnabled()) {
                // Aims at the middle of the box's top: a 2 by 0.2 by 4 box scaled by (3, 1, 1) has
                // size (6, 0.2, 4), so the point rises 0.1 above the centre and the half extents
                // are (3, 2).
                const Engine::Vector3 size = Engine::Vector::Scale(box->Size(), object.GetTransform().LossyScale());
                point = object.GetTransform().TransformPoint(box->Center()) + Engine::Vector3(0.0f, size.y * 0.5f, 0.0f);
                add(Target::Kind::Floor).halfExtents = Engine::Vector2(size.x * 0.5f, size.z * 0.5f);
            }
        }
    }
    // This also drops the lists of scenes left out by the scenes filter; they are walked afresh
    // when next asked for.
    std::erase_if(kept, [](const Kept& k) { return !k.seen; });
}

}  // namespace Common::Autopilot
