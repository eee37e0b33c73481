#include "engine/core/World.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Camera.h"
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

void CollectActive(GameObject& root, std::vector<GameObject*>& out) {
    if (!root.ActiveInHierarchy()) return;
    out.push_back(&root);
    for (GameObject* child : root.Children()) CollectActive(*child, out);
}

// The objects a deactivation of `root` turned off: root, and below it those whose own flag is set.
void CollectDeactivated(GameObject& root, std::vector<GameObject*>& out) {
    out.push_back(&root);
    for (GameObject* child : root.Children())
        if (child->ActiveSelf()) CollectDeactivated(*child, out);
}

void CollectAll(GameObject& root, std::vector<GameObject*>& out) {
    out.push_back(&root);
    for (GameObject* child : root.Children()) CollectAll(*child, out);
}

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

// ---------------------------------------------------------------------------------------------------
// Components

void World::Register(Component& component) {
    component.sequence = NextSequence();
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
    if (!componentGuard.AllowChange("Merging into")) return;
    mergeScratch.clear();
    for (Component* c : pendingComponents) {
        if (!c) continue;  // freed before it was merged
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
        pendingComponents[c.pendingPlace] = nullptr;
        c.pendingPlace = HookList::NoPlace;
    }
    listsDirty = true;
}

void World::QueueBegin(Component& component) {
    if (component.begun || component.beginQueued) return;
    component.beginQueued = true;
    beginQueue.emplace_back(&component);
}

void World::RunBegins() {
    while (!beginQueue.empty()) {
        beginScratch.swap(beginQueue);
        for (auto& handle : beginScratch) {
            Component* c = handle.Get();
            if (!c) continue;
            c->beginQueued = false;
            if (c->begun || !c->live) continue;  // queued again when it next becomes active
            c->begun = true;
            RefreshPlaces(*c);
            SafeCall(*c, "OnBegin", [&] { c->OnBegin(); });
        }
        beginScratch.clear();
    }
}

void World::ComponentEnabledChanged(Component& c) {
    if (!c.created || c.tornDown) return;
    const bool shouldBeLive = c.enabled && c.gameObject->ActiveInHierarchy();
    if (shouldBeLive && !c.live) {
        SetLive(c, true);
        QueueBegin(c);
        SafeCall(c, "OnActivate", [&] { c.OnActivate(); });
    } else if (!shouldBeLive && c.live) {
        SetLive(c, false);
        SafeCall(c, "OnDeactivate", [&] { c.OnDeactivate(); });
    }
}

// The objects a (de)activation or a look-up walks sit on one shared stack, so a walk nested in a
// hook or a visit takes the places above and gives them back, and steady play allocates nothing;
// entries are read by index, since a nested walk may move the storage.
class World::ObjectWalk {
public:
    ObjectWalk(std::vector<GameObject*>& stack) : stack(stack), start(stack.size()) {}
    ~ObjectWalk() { stack.resize(start); }
    ObjectWalk(const ObjectWalk&) = delete;
    ObjectWalk& operator=(const ObjectWalk&) = delete;
    void Close() { end = stack.size(); }
    std::size_t Begin() const { return start; }
    std::size_t End() const { return end; }

private:
    std::vector<GameObject*>& stack;
    std::size_t start, end = 0;
};

void World::ActivateHierarchy(GameObject& root, ActivationStage stage) {
    ObjectWalk walk(walkStack);
    CollectActive(root, walkStack);
    walk.Close();
    if (stage != ActivationStage::Activate) {
        for (std::size_t k = walk.Begin(); k < walk.End(); ++k) {
            GameObject* o = walkStack[k];
            for (std::size_t i = 0; i < o->components.size(); ++i) {
                Component& c = *o->components[i];
                if (c.created || c.tornDown || !o->ActiveInHierarchy()) continue;
                c.created = true;
                SafeCall(c, "OnCreate", [&] { c.OnCreate(); });
            }
        }
    }
    if (stage != ActivationStage::Create) {
        for (std::size_t k = walk.Begin(); k < walk.End(); ++k) {
            GameObject* o = walkStack[k];
            for (std::size_t i = 0; i < o->components.size(); ++i) {
                Component& c = *o->components[i];
                if (c.created && !c.live) ComponentEnabledChanged(c);
            }
        }
    }
}

void World::DeactivateHierarchy(GameObject& root) {
    ObjectWalk walk(walkStack);
    CollectDeactivated(root, walkStack);
    walk.Close();
    for (std::size_t k = walk.Begin(); k < walk.End(); ++k) {
        GameObject* o = walkStack[k];
        for (std::size_t i = 0; i < o->components.size(); ++i) {
            Component& c = *o->components[i];
            if (c.live) {
                SetLive(c, false);
                SafeCall(c, "OnDeactivate", [&] { c.OnDeactivate(); });
            }
        }
        for (std::size_t i = 0; i < o->components.size(); ++i) o->components[i]->StopAllRoutines();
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
            c->executionOrder = c->ExecutionOrder();
            newcomers.push_back(c);
        }
    std::sort(newcomers.begin(), newcomers.end(), &HookList::Earlier);
    std::vector<Handle<Component>> order;
    std::size_t next = 0;
    for (std::size_t i = 0; i < allComponents.Size(); ++i) {
        Component* member = allComponents.MemberAt(i);
        if (!member) continue;
        while (next < newcomers.size() && HookList::Earlier(newcomers[next], member)) order.emplace_back(newcomers[next++]);
        order.emplace_back(member);
    }
    while (next < newcomers.size()) order.emplace_back(newcomers[next++]);
    for (const auto& handle : order)
        if (Component* c = handle.Get(); c && c->live) call(*c);
}

// ---------------------------------------------------------------------------------------------------
// Routines

void World::AdoptRoutine(const std::shared_ptr<RoutineState>& state) {
    if (state->owner) state->owner->routines.push_back(state);
}

void World::Schedule(const std::shared_ptr<RoutineState>& state) {
    state->registeredFrame = time.frameCount;
    state->registeredPhysicsStep = time.physicsStepCount;
    switch (state->wait) {
        case RoutineWait::Frame:
        case RoutineWait::Seconds:
        case RoutineWait::RealSeconds:
        case RoutineWait::Condition: frameWaiters.push_back(state); break;
        case RoutineWait::PhysicsStep: physicsWaiters.push_back(state); break;
        case RoutineWait::EndOfFrame: endOfFrameWaiters.push_back(state); break;
        case RoutineWait::None:
        case RoutineWait::Nested: break;
    }
}

void World::ResumeRoutine(const std::shared_ptr<RoutineState>& state) {
    if (!state || !state->Alive() || !state->coroutine || state->running) return;
    std::shared_ptr<RoutineState> keep = state;
    state->running = true;
    state->wait = RoutineWait::None;
    state->coroutine.resume();
    state->running = false;
    if (!state->Alive()) ReleaseRoutine(state);
}

void World::ReleaseRoutine(const std::shared_ptr<RoutineState>& state) {
    auto c = std::exchange(state->coroutine, nullptr);
    if (c) c.destroy();
    if (state->wait != RoutineWait::None && state->wait != RoutineWait::Nested) {
        // Still held by its waiting list.
        state->wait = RoutineWait::None;
        ++endedWaiters;
        PruneWaiters();
    }
    if (Component* owner = state->owner) {
        auto& list = owner->routines;
        list.erase(std::remove(list.begin(), list.end(), state), list.end());
    }
    // A nested routine that ended or was stopped hands control back to the routine waiting on it.
    if (auto parent = state->parent.lock()) {
        if (parent->Alive() && !parent->running && parent->wait == RoutineWait::Nested && parent->child == state) {
            ResumeRoutine(parent);
        }
    }
}

void World::StopRoutine(const std::shared_ptr<RoutineState>& state) {
    if (!state || !state->Alive()) return;
    state->stopped = true;
    if (auto child = state->child) StopRoutine(child);
    if (state->running) return;  // released by ResumeRoutine once it is off the stack
    ReleaseRoutine(state);
}

bool World::FrameReady(RoutineState& s) {
    if (s.registeredFrame >= time.frameCount) return false;
    switch (s.wait) {
        case RoutineWait::Frame: return true;
        case RoutineWait::Seconds:
        // The same rounding allowance as delayed calls: summed frame deltas fall a hair short.
        case RoutineWait::RealSeconds:
            if (s.clockLife.Expired()) {
                // Its clock was destroyed: nothing can tell this wait's time any more.
                Log::Warning(fmt::format("A routine of {0} waited on a clock that was destroyed; it ends.",
                                         s.owner ? s.owner->TypeName() : std::string("(none)")));
                s.stopped = true;
                return false;
            }
            return !s.clock || s.clock->CurrentTime() + 1e-9 >= s.wakeTime;
        case RoutineWait::Condition: {
            bool value = s.conditionValue;
            try {
                value = s.condition ? s.condition() : s.conditionValue;
            } catch (const std::exception& e) {
                Log::Error(fmt::format("Exception in a routine's wait condition: {0}", e.what()));
                s.stopped = true;
                return false;
            }
            return value == s.conditionValue;
        }
        default: return false;
    }
}

bool World::PhysicsReady(RoutineState& s) { return s.registeredPhysicsStep < time.physicsStepCount; }
bool World::EndOfFrameReady(RoutineState&) { return true; }

void World::PruneWaiters() {
    constexpr std::size_t Least = 64;
    const std::size_t listed = frameWaiters.size() + physicsWaiters.size() + endOfFrameWaiters.size();
    if (endedWaiters < Least || 2 * endedWaiters < listed) return;
    // Exactly the entries a resume would skip and drop; the list being resumed (in the scratch list)
    // keeps its own until its walk ends.
    const auto ended = [](const std::shared_ptr<RoutineState>& s) { return !s->Alive() || !s->coroutine; };
    for (auto* list : {&frameWaiters, &physicsWaiters, &endOfFrameWaiters})
        list->erase(std::remove_if(list->begin(), list->end(), ended), list->end());
    endedWaiters = 0;
}

void World::ResumeList(std::vector<std::shared_ptr<RoutineState>>& list,
                       std::vector<std::shared_ptr<RoutineState>>& scratch, bool (World::*ready)(RoutineState&)) {
    if (list.empty()) return;
    scratch.swap(list);
    // The lists trade their rooms here: each is given the largest, so none grows again to a size
    // another has already reached.
    if (list.capacity() < scratch.capacity()) list.reserve(scratch.capacity());
    for (std::size_t i = 0; i < scratch.size(); ++i) {
        std::shared_ptr<RoutineState>& s = scratch[i];
        if (!s->Alive() || !s->coroutine) continue;
        if ((this->*ready)(*s)) {
            ResumeRoutine(s);
        } else if (s->stopped) {
            // The wait itself ended the routine (its clock died, its condition threw): release it.
            s->stopped = false;
            StopRoutine(s);
        } else {
            list.push_back(std::move(s));
        }
    }
    scratch.clear();
}

// ---------------------------------------------------------------------------------------------------
// Named calls

void World::AddInvoke(Component& component, std::string_view name, double delay, double repeatRate) {
    invokes.push_back({Handle<Component>(&component), std::string(name), time.time + std::max(0.0, delay), repeatRate});
}

void World::CancelInvokes(Component& component, std::string_view name, bool all) {
    for (auto& e : invokes)
        if (e.target.Get() == &component && (all || e.name == name)) e.cancelled = true;
}

bool World::IsInvoking(const Component& component, std::string_view name) const {
    for (const auto& e : invokes)
        if (!e.cancelled && e.target.Get() == &component && e.name == name) return true;
    return false;
}

void World::RunInvokes() {
    if (invokes.empty()) return;
    const std::size_t count = invokes.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (invokes[i].cancelled) continue;
        Component* target = invokes[i].target.Get();
        if (!target) {
            invokes[i].cancelled = true;
            continue;
        }
        if (time.time + 1e-9 < invokes[i].dueTime) continue;
        invokeName.assign(invokes[i].name);
        const std::string& name = invokeName;
        if (invokes[i].repeatRate < 0.0) {
            invokes[i].cancelled = true;
        } else {
            invokes[i].dueTime += std::max(invokes[i].repeatRate, 1e-6);
        }
        bool known = false;
        SafeCall(*target, "Invoke", [&] { known = target->CallNamed(name); });
        if (!known) Log::Error(fmt::format("{0} has no operation named \"{1}\" to call.", target->TypeName(), name));
    }
    invokes.erase(std::remove_if(invokes.begin(), invokes.end(), [](const InvokeEntry& e) { return e.cancelled; }),
                  invokes.end());
}

// ---------------------------------------------------------------------------------------------------
// Cameras

void World::RenderCameras() {
    if (cameras.empty()) return;
    // Depth order, creation order among equals. Insertion sort: the list is nearly always sorted
    // already, and unlike std::stable_sort it never allocates.
    for (std::size_t i = 1; i < cameras.size(); ++i) {
        Camera* moving = cameras[i];
        std::size_t j = i;
        for (; j > 0 && moving->depth < cameras[j - 1]->depth; --j) cameras[j] = cameras[j - 1];
        if (j != i) ++camerasVersion;
        cameras[j] = moving;
    }
    for (std::size_t i = 0; i < cameras.size(); ++i) {
        Camera* camera = cameras[i];
        if (!camera->IsActiveAndEnabled()) continue;
        ++camera->renderedFrames;
        GameObject& o = camera->GetGameObject();
        for (std::size_t k = 0; k < o.components.size(); ++k) {
            Component& c = *o.components[k];
            if (!c.live) continue;
            SafeCall(c, "OnCameraRendered", [&] { c.OnCameraRendered(*camera); });
            SafeCall(c, "OnRenderedImage", [&] { c.OnRenderedImage(camera->image, camera->screen); });
        }
    }
}

Camera* World::MainCamera() const {
    // Asked many times a frame; the answer changes only with the cameras or the structure.
    if (mainCameraStructure == structureVersion && mainCameraCameras == camerasVersion) return mainCamera;
    mainCamera = nullptr;
    for (Camera* c : cameras)
        if (c->IsActiveAndEnabled() && c->GetGameObject().CompareTag("MainCamera")) {
            mainCamera = c;
            break;
        }
    mainCameraStructure = structureVersion;
    mainCameraCameras = camerasVersion;
    return mainCamera;
}

// ---------------------------------------------------------------------------------------------------
// Objects

GameObject& World::CreateGameObject(std::string name) {
    Scene* scene = sceneManager->GetActiveScene();
    if (!scene) {
        // Code that makes objects before any scene exists (tests, tools) gets an empty scene of its own.
        sceneManager->Registry().Register("Untitled", [](Scene&) {});
        scene = sceneManager->LoadScene("Untitled");
    }
    return scene->CreateGameObject(std::move(name));
}

GameObject* World::CloneHierarchy(GameObject& original, GameObject* parent, Scene& scene,
                                  ComponentCopy::Hierarchy& copies, bool root) {
    GameObject& copy = scene.CreateGameObject(root ? original.Name() + "(Clone)" : original.Name());
    copy.SetTag(original.tag);
    copy.layer = original.layer;
    copy.activeSelf = original.activeSelf;
    copy.RefreshActiveInHierarchy();
    if (parent) copy.SetParent(parent, false);
    Transform& t = copy.GetTransform();
    t.SetLocalPosition(original.GetTransform().LocalPosition());
    t.SetLocalRotation(original.GetTransform().LocalRotation());
    t.SetLocalScale(original.GetTransform().LocalScale());
    copies.Add(original.GetLifetime().Token(), copy.GetLifetime().Token());
    for (const auto& c : original.components) {
        if (c->tornDown) continue;
        if (!c->cloner) {
            Log::Error(fmt::format("{0} on '{1}' cannot be copied; the copy goes without it.", c->TypeName(), original.Name()));
            continue;
        }
        const Component::Cloner clone = c->cloner;
        std::unique_ptr<Component> made;
        {
            const ComponentCopy::One copying(copies);
            made = clone(*c);
        }
        Component* raw = made.get();
        copies.Add(c->GetLifetime().Token(), raw->GetLifetime().Token());
        copy.Attach(std::move(made), c->hooks, c->cloner, c->typeId);
    }
    for (GameObject* child : original.children) CloneHierarchy(*child, &copy, scene, copies, false);
    return &copy;
}

GameObject* World::Instantiate(GameObject& original, GameObject* parent) {
    return InstantiateCopy(original, parent, nullptr);
}

GameObject* World::Instantiate(GameObject& original, const Vector3& position, const Quaternion& rotation,
                               GameObject* parent) {
    const std::pair<Vector3, Quaternion> pose(position, rotation);
    return InstantiateCopy(original, parent, &pose);
}

GameObject* World::InstantiateCopy(GameObject& original, GameObject* parent, const std::pair<Vector3, Quaternion>* pose) {
    Scene& scene = parent ? parent->GetScene() : (sceneManager->GetActiveScene() ? *sceneManager->GetActiveScene()
                                                                               : original.GetScene());
    SuspendHooks();
    ComponentCopy::Hierarchy copies;
    // Parented only once copied, so a copy placed under its own original is not copied into itself.
    GameObject* copy = CloneHierarchy(original, nullptr, scene, copies, true);
    copies.Retarget();
    if (parent) copy->SetParent(parent, false);
    if (pose) copy->GetTransform().SetPositionAndRotation(pose->first, pose->second);
    ResumeHooks();
    ActivateHierarchy(*copy);
    return copy;
}

GameObject* World::Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                               GameObject* parent) {
    GameObject& root = parent ? parent->GetScene().CreateGameObject(prefab.name + "(Clone)")
                              : CreateGameObject(prefab.name + "(Clone)");
    SuspendHooks();
    if (parent) root.SetParent(parent, false);
    root.GetTransform().SetPositionAndRotation(position, rotation);
    try {
        if (prefab.build) prefab.build(root);
    } catch (const std::exception& e) {
        Log::Error(fmt::format("Building '{0}' failed: {1}", prefab.name, e.what()));
    }
    ResumeHooks();
    ActivateHierarchy(root);
    return &root;
}

void World::Destroy(GameObject& object, float delay) {
    if (delay <= 0.0f) object.destroyPending = true;
    destroys.push_back({Handle<GameObject>(&object), {}, delay <= 0.0f ? -1.0 : time.time + delay});
}

void World::Destroy(Component& component, float delay) {
    if (delay <= 0.0f) {
        component.destroyPending = true;
        // Look-ups pass over it from now on.
        component.gameObject->NoteChange();
    }
    destroys.push_back({{}, Handle<Component>(&component), delay <= 0.0f ? -1.0 : time.time + delay});
}

void World::ProcessDestroys() {
    // Teardown hooks may destroy more; those go in the same pass, within reason.
    for (int pass = 0; pass < 8 && !destroys.empty(); ++pass) {
        // The pass's own list, kept between frames (a nested pass gets an empty one and makes its own).
        std::vector<DestroyEntry> due;
        due.swap(dueScratch);
        due.clear();
        const auto isDue = [&](const DestroyEntry& e) { return !(time.time + 1e-9 < e.dueTime); };
        if (std::all_of(destroys.begin(), destroys.end(), isDue)) {
            // Mostly every entry is due: the list itself is the pass's, nothing copied, and the
            // list takes the pass's empty one, keeping its room.
            due.swap(destroys);
        } else {
            // Both the due and the waiting keep their order; done in place, as a stable partition
            // would copy the whole list through a buffer it takes from the heap.
            std::size_t waiting = 0;
            for (DestroyEntry& e : destroys) {
                if (isDue(e)) {
                    due.push_back(e);
                } else {
                    destroys[waiting++] = e;
                }
            }
            destroys.resize(waiting);
        }
        if (due.empty()) {
            dueScratch.swap(due);
            break;
        }
        for (std::size_t i = 0; i < due.size(); ++i) {
            FetchAhead(due, i);
            const DestroyEntry& e = due[i];
            if (GameObject* o = e.object.Get()) {
                DestroyNow(*o);
            } else if (Component* c = e.component.Get()) {
                DestroyNow(*c);
            }
        }
        due.clear();
        dueScratch.swap(due);
    }
}

void World::FetchAhead(const std::vector<DestroyEntry>& due, std::size_t i) {
    // A destroy reads a few lines of the object, of its list of components, of each component and of
    // the lists that hold them, one after another, and a frame freeing thousands of objects would wait
    // on each in turn. Entries further down are fetched in steps, each reading only what the step
    // before fetched, so the waits overlap. Every step looks its object up again: one destroyed in
    // between (a child of an earlier entry, or by a teardown hook) is not read.
    constexpr std::size_t SlotAhead = 16, ObjectAhead = 8, ListAhead = 4, ComponentAhead = 2;
    auto fetch = [](const void* p) { __builtin_prefetch(p, 1, 3); };
    if (i + SlotAhead < due.size()) {
        due[i + SlotAhead].object.Fetch();
        due[i + SlotAhead].component.Fetch();
    }
    if (i + ObjectAhead < due.size())
        if (GameObject* o = due[i + ObjectAhead].object.Get()) {
            const char* base = reinterpret_cast<const char*>(o);
            for (std::size_t at = 0; at < sizeof(GameObject); at += 64) fetch(base + at);
        }
    if (i + ListAhead < due.size())
        if (GameObject* o = due[i + ListAhead].object.Get()) {
            fetch(o->components.data());
            if (o->rootSlot < o->scene->roots.size()) fetch(&o->scene->roots[o->rootSlot]);
            if (o->sceneSlot < o->scene->objects.size()) fetch(&o->scene->objects[o->sceneSlot]);
        }
    if (i + ComponentAhead < due.size())
        if (GameObject* o = due[i + ComponentAhead].object.Get())
            for (const auto& c : o->components) {
                const char* base = reinterpret_cast<const char*>(c.get());
                for (std::size_t at = 0; at < sizeof(Component); at += 64) fetch(base + at);
                allComponents.Fetch(*c);
            }
}

void World::TeardownObjects(const std::vector<GameObject*>& objects) {
    for (GameObject* o : objects)
        for (std::size_t i = 0; i < o->components.size(); ++i) {
            Component& c = *o->components[i];
            if (c.live) {
                SetLive(c, false);
                SafeCall(c, "OnDeactivate", [&] { c.OnDeactivate(); });
            }
        }
    for (GameObject* o : objects)
        for (std::size_t i = 0; i < o->components.size(); ++i) {
            Component& c = *o->components[i];
            c.StopAllRoutines();
            if (c.created && !c.tornDown) {
                c.tornDown = true;
                SafeCall(c, "OnTeardown", [&] { c.OnTeardown(); });
            }
            c.tornDown = true;
        }
}

void World::FreeObjects(const std::vector<GameObject*>& objects) {
    bool camera = false;
    for (GameObject* o : objects) {
        o->life.Expire();
        index.Remove(*o);
        for (auto& c : o->components) {
            Unlist(*c);
            camera |= c->isCamera;
            c->life.Expire();
            for (auto& r : c->routines) StopRoutine(r);
        }
    }
    if (camera) DropTornDownCameras();
}

void World::DropTornDownCameras() {
    ++camerasVersion;
    cameras.erase(std::remove_if(cameras.begin(), cameras.end(), [](Camera* c) { return c->tornDown; }), cameras.end());
}

void World::DestroyNow(GameObject& object) {
    std::vector<GameObject*> subtree;
    subtree.swap(subtreeScratch);
    subtree.clear();
    CollectAll(object, subtree);
    TeardownObjects(subtree);
    // Hooks may have added children; they go too.
    subtree.clear();
    CollectAll(object, subtree);
    FreeObjects(subtree);
    Scene& scene = object.GetScene();
    object.NoteChange();
    if (GameObject* parent = object.parent) {
        parent->RemoveChild(object);
        object.parent = nullptr;
    } else {
        scene.RemoveRoot(object);
    }
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        std::unique_ptr<GameObject> owned = (*it)->scene->Release(**it);
        owned.reset();
    }
    subtree.clear();
    subtreeScratch.swap(subtree);
}

void World::DestroyNow(Component& component) {
    GameObject& o = component.GetGameObject();
    if (component.live) {
        component.live = false;
        o.RefreshLiveHooks();
        SafeCall(component, "OnDeactivate", [&] { component.OnDeactivate(); });
    }
    component.StopAllRoutines();
    if (component.created && !component.tornDown) {
        component.tornDown = true;
        SafeCall(component, "OnTeardown", [&] { component.OnTeardown(); });
    }
    Unlist(component);
    component.life.Expire();
    if (component.isCamera) DropTornDownCameras();
    auto it = std::find_if(o.components.begin(), o.components.end(), [&](const auto& c) { return c.get() == &component; });
    if (it != o.components.end()) o.components.erase(it);
    o.NoteChange();
    o.RefreshLiveHooks();
}

void World::NotifySceneUnloading(Scene& scene) {
    RunSubsystems("SceneUnloading", [&](Subsystem& s) { s.SceneUnloading(*this, scene); });
}

void World::FreeScene(Scene& scene) {
    std::vector<GameObject*> objects;
    scene.GetAllObjects(objects);
    FreeObjects(objects);
    scene.roots.clear();
    scene.rootGaps = 0;
    scene.objects.clear();
    scene.objectGaps = 0;
    scene.NoteChange();
    scene.life.Expire();
    // The next scene's objects are cut in address order from what this one gave back, and take their
    // handle slots in order.
    ObjectStore::Tidy();
    HandleTable::SortFree();
}

// ---------------------------------------------------------------------------------------------------
// Look-ups

void World::VisitObjects(const std::function<void(GameObject&)>& visit) const {
    ObjectWalk walk(walkStack);
    for (const auto& scene : sceneManager->Scenes()) {
        if (!scene->IsFindable()) continue;
        walkStack.resize(walk.Begin());
        scene->GetAllObjects(walkStack);
        walk.Close();
        for (std::size_t i = walk.Begin(); i < walk.End(); ++i)
            if (GameObject* o = walkStack[i]; o->GetLifetime().IsAlive()) visit(*o);
    }
}

GameObject* World::Find(std::string_view name) const { return index.FirstNamed(name); }

GameObject* World::FindWithTag(std::string_view tag) const { return index.FirstTagged(tag); }

void World::FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out) const {
    index.Tagged(tag, out);
}

// ---------------------------------------------------------------------------------------------------
// Application

void World::SetApplicationPause(bool paused) {
    application.paused = paused;
    ForEachLive("OnAppPause", [&](Component& c) { SafeCall(c, "OnAppPause", [&] { c.OnAppPause(paused); }); });
}

void World::SetApplicationFocus(bool focused) {
    application.focused = focused;
    ForEachLive("OnAppFocus", [&](Component& c) { SafeCall(c, "OnAppFocus", [&] { c.OnAppFocus(focused); }); });
}

void World::Quit() {
    if (application.quitRequested) return;
    application.quitRequested = true;
    ++application.quitCount;
    ForEachLive("OnAppQuit", [&](Component& c) { SafeCall(c, "OnAppQuit", [&] { c.OnAppQuit(); }); });
}

}  // namespace Engine
