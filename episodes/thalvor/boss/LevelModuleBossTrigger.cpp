/*
 * Collects its object tree once on creation, then switches that list on when a collider on the
 * boss layer enters and off again by timer or particle state. Tick separately watches the camera's
 * distance for the single slow-down. Both ways of hiding go through HideDescendants.
 */
#include "episodes/thalvor/boss/LevelModuleBossTrigger.h"

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "episodes/thalvor/ThalvorGameManager.h"
#include "episodes/thalvor/fx/SlowDown.h"
#include "episodes/thalvor/player/PlayerControl.h"

namespace Thalvor::Boss {

namespace {

// Adds the object before its children, an order HideDescendants relies on when it walks the list
// backwards.
void Collect(Engine::GameObject& object, std::vector<Engine::Ref<Engine::GameObject>>& out) {
    out.emplace_back(&object);
    for (Engine::GameObject* child : object.Children()) Collect(*child, out);
}

}  // namespace

void LevelModuleBossTrigger::OnCreate() {
    gameRunning = true;
    thisTriggerCollider.Reset(GetComponent<Engine::Collider>());
    childTransforms.clear();
    Collect(GetGameObject(), childTransforms);
}

void LevelModuleBossTrigger::OnActivate() {
    if (!slowDownRangeCenter) slowDownRangeCenter.Reset(&GetGameObject());
    HideDescendants();
}

void LevelModuleBossTrigger::OnVolumeEnter(Engine::Collider& other) {
    const Engine::GameObject& object = other.GetGameObject();
    if (object.Layer() == GetWorld().GetLayers().NameToLayer(ThalvorGameManager::BossLayerName)) BossTriggerActivate();
}

void LevelModuleBossTrigger::BossTriggerActivate() {
    // The timer runs only when no particle system is set to decide the end.
    if (useDisableTimer && !particleDisableTime) StartRoutine(DisableTimer());
    ToggleChildTransforms(true);
}

void LevelModuleBossTrigger::ToggleChildTransforms(bool toggleOn) {
    for (const Engine::Ref<Engine::GameObject>& ref : childTransforms)
        if (Engine::GameObject* object = ref.Get()) object->SetActive(toggleOn);
}

void LevelModuleBossTrigger::Tick() {
    if (triggerSlowDown && playerControl) {
        const Engine::Camera* camera = GetWorld().MainCamera();
        const Engine::GameObject* centre = slowDownRangeCenter.Get();
        if (camera && centre &&
            Engine::Vector::Distance(centre->GetTransform().Position(), camera->GetGameObject().GetTransform().Position()) <
                slowDownRange) {
            // The trigger is spent below even when the player has no SlowDown to start.
            if (FX::SlowDown* slowDown = playerControl->slowDown.Get())
                slowDown->startCustomSlowDown(slowDownScale, slowDownDuration, false);
            triggerSlowDown = false;
            // The particle check below does nothing until this flag is set, and it clears the flag
            // after hiding once.
            active = true;
        }
    }
    if (const Engine::ParticleSystem* particles = particleDisableTime.Get(); particles && active && !particles->IsAlive()) {
        HideDescendants();
        active = false;
    }
}

void LevelModuleBossTrigger::HideDescendants() {
    // Children before their parents, so each is judged as it stands before any of it goes off.
    for (auto it = childTransforms.rbegin(); it != childTransforms.rend(); ++it) {
        Engine::GameObject* object = it->Get();
        // A child under a parent already switched off would read as inactive, keep its own flag on
        // and reappear with that parent. The own object is skipped because it carries the trigger
        // collider.
        if (object && object != &GetGameObject() && object->ActiveInHierarchy()) object->SetActive(false);
    }
}

Engine::Routine LevelModuleBossTrigger::DisableTimer() {
    // Waits on the trigger's own timeline, so the delay follows that clock's scale.
    co_await Engine::WaitForSeconds{disableTimer, timeline.Get()};
    HideDescendants();
    co_await Engine::NextFrame{};
}

}  // namespace Thalvor::Boss
