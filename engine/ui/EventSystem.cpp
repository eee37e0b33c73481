/*
 * Runs one input module per frame, gathers and orders pointer hits, and keeps the selected object.
 * Tick passes control to the first usable module on this object, but only while this system is the
 * registry's current one and has focus. RaycastAll writes the index and module distance that
 * RaycastComparer relies on, so the comparer suits only lists prepared that way. Activation and
 * deactivation enter and remove the system in the world's registry, which the static lookup reads.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/BaseInputModule.h"
#include "engine/ui/BaseRaycaster.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/UIRegistry.h"

namespace Engine {

EventSystem::EventSystem() : hasFocus(Application::IsFocused()), dummyData(this) {}

EventSystem* EventSystem::Current() {
    World* world = World::Current();
    if (!world) return nullptr;
    UIRegistry* registry = world->FindSubsystem<UIRegistry>();
    return registry ? registry->CurrentEventSystem() : nullptr;
}

void EventSystem::OnActivate() { GetWorld().GetSubsystem<UIRegistry>().Add(*this); }

void EventSystem::OnDeactivate() { GetWorld().GetSubsystem<UIRegistry>().Remove(*this); }

void EventSystem::OnAppFocus(bool focus) { hasFocus = focus; }

BaseInputModule* EventSystem::CurrentInputModule() const {
    const GameObject& object = GetGameObject();
    Modules& m = modules;
    // Only the list is cached per hierarchy version; whether a module is active and enabled is
    // asked on each call.
    if (!m.found || m.version != object.HierarchyVersion()) {
        m.found = true;
        m.version = object.HierarchyVersion();
        m.list.clear();
        for (const auto& c : object.Components())
            if (auto* module = c->As<BaseInputModule>()) m.list.emplace_back(module);
    }
    for (const Handle<BaseInputModule>& handle : m.list)
        if (BaseInputModule* module = handle.Get(); module && module->IsActiveAndEnabled()) return module;
    return nullptr;
}

void EventSystem::Tick() {
    if (GetWorld().GetSubsystem<UIRegistry>().CurrentEventSystem() != this || !hasFocus) return;
    if (BaseInputModule* module = CurrentInputModule()) module->Process();
}

bool EventSystem::RaycastComparer(const RaycastResult& a, const RaycastResult& b) {
    if (a.cameraDepth != b.cameraDepth) return a.cameraDepth > b.cameraDepth;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    // Hits of one raycaster stay together (each raycaster's hits hold one run of indices), so depth
    // only ever orders the graphics of one canvas and the comparison stays a strict ordering.
    if (a.moduleDistance != b.moduleDistance) return a.moduleDistance < b.moduleDistance;
    // With two raycasters tied at nearest distance 5, one holding indices 0 to 2 and the other 3
    // to 4, the first one's hits all come first, whatever their depths.
    if (a.module.Get() != b.module.Get()) return a.index < b.index;
    if (a.depth != b.depth) return a.depth > b.depth;
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.index < b.index;
}

void EventSystem::RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const {
    results.clear();
    const UIRegistry* registry = GetWorld().FindSubsystem<UIRegistry>();
    if (!registry) return;
    for (BaseRaycaster* raycaster : registry->Raycasters()) {
        if (!raycaster->IsActiveAndEnabled()) continue;
        const std::size_t first = results.size();
        raycaster->Raycast(eventData, results);
        // Hits at 7 and 4 both get module distance 4, so under equal camera depth and sorting
        // order both precede a raycaster whose nearest hit is at 5.
        float nearest = 0.0f;
        for (std::size_t i = first; i < results.size(); ++i)
            if (i == first || results[i].distance < nearest) nearest = results[i].distance;
        for (std::size_t i = first; i < results.size(); ++i) {
            results[i].index = static_cast<int>(i);
            results[i].moduleDistance = nearest;
        }
    }
    // std::sort is not stable; the unique index as last tie-break is what fixes the order of equal
    // hits.
    std::sort(results.begin(), results.end(), &EventSystem::RaycastComparer);
}

void EventSystem::SetSelectedGameObject(GameObject* object, BaseEventData& data) {
    if (selecting) {
        Log::Error(fmt::format("Attempting to select {0} while already selecting an object.",
                               object ? object->Name() : std::string("nothing")));
        return;
    }
    selecting = true;
    GameObject* old = selected.Get();
    if (object != old) {
        // Handlers of the old object run while it still reads as selected, those of the new one
        // after the switch. A null on either side sends nothing, and choosing the same object
        // again sends neither event.
        ExecuteEvents::Deselect(old, data);
        selected.Reset(object);
        ExecuteEvents::Select(object, data);
    }
    selecting = false;
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
    dummyData.Reset();
    SetSelectedGameObject(object, dummyData);
}

}  // namespace Engine
