/*
 * Small independent components that act on activation, on deactivation or at each tick, mostly
 * over lists of references. The two list helpers skip entries that are unset or gone. Where a
 * component ends by switching its own object off, the next switch-on activates it again.
 */
#include "episodes/halvek/SceneSwitches.h"

#include "common/time/VelmoraClockController.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/math/Random.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/timecontrol/GlobalClock.h"
#include "framework/app/ApplicationManager.h"
#include "framework/app/TimeManager.h"
#include "framework/blocks/Pool.h"
#include "framework/blocks/PoolMember.h"
#include "framework/game/GameManager.h"

namespace Halvek {

namespace {

void SetAll(const ObjectList& objects, bool active) {
    for (const auto& object : objects)
        if (Engine::GameObject* live = object.Get()) live->SetActive(active);
}

void EnableAll(const ComponentList& components, bool enabled) {
    for (const auto& component : components)
        if (Engine::Component* live = component.Get()) live->SetEnabled(enabled);
}

}  // namespace

void ChangeMaterial::OnActivate() {
    for (const auto& object : objects) {
        Engine::GameObject* live = object.Get();
        if (!live) continue;
        // The two renderer kinds are looked up separately, so an object that has both gets the
        // material on both.
        if (auto* mesh = live->GetComponent<Engine::MeshRenderer>()) mesh->SetMaterial(newMaterial);
        if (auto* skinned = live->GetComponent<Engine::SkinnedMeshRenderer>()) skinned->SetMaterial(newMaterial);
    }
    GetGameObject().SetActive(false);
}

void enableOnDisable::OnDeactivate() {
    // Hiding comes first, so an object in both lists ends up shown, and likewise a component in
    // both ends up enabled.
    SetAll(objectsHide, false);
    SetAll(objectsShow, true);
    EnableAll(behavioursHide, false);
    EnableAll(behavioursShow, true);
}

void temp_TimeSlower::OnActivate() {
    auto* application = QuorvexVR::Application::Game::GameManager::ApplicationManager();
    auto* time = application ? application->TimeManager() : nullptr;
    // The level clock is reachable only if the controller is of this type. If any link in the
    // chain is absent, the clock stays empty and Tick does nothing.
    auto* clocks = time ? dynamic_cast<Common::Time::VelmoraClockController*>(time->Controller()) : nullptr;
    clock.Reset(clocks ? clocks->LevelClock() : nullptr);
}

void temp_TimeSlower::Tick() {
    // Written at every tick, so it overrides a scale set elsewhere in between; the component does
    // not put the former value back.
    if (Engine::GlobalClock* level = clock.Get()) level->SetLocalTimeScale(levelTime);
}

void PoolEvents::SelfDeSpawn() {
    Engine::GameObject& object = GetGameObject();
    if (!object.ActiveInHierarchy()) return;
    QuorvexVR::Application::Pools::PoolMember* member = poolMember.Get();
    if (auto* pool = member ? member->Pool() : nullptr) pool->DeSpawn(*member);
    else GetWorld().Destroy(object);
}

bool PoolEvents::CallNamed(std::string_view name) {
    if (name != "SelfDeSpawn") return Component::CallNamed(name);
    SelfDeSpawn();
    return true;
}

void sequenceEvents::OnActivate() {
    if (!events.empty()) {
        // With three objects the index runs 0, 1, 2 and is then stored as 3, which the next
        // activation turns into 0. A starting value outside the list also begins at 0.
        if (sequenceEvent >= static_cast<int>(events.size()) || sequenceEvent < 0) sequenceEvent = 0;
        // An unset entry shows nothing but still uses up its turn.
        if (Engine::GameObject* next = events[static_cast<std::size_t>(sequenceEvent)].Get()) next->SetActive(true);
        sequenceEvent += 1;
    } else {
        Engine::Log::ErrorFormat("{0} on {1} has no objects to show in turn.", TypeName(), Name());
    }
    GetGameObject().SetActive(false);
}

void enableComponent::OnActivate() {
    // Enabling comes first, so a component in both lists ends up disabled.
    EnableAll(enableComponents, true);
    EnableAll(disableComponents, false);
    GetGameObject().SetActive(false);
}

void EnableRandomObject::OnActivate() {
    if (objects.empty()) {
        Engine::Log::ErrorFormat("{0} on {1} has no objects to pick from.", TypeName(), Name());
    } else {
        // The pick is used as an index, so Range must leave out its upper bound.
        const int pick = Engine::Random::Range(0, static_cast<int>(objects.size()));
        // Objects switched on by earlier picks stay on, and picking an unset entry switches on
        // nothing.
        if (Engine::GameObject* chosen = objects[static_cast<std::size_t>(pick)].Get()) chosen->SetActive(true);
    }
    if (disableAfter) GetGameObject().SetActive(false);
}

void ClearTrailRenderer::OnDeactivate() {
    if (Engine::TrailRenderer* trail = trailRenderer.Get()) trail->Clear();
}

}  // namespace Halvek
