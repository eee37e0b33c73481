// The world's life, its subsystems and the frame. The rest of World is kept by concern beside it:
// WorldComponents.cpp (the component lists), WorldActivation.cpp, WorldRoutines.cpp,
// WorldNamedCalls.cpp, WorldCameras.cpp, WorldObjects.cpp (making and copying objects),
// WorldDestroys.cpp (the destroy pass), WorldLookups.cpp and WorldApplication.cpp.
#include "engine/core/World.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TypeName.h"

namespace Engine {

namespace {
// What the static accessors read, and the newest live world: engine bookkeeping of which worlds
// exist, never game state. Each world links itself in when made and out when destroyed, so neither
// ever points at one that is gone.
World* currentWorld = nullptr;
World* newestWorld = nullptr;
}  // namespace

World::World(WorldSettings settings)
    : settings(settings), random(settings.seed), preferences(std::make_unique<PreferenceStore>()) {
    time.fixedDeltaTime = settings.fixedDelta;
    time.maximumDeltaTime = settings.maximumDeltaTime;
    scaledClock.time = &time;
    realClock.time = &time;
    olderWorld = newestWorld;
    if (olderWorld) olderWorld->newerWorld = this;
    newestWorld = this;
    currentWorld = this;
    sceneManager = std::make_unique<SceneManager>(*this);
    sceneManager->SetFramesToLoad(settings.framesToLoad);
    for (auto* list : {&frameWaiters, &physicsWaiters, &endOfFrameWaiters, &waiterScratch}) list->reserve(WaiterRoom);
    invokes.reserve(InvokeRoom);
}

World::~World() {
    World* before = currentWorld;
    currentWorld = this;
    sceneManager->UnloadAll();
    invokes.clear();
    destroys.clear();
    frameWaiters.clear();
    physicsWaiters.clear();
    endOfFrameWaiters.clear();
    // Last made goes first; one going cannot find itself or those gone before it.
    while (!subsystems.empty()) {
        std::unique_ptr<Subsystem> dying = std::move(subsystems.back().second);
        subsystemById[subsystems.back().first] = nullptr;
        subsystems.pop_back();
        dying.reset();
    }
    subsystemOrder.clear();
    sceneManager.reset();
    // Last, once nothing that ran above can ask for them any more.
    locals.Clear();

    if (newerWorld) newerWorld->olderWorld = olderWorld;
    if (olderWorld) olderWorld->newerWorld = newerWorld;
    if (newestWorld == this) newestWorld = olderWorld;
    currentWorld = (before == this || !before) ? newestWorld : before;
}

World* World::Current() { return currentWorld; }

void World::MakeCurrent() { currentWorld = this; }

SceneRegistry& World::GetRegistry() { return sceneManager->Registry(); }

void World::SetPreferences(std::unique_ptr<PreferenceStore> store) {
    preferences = store ? std::move(store) : std::make_unique<PreferenceStore>();
}

void World::MergeSubsystems() {
    // A phase is walking the order: the newcomer waits for the next phase.
    if (!subsystemsAdded || subsystemGuard.Busy()) return;
    if (!subsystemGuard.AllowChange("Re-sorting")) return;
    subsystemsAdded = false;
    subsystemOrder.clear();
    for (auto& [id, s] : subsystems) subsystemOrder.push_back(s.get());
    std::stable_sort(subsystemOrder.begin(), subsystemOrder.end(),
                     [](const Subsystem* a, const Subsystem* b) { return a->Priority() < b->Priority(); });
}

std::string World::DescribeSubsystem(const void* order, std::size_t index) {
    const auto& list = *static_cast<const std::vector<Subsystem*>*>(order);
    if (index >= list.size()) return "a subsystem";
    const Subsystem& subsystem = *list[index];
    return TypeName(typeid(subsystem));
}

// ---------------------------------------------------------------------------------------------------
// Frames

// How far ahead of the call a hook loop fetches a component: far enough to cover a fetch from memory
// at a few nanoseconds a call.
constexpr std::size_t Lookahead = 16;

template <void (Component::*Hook)()>
void World::RunHookList(HookList& list, const char* name) {
    // Components added meanwhile wait in pendingComponents and gaps close only between phases, so the
    // list keeps its size and storage while it runs; a place switched off meanwhile reads as none.
    std::size_t i = 0;
    IterationGuard::Scope walk(componentGuard, name, &i, &list, &DescribeHookEntry);
    for (const std::size_t count = list.Size(); i < count; ++i) {
        // The component a few places on is fetched while this one runs.
        if (i + Lookahead < count)
            if (const Component* ahead = list.At(i + Lookahead)) __builtin_prefetch(ahead);
        if (Component* c = list.At(i)) SafeCall(*c, name, [c] { (c->*Hook)(); });
    }
}

std::string World::DescribeHookEntry(const void* list, std::size_t index) {
    const auto& hooks = *static_cast<const HookList*>(list);
    const Component* c = index < hooks.Size() ? hooks.MemberAt(index) : nullptr;
    if (!c) return "a component";
    return fmt::format("{0} on '{1}'", c->TypeName(), c->gameObject ? c->gameObject->Name() : std::string());
}

void World::Step() { Step(settings.frameDelta); }

void World::Step(double unscaledDelta) {
    if (!std::isfinite(unscaledDelta) || unscaledDelta < 0.0) {
        Log::Error(fmt::format("A frame cannot last {0} seconds; it runs as a zero step.", unscaledDelta));
        unscaledDelta = 0.0;
    }
    World* before = currentWorld;
    currentWorld = this;

    ++time.frameCount;
    const double scaled = std::min(unscaledDelta, time.maximumDeltaTime) * time.timeScale;
    time.unscaledDeltaTime = unscaledDelta;
    time.deltaTime = scaled;
    time.time += scaled;
    time.unscaledTime += unscaledDelta;
    time.realtimeSinceStartup += unscaledDelta;

    RunSubsystems("FrameStart", [&](Subsystem& s) { s.FrameStart(*this); });
    RunSubsystems("SampleInput", [&](Subsystem& s) { s.SampleInput(*this); });

    MergePending();
    RunBegins();

    fixedAccumulator += scaled;
    const double fixed = time.fixedDeltaTime;
    if (fixed > 0.0) {
        while (fixedAccumulator + 1e-9 >= fixed) {
            fixedAccumulator -= fixed;
            PhysicsStep();
        }
    }
    time.deltaTime = scaled;

    MergePending();
    RunBegins();
    RunHookList<&Component::Tick>(tickers, "Tick");
    RunInvokes();
    ResumeList(frameWaiters, waiterScratch, &World::FrameReady);

    sceneManager->Advance();
    RunSubsystems("Animate", [&](Subsystem& s) { s.Animate(*this, static_cast<float>(scaled)); });

    MergePending();
    RunHookList<&Component::LateTick>(lateTickers, "LateTick");
    RunSubsystems("LateUpdate", [&](Subsystem& s) { s.LateUpdate(*this); });

    RenderCameras();
    ResumeList(endOfFrameWaiters, waiterScratch, &World::EndOfFrameReady);
    ProcessDestroys();
    // The lists close the gaps this frame's destroys left, once.
    MergePending();
    RunSubsystems("FrameEnd", [&](Subsystem& s) { s.FrameEnd(*this); });

    currentWorld = before ? before : this;
}

int World::RunFrames(int frames) {
    int run = 0;
    for (; run < frames && !application.quitRequested; ++run) Step();
    return run;
}

bool World::RunUntil(const std::function<bool()>& condition, int maxFrames) {
    if (condition()) return true;
    for (int i = 0; i < maxFrames && !application.quitRequested; ++i) {
        Step();
        if (condition()) return true;
    }
    return false;
}

void World::PhysicsStep() {
    time.inPhysicsStep = true;
    ++time.physicsStepCount;
    time.fixedTime += time.fixedDeltaTime;
    time.deltaTime = time.fixedDeltaTime;
    RunHookList<&Component::PhysicsTick>(physicsTickers, "PhysicsTick");
    RunSubsystems("Simulate", [&](Subsystem& s) { s.Simulate(*this, static_cast<float>(time.fixedDeltaTime)); });
    ResumeList(physicsWaiters, waiterScratch, &World::PhysicsReady);
    time.inPhysicsStep = false;
}


void World::LogHookException(Component& component, const char* hook, const char* what) {
    Log::Error(fmt::format("Exception in {0}.{1} on '{2}': {3}", component.TypeName(), hook,
                           component.gameObject ? component.gameObject->Name() : std::string(), what));
}

}  // namespace Engine
