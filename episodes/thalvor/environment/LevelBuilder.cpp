/*
 * Keeps the track going by spawning at the back of currentModules and returning modules from its
 * front. Init lays the first module, and from then on Tick locates the camera in the list and
 * decides on both ends from that one index. A phase change only stores the number and raises
 * phaseTransition, which the next spawnModule uses to choose between connectors and ordinary
 * modules. Each module remembers the pool it came from, so killModule can hand it back even after
 * the phase has moved on.
 */
#include "episodes/thalvor/environment/LevelBuilder.h"

#include <algorithm>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "episodes/thalvor/environment/LevelModule.h"
#include "episodes/thalvor/eventssystem/EventsJunction.h"
#include "episodes/thalvor/eventssystem/PhaseChangeEvent.h"
#include "framework/blocks/Pool.h"
#include "framework/blocks/PoolMember.h"

namespace Thalvor::Environment {

namespace {

// Links each present module to the present one before it, in list order.
template <class List>
LevelModule* LinkInOrder(const List& modules) {
    LevelModule* previous = nullptr;
    for (const auto& entry : modules) {
        LevelModule* module = entry.Get();
        // A gap is bridged: for A, a missing entry and B, previous is still A when B comes, so B
        // is linked to A.
        if (!module) continue;
        if (previous) {
            module->previousModule.Reset(previous);
            module->connectToPreviousLevelModule();
        }
        previous = module;
    }
    // Null when no module is present; otherwise OnCreate keeps it as the place where the first
    // spawned module attaches.
    return previous;
}

}  // namespace

void LevelBuilder::OnCreate() {
    lastStartingModule.Reset(LinkInOrder(startingModules));
    // Spawned ones only follow each other while none is missing in between.
    for (std::size_t i = 1; i < currentModules.size(); ++i) {
        LevelModule* module = currentModules[i].Get();
        LevelModule* previous = currentModules[i - 1].Get();
        if (!module || !previous) continue;
        module->previousModule.Reset(previous);
        module->connectToPreviousLevelModule();
    }
    // The list never grows far past the kill and spawn distances: room for it once.
    currentModules.reserve(16);
}

void LevelBuilder::OnActivate() {
    phaseChange = EventsSystem::EventsJunction::instance(GetWorld()).Listen<&LevelBuilder::HandlePhaseChange>(this);
}

void LevelBuilder::OnDeactivate() { phaseChange.Reset(); }

void LevelBuilder::HandlePhaseChange(const EventsSystem::PhaseChangeEvent& ev) { changePhase(ev.currentPhase); }

void LevelBuilder::changePhase(int p) {
    phase = p;
    // Modules already laid stay as they are; the flag affects only the next draw in spawnModule,
    // which clears it.
    phaseTransition = true;
}

void LevelBuilder::Init() {
    inited = true;
    spawnModule();
}

const LevelBuilder::levelModuleSet* LevelBuilder::CurrentSet() const {
    // Phase 1 is index 0, so with three sets both phase 0 and phase 4 give none.
    if (phase < 1 || phase > static_cast<int>(levelModulesSets.size())) return nullptr;
    return &levelModulesSets[static_cast<std::size_t>(phase - 1)];
}

LevelModule* LevelBuilder::spawnModule() {
    const levelModuleSet* set = CurrentSet();
    if (!set) return nullptr;
    const auto& pools = phaseTransition && !set->levelConnectors.empty() ? set->levelConnectors : set->levelModules;
    // This also protects the draw below: the size is unsigned, so size() - 1 on an empty list
    // would wrap to a huge number.
    if (pools.empty()) return nullptr;
    // Nearest whole number, halves to even, of a draw from [0, n - 1]: the first and last pools come
    // half as often as each of the others.
    const int index = Engine::Mathf::RoundToInt(Engine::Random::Range(0.0f, static_cast<float>(pools.size() - 1)));
    phaseTransition = false;
    Pool* pool = pools[static_cast<std::size_t>(index)].Get();
    // The origin is only a first position; PlaceOn lays the module on its attach point further
    // down.
    Engine::GameObject* object = pool ? pool->Spawn(Engine::Vector3(0.0f), Engine::Quat::Identity()) : nullptr;
    LevelModule* module = object ? object->GetComponent<LevelModule>() : nullptr;
    if (!object) {
        // A pool too small for the track's live modules: the track waits for one to come back.
        if (!reportedEmptyPool)
            Engine::Log::WarningFormat("{0} has no free track module in pool {1}; the track waits.", Name(),
                                       pool ? pool->Name() : "none");
        // Tick tries again each frame while the track waits, so the flag limits the warning to one
        // until a spawn succeeds.
        reportedEmptyPool = true;
        return nullptr;
    }
    if (!module) {
        Engine::Log::ErrorFormat("{0} is no track module; it goes back to pool {1}.", object->Name(), pool->Name());
        if (auto* member = object->GetComponent<QuorvexVR::Application::Pools::PoolMember>()) pool->DeSpawn(*member);
        return nullptr;
    }
    reportedEmptyPool = false;
    module->poolOwner.Reset(pool);

    LevelModule* previous = nullptr;
    // The last starting module serves only while no spawned one is listed. With neither, the
    // module is laid on the builder's own object.
    if (LevelModule* last = lastStartingModule.Get()) previous = last;
    if (!currentModules.empty()) previous = currentModules.back().Get();
    const Engine::GameObject* attach = previous ? previous->exitSnap.Get() : &GetGameObject();
    if (attach) LevelModule::PlaceOn(*module, *attach);
    if (previous) {
        module->previousModule.Reset(previous);
        module->connectToPreviousLevelModule();
    }
    currentModules.emplace_back(module);
    module->ready = true;
    if (phase >= outroPhase) levelCompleted = true;
    return module;
}

void LevelBuilder::Tick() {
    // An empty list never gets as far as the spawn check, so the first module has to come from a
    // direct spawnModule call such as the one in Init.
    if (!inited || currentModules.empty()) return;
    const Engine::Camera* camera = Engine::Camera::Main();
    const Engine::Vector3 eye = camera ? camera->GetTransform().Position() : Engine::Vector3(0.0f);
    int cameraIndex = 0;
    for (std::size_t i = 0; i < currentModules.size(); ++i) {
        LevelModule* module = currentModules[i].Get();
        if (!module) continue;
        module->moduleBounds.center = module->GetTransform().Position();
        // Where boxes overlap the later module wins, and index 0 stands when no box holds the
        // camera.
        if (camera && module->moduleBounds.Contains(eye)) cameraIndex = std::max(cameraIndex, static_cast<int>(i));
    }
    bool killed = false;
    if (cameraIndex > killDistance) {
        const LevelModule* oldest = currentModules.front().Get();
        // A missing oldest module also counts as killed: killModule returns early, but its dead
        // entry is still dropped at the end of Tick.
        if (!oldest || !oldest->HoldsRider()) {
            killModule();
            killed = true;
        }
    }
    if (!levelCompleted) {
        // With four modules and a spawnDistance of 2, a camera at index 2 meets 2 >= 4 - 2 and a
        // fifth is laid. If the oldest went in the same frame, four remain with the camera at
        // index 1, and 1 >= 2 stops further spawning.
        if (const levelModuleSet* set = CurrentSet();
            set && cameraIndex >= static_cast<int>(currentModules.size()) - set->spawnDistance) {
            // Fetched before the spawn, which appends to the list and so changes back().
            LevelModule* last = currentModules.back().Get();
            LevelModule* spawned = spawnModule();
            if (last && spawned) last->nextModule.Reset(spawned);
        }
    }
    // The erase waits because cameraIndex was counted with the oldest still listed. Erasing
    // earlier would shrink the size alone: camera 2 of 5 would pass as 2 >= 4 - 2 and spawn too
    // soon.
    if (killed) cleanUpModulesList();
}

void LevelBuilder::killModule() {
    if (currentModules.empty()) return;
    LevelModule* oldest = currentModules.front().Get();
    if (!oldest) return;
    // Connections are cleared while the module is still out of its pool. Its list entry stays
    // until cleanUpModulesList runs.
    oldest->clearConnections();
    Pool* pool = oldest->poolOwner.Get();
    auto* member = oldest->GetComponent<QuorvexVR::Application::Pools::PoolMember>();
    // The active check keeps a module that is already switched off from being returned again.
    if (pool && member && oldest->GetGameObject().ActiveSelf()) pool->DeSpawn(*member);
}

void LevelBuilder::cleanUpModulesList() {
    if (!currentModules.empty()) currentModules.erase(currentModules.begin());
}

}  // namespace Thalvor::Environment
