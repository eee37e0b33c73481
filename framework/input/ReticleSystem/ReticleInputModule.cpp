/*
 * Steps the registered reticles on each tick and selects one target among them. OnBegin fetches
 * the event system that the selection goes through and builds the record used when no reticle
 * qualifies. Process walks a snapshot of handles, because a reticle's events may change
 * reticleList while it runs.
 */
#include "framework/input/ReticleSystem/ReticleInputModule.h"

#include <algorithm>

#include "framework/input/ReticleSystem/Reticle.h"
#include "framework/input/ReticleSystem/ReticleEventData.h"

namespace QuorvexVR::Application::Input::ReticleSystem {

ReticleInputModule::ReticleInputModule() { reticleList.reserve(2); }

ReticleInputModule::~ReticleInputModule() = default;

// There is no duplicate check: a reticle registered twice is stepped twice per tick and needs two
// removals.
void ReticleInputModule::InitializeReticle(Reticle& reticle) { reticleList.push_back(&reticle); }

void ReticleInputModule::UnInitializeReticle(Reticle& reticle) {
    auto it = std::find(reticleList.begin(), reticleList.end(), &reticle);
    if (it != reticleList.end()) reticleList.erase(it);
}

void ReticleInputModule::DoHandlePointerExitAndEnter(Engine::PointerEventData& currentPointerData,
                                                     Engine::GameObject* newEnterTarget) {
    HandlePointerExitAndEnter(currentPointerData, newEnterTarget);
}

void ReticleInputModule::SetSelectedObject(Engine::GameObject* selected, Engine::BaseEventData& pointer) {
    if (Engine::EventSystem* system = currentEventSystem.Get()) system->SetSelectedGameObject(selected, pointer);
}

void ReticleInputModule::OnBegin() {
    currentEventSystem.Reset(Engine::EventSystem::Current());
    defaultEventData = std::make_shared<ReticleEventData>(currentEventSystem.Get());
}

void ReticleInputModule::Process() {
    closestReticleDistance.reset();
    Reticle* closest = nullptr;
    stepping.clear();
    for (Reticle* r : reticleList) stepping.emplace_back(r);
    for (const Engine::Handle<Reticle>& handle : stepping) {
        Reticle* reticle = handle.Get();
        // A reticle that an earlier one's event destroyed or unregistered during this tick is
        // passed over.
        if (!reticle || std::find(reticleList.begin(), reticleList.end(), reticle) == reticleList.end()) continue;
        if (!reticle->Process()) continue;
        const float distance = reticle->EventData->DistanceFromCamera();
        // An equal distance replaces the earlier choice: 2.0, 1.5 and 1.5 in registration order
        // leave the third reticle as closest.
        if (!closestReticleDistance || distance <= *closestReticleDistance) {
            closest = reticle;
            closestReticleDistance = distance;
        }
    }
    Engine::Handle<Reticle> chosen(closest);
    if (Reticle* reticle = chosen.Get(); reticle && reticle->EventData) {
        SetSelectedObject(reticle->Target(), *reticle->EventData);
    } else if (defaultEventData) {
        // Clears the selection when no reticle was chosen, so the previous object does not stay
        // selected.
        SetSelectedObject(nullptr, *defaultEventData);
    }
}

}  // namespace QuorvexVR::Application::Input::ReticleSystem
