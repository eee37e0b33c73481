// The component lists: registration, the merge of newcomers into the hook lists in execution order,
// live flags, OnBegin, and walks over every live component.
#include "engine/core/World.h"

#include <algorithm>
#include <utility>

#include "engine/core/Camera.h"

namespace Engine {

// Keeps newcomers in pendingComponents until MergePending sorts them into allComponents and the
// tick lists their hook flags ask for. In between, SetLive, RefreshPlaces and Unlist keep those
// lists in step with each component's state. ForEachLive walks the merged list, or builds an order
// of its own when the guard is busy. OnBegin has a separate queue, filled by QueueBegin and
// emptied by RunBegins.
void World::Register(Component& component) {
    component.sequence = NextSequence();
    // The index of the entry pushed next, by which Unlist finds it without a search.
    component.pendingPlace = static_cast<std::uint32_t>(pendingComponents.size());
    pendingComponents.push_back(&component);
    index.Add(component);
    if (auto* camera = component.As<Camera>()) {
        component.isCamera = true;
        cameras.push_back(camera);
        ++camerasVersion;
    }
}

void World::MergePending() {
    if (pendingComponents.empty() && !listsDirty) return;
    // When refused, the pending entries and listsDirty stay as they are, so a later call can still
    // merge.
    if (!componentGuard.AllowChange("Merging into")) return;
    mergeScratch.clear();
    for (Component* c : pendingComponents) {
        if (!c) continue;  // freed before it was merged
        // No longer waiting: the list is cleared below, and a later Unlist must not write through
        // an old index.
        c->pendingPlace = HookList::NoPlace;
        if (c->tornDown) continue;
        c->executionOrder = c->ExecutionOrder();
        mergeScratch.push_back(c);
    }
    pendingComponents.clear();
    listsDirty = false;
    // Creation order breaks ties, so this order is total and an unstable sort gives it exactly.
    std::sort(mergeScratch.begin(), mergeScratch.end(), &HookList::Earlier);
    allComponents.Merge(mergeScratch);
    for (auto [list, flag] : {std::pair{&tickers, HookTick}, std::pair{&lateTickers, HookLateTick},
                              std::pair{&physicsTickers, HookPhysicsTick}}) {
        withHookScratch.clear();
        for (Component* c : mergeScratch)
            if (c->hooks & flag) withHookScratch.push_back(c);
        list->Merge(withHookScratch);
    }
}

void World::SetLive(Component& c, bool value) {
    c.live = value;
    // Makes MainCamera choose again, as its answer depends on which cameras are active.
    if (c.isCamera) ++camerasVersion;
    RefreshPlaces(c);
    c.gameObject->RefreshLiveHooks();
}

void World::RefreshPlaces(Component& c) {
    allComponents.Refresh(c);
    tickers.Refresh(c);
    lateTickers.Refresh(c);
    physicsTickers.Refresh(c);
}

void World::Unlist(Component& c) {
    c.tornDown = true;
    c.live = false;
    index.Remove(c);
    allComponents.Remove(c);
    tickers.Remove(c);
    lateTickers.Remove(c);
    physicsTickers.Remove(c);
    if (c.pendingPlace != HookList::NoPlace) {
        // Blanked, not erased, so the other places stay right: with three waiting, removing place
        // 1 leaves the third at place 2.
        pendingComponents[c.pendingPlace] = nullptr;
        c.pendingPlace = HookList::NoPlace;
    }
    // Makes the next MergePending run even if there are no newcomers.
    listsDirty = true;
}

void World::QueueBegin(Component& component) {
    if (component.begun || component.beginQueued) return;
    component.beginQueued = true;
    beginQueue.emplace_back(&component);
}

void World::RunBegins() {
    while (!beginQueue.empty()) {
        // An OnBegin that makes other components live queues them in the emptied beginQueue, not
        // in the list being walked; the outer loop then takes them in another round.
        beginScratch.swap(beginQueue);
        for (auto& handle : beginScratch) {
            Component* c = handle.Get();
            if (!c) continue;
            // Cleared before the live test, otherwise QueueBegin would refuse a component that was
            // skipped here.
            c->beginQueued = false;
            if (c->begun || !c->live) continue;  // queued again when it next becomes active
            c->begun = true;
            RefreshPlaces(*c);
            SafeCall(*c, "OnBegin", [&] { c->OnBegin(); });
        }
        beginScratch.clear();
    }
}


void World::ForEachLive(const char* hook, const std::function<void(Component&)>& call) {
    if (!componentGuard.Busy()) {
        MergePending();
        std::size_t i = 0;
        IterationGuard::Scope walk(componentGuard, hook, &i, &allComponents, &DescribeHookEntry);
        for (const std::size_t count = allComponents.Size(); i < count; ++i)
            if (Component* c = allComponents.At(i)) call(*c);
        return;
    }
    // Raised from inside a phase, which holds the lists as they are: the components not merged yet
    // take their places in a copy of the order instead.
    std::vector<Component*> newcomers;
    for (Component* c : pendingComponents)
        if (c && !c->tornDown) {
            // Read here because Earlier compares by it and MergePending has not yet set it for
            // these. They stay pending.
            c->executionOrder = c->ExecutionOrder();
            newcomers.push_back(c);
        }
    std::sort(newcomers.begin(), newcomers.end(), &HookList::Earlier);
    // Handles, since a call may free a component further down; each is looked up and tested for
    // live just before its turn.
    std::vector<Handle<Component>> order;
    std::size_t next = 0;
    for (std::size_t i = 0; i < allComponents.Size(); ++i) {
        // Merges two sorted runs: with members A and C and a newcomer B that sorts between them, A
        // is added, then B ahead of C.
        Component* member = allComponents.MemberAt(i);
        if (!member) continue;
        while (next < newcomers.size() && HookList::Earlier(newcomers[next], member)) order.emplace_back(newcomers[next++]);
        order.emplace_back(member);
    }
    while (next < newcomers.size()) order.emplace_back(newcomers[next++]);
    for (const auto& handle : order)
        if (Component* c = handle.Get(); c && c->live) call(*c);
}

}  // namespace Engine
