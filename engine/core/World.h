#pragma once
// The running engine: scenes, the frame loop, the clock, routines, named calls, deferred destroys,
// application pause, focus and quit, the engine modules (subsystems), the random generator and the
// state kept for the whole run (WorldLocal). One world is current at a time: the static accessors of
// Time, Application, Camera and Random read it. A new world is current from its construction, a world
// is current while its frame runs and while it is destroyed, and a world that is gone is never current
// (the newest live one, or none, is current after it). The executable runs one world; a test that
// drives two calls MakeCurrent before it reaches one through the static accessors from outside a frame.
//
// One frame (Step):
//   1. sample input;  2. OnBegin for components not begun;  3. fixed steps while the accumulator of
//   scaled time holds one: PhysicsTick, simulate and contacts, routines waiting for the physics step;
//   4. OnBegin for components enabled since 2;  5. Tick (lowest execution order first), named calls
//   due, routines waiting a frame, for seconds or on a condition;  6. scene operations advance;
//   7. animators;  8. LateTick;  9. camera hooks;  10. routines waiting for the end of the frame;
//   11. deferred destroys.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/ClockSource.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentCopy.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/HookList.h"
#include "engine/core/IterationGuard.h"
#include "engine/core/Layers.h"
#include "engine/core/ObjectIndex.h"
#include "engine/core/Subsystem.h"
#include "engine/core/Time.h"
#include "engine/core/WorldLocals.h"
#include "engine/math/Math.h"
#include "engine/math/RandomStream.h"

namespace Engine {

class Camera;
class PreferenceStore;
class Scene;
class SceneManager;
class SceneRegistry;

// Hierarchy activation: OnCreate for components not yet created, then OnActivate for the enabled ones.
enum class ActivationStage { Both, Create, Activate };

struct WorldSettings {
    double frameDelta = 1.0 / 60.0;
    double fixedDelta = 0.02;
    double maximumDeltaTime = 1.0 / 3.0;
    int framesToLoad = 2;
    // The random generator's seed: the same seed, the same draws.
    std::uint64_t seed = RandomStream::DefaultSeed;
};

// A template built by code: Instantiate runs `build` on a fresh object named "{name}(Clone)".
struct Prefab {
    std::string name;
    std::function<void(GameObject& root)> build;
};

class World {
public:
    explicit World(WorldSettings settings = {});
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    ~World();

    static World* Current();
    void MakeCurrent();

    // Frames.
    void Step();
    void Step(double unscaledDelta);
    // Runs up to `frames` frames, stopping early once the application quits. Returns frames run.
    int RunFrames(int frames);
    // Runs until `condition` holds (checked after each frame), at most `maxFrames`. True if it held.
    bool RunUntil(const std::function<bool()>& condition, int maxFrames);

    TimeState& GetTime() { return time; }
    const TimeState& GetTime() const { return time; }
    ApplicationState& GetApplication() { return application; }
    Layers& GetLayers() { return layers; }
    SceneManager& GetSceneManager() { return *sceneManager; }
    SceneRegistry& GetRegistry();
    PreferenceStore& GetPreferences() { return *preferences; }
    void SetPreferences(std::unique_ptr<PreferenceStore> store);
    const WorldSettings& Settings() const { return settings; }
    // The generator Random draws from while this world is current.
    RandomStream& GetRandom() { return random; }
    // The values of the WorldLocal keys; see WorldLocal.
    WorldLocals& Locals() { return locals; }

    // Subsystems, made on first request. One made while a phase walks the subsystems (a volume hook
    // during Simulate, an animation event during Animate) is usable at once and joins the phases from
    // the next one on.
    template <class T>
    T& GetSubsystem() {
        const ComponentTypes::Id id = types.IdOf<T>();
        if (id < subsystemById.size() && subsystemById[id]) return static_cast<T&>(*subsystemById[id]);
        auto made = std::make_unique<T>(*this);
        T& ref = *made;
        if (id >= subsystemById.size()) subsystemById.resize(id + 1, nullptr);
        subsystemById[id] = made.get();
        subsystems.emplace_back(id, std::move(made));
        subsystemsAdded = true;
        MergeSubsystems();
        return ref;
    }
    template <class T>
    T* FindSubsystem() const {
        const ComponentTypes::Id id = types.IdOf<T>();
        return id < subsystemById.size() ? static_cast<T*>(subsystemById[id]) : nullptr;
    }
    // The world's numbers for classes and what converts to what (see ComponentTypes).
    ComponentTypes& Types() const { return types; }
    // Engine side: what the look-ups are served from, kept by every structural change.
    ObjectIndex& Index() const { return index; }

    // Objects.
    GameObject& CreateGameObject(std::string name);  // a root of the active scene
    GameObject* Instantiate(GameObject& original, GameObject* parent = nullptr);
    GameObject* Instantiate(GameObject& original, const Vector3& position, const Quaternion& rotation,
                            GameObject* parent = nullptr);
    GameObject* Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                            GameObject* parent = nullptr);
    // Deferred to the end of the frame (or `delay` seconds of scaled time later).
    void Destroy(GameObject& object, float delay = 0.0f);
    void Destroy(Component& component, float delay = 0.0f);

    // Look-ups over the loaded scenes, in load order, depth-first; a scene whose objects are being
    // created and activated counts already, so they find one another in those hooks.
    // They are served from the world's index (ObjectIndex) at a cost in proportion to what they
    // find, not to the world; VisitObjects walks.
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        const ObjectIndex::Match found = index.FirstOfType(types.To<T>(), includeInactive);
        return ComponentTypes::Apply<T>(found.component, found.offset);
    }
    template <class T>
    void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const {
        for (const ObjectIndex::Match& found : index.OfType(types.To<T>(), includeInactive))
            out.push_back(ComponentTypes::Apply<T>(found.component, found.offset));
    }
    GameObject* Find(std::string_view name) const;  // active objects only
    GameObject* FindWithTag(std::string_view tag) const;
    void FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out) const;
    Camera* MainCamera() const;
    // Changes whenever the structure of any scene changes (see Scene::StructureVersion) and when a
    // scene is loaded or unloaded: what keeps what a look-up or a walk found compares it with the
    // value it saw then, and looks again only when it differs. Never goes back, never repeats.
    std::uint64_t StructureVersion() const { return structureVersion; }
    void VisitObjects(const std::function<void(GameObject&)>& visit) const;

    // Application.
    void SetApplicationPause(bool paused);
    void SetApplicationFocus(bool focused);
    void Quit();
    bool QuitRequested() const { return application.quitRequested; }

    // Routines that wait on engine scaled time use this clock.
    const ClockSource& ScaledClock() const { return scaledClock; }
    const ClockSource& RealClock() const { return realClock; }

    // Engine side.
    void Schedule(const std::shared_ptr<RoutineState>& state);
    void ResumeRoutine(const std::shared_ptr<RoutineState>& state);
    void StopRoutine(const std::shared_ptr<RoutineState>& state);
    // Frees the frame of a routine that has ended or been stopped and is off the stack.
    void ReleaseRoutine(const std::shared_ptr<RoutineState>& state);
    void AdoptRoutine(const std::shared_ptr<RoutineState>& state);
    void AddInvoke(Component& component, std::string_view name, double delay, double repeatRate);
    void CancelInvokes(Component& component, std::string_view name, bool all);
    bool IsInvoking(const Component& component, std::string_view name) const;
    void Register(Component& component);
    void ActivateHierarchy(GameObject& root, ActivationStage stage = ActivationStage::Both);
    void DeactivateHierarchy(GameObject& root);
    void ComponentEnabledChanged(Component& component);
    bool HooksSuspended() const { return hookSuspend > 0; }
    void SuspendHooks() { ++hookSuspend; }
    void ResumeHooks() { --hookSuspend; }
    // Runs a hook, logging instead of propagating anything it throws.
    template <class F>
    void SafeCall(Component& component, const char* hook, F&& call) {
        try {
            call();
        } catch (const std::exception& e) {
            LogHookException(component, hook, e.what());
        } catch (...) {
            LogHookException(component, hook, "unknown exception");
        }
    }
    // OnDeactivate over all of them, then OnTeardown over all of them; the objects stay allocated.
    void TeardownObjects(const std::vector<GameObject*>& objects);
    void NotifySceneUnloading(Scene& scene);
    // Releases every object of an unloaded scene.
    void FreeScene(Scene& scene);
    std::uint64_t NextSequence() { return ++sequence; }
    // Bumped whenever an object's set of live components' hooks changes, so what keeps them (the
    // physics world's listeners) knows when to look again.
    std::uint64_t LiveHooksVersion() const { return liveHooksVersion; }
    void LiveHooksChanged() { ++liveHooksVersion; }
    // A new structure version, for the object or scene that changed to carry.
    std::uint64_t NextStructureVersion() { return ++structureVersion; }

private:
    struct ScaledClockSource final : ClockSource {
        const TimeState* time;
        double CurrentTime() const override { return time->time; }
    };
    struct RealClockSource final : ClockSource {
        const TimeState* time;
        double CurrentTime() const override { return time->realtimeSinceStartup; }
    };
    struct InvokeEntry {
        Handle<Component> target;
        std::string name;
        double dueTime;
        double repeatRate;  // < 0: once
        bool cancelled = false;
    };
    struct DestroyEntry {
        Handle<GameObject> object;
        Handle<Component> component;
        double dueTime;
    };
    void LogHookException(Component& component, const char* hook, const char* what);
    void MergePending();
    void RunBegins();
    template <void (Component::*Hook)()>
    void RunHookList(HookList& list, const char* name);
    static std::string DescribeHookEntry(const void* list, std::size_t index);
    // Sets the live flag and the component's places in the dispatch lists with it.
    void SetLive(Component& component, bool value);
    void RefreshPlaces(Component& component);
    // Takes a component being freed out of every list (constant time; the lists close the gaps later).
    void Unlist(Component& component);
    void PhysicsStep();
    void ResumeFrameWaiters();
    void ResumeList(std::vector<std::shared_ptr<RoutineState>>& list, std::vector<std::shared_ptr<RoutineState>>& scratch,
                    bool (World::*ready)(RoutineState&));
    bool FrameReady(RoutineState& state);
    bool PhysicsReady(RoutineState& state);
    bool EndOfFrameReady(RoutineState& state);
    // Drops the states of ended routines from the waiting lists once they are as many as the rest.
    void PruneWaiters();
    void RunInvokes();
    void RenderCameras();
    void ProcessDestroys();
    void FetchAhead(const std::vector<DestroyEntry>& due, std::size_t i);
    void DestroyNow(GameObject& object);
    void FreeObjects(const std::vector<GameObject*>& objects);
    void QueueBegin(Component& component);
    void DestroyNow(Component& component);
    void DropTornDownCameras();
    void MergeSubsystems();
    // Calls `phase` on every subsystem in priority order; the order list stays fixed meanwhile.
    template <class F>
    void RunSubsystems(const char* phaseName, F&& phase) {
        MergeSubsystems();
        std::size_t i = 0;
        IterationGuard::Scope walk(subsystemGuard, phaseName, &i, &subsystemOrder, &DescribeSubsystem);
        for (; i < subsystemOrder.size(); ++i) phase(*subsystemOrder[i]);
    }
    static std::string DescribeSubsystem(const void* order, std::size_t index);
    void ForEachLive(const char* hook, const std::function<void(Component&)>& call);
    // The active scene, or a new empty one when there is none.
    Scene& SceneForNewRoots();
    GameObject* InstantiateCopy(GameObject& original, GameObject* parent, const std::pair<Vector3, Quaternion>* pose);
    GameObject* CloneHierarchy(GameObject& original, GameObject* parent, Scene& scene,
                               ComponentCopy::Hierarchy& copies, bool root);

    WorldSettings settings;
    RandomStream random;
    WorldLocals locals;
    // The live worlds, newest first, so a world that goes leaves a live one current.
    World* olderWorld = nullptr;
    World* newerWorld = nullptr;
    TimeState time;
    ApplicationState application;
    Layers layers;
    ScaledClockSource scaledClock;
    RealClockSource realClock;
    std::unique_ptr<PreferenceStore> preferences;
    // Learnt as asked, by const look-ups too: the answers never change, only how many are known.
    mutable ComponentTypes types;
    // In creation order, and by their class's number.
    std::vector<std::pair<ComponentTypes::Id, std::unique_ptr<Subsystem>>> subsystems;
    std::vector<Subsystem*> subsystemById;
    mutable ObjectIndex index{types};
    std::vector<Subsystem*> subsystemOrder;
    IterationGuard subsystemGuard{"subsystem order"};
    bool subsystemsAdded = false;
    std::unique_ptr<SceneManager> sceneManager;
    // The objects a (de)activation or a look-up walks, kept between them (see ObjectWalk).
    class ObjectWalk;
    mutable std::vector<GameObject*> walkStack;

    // Every component, by (execution order, creation), callable while live; the hook lists hold those
    // overriding a hook, callable while live and begun. Components made since the last merge wait in
    // pendingComponents. Nothing is inserted or removed while a phase walks them.
    HookList allComponents{&Component::allPlace, false};
    HookList tickers{&Component::tickPlace, true};
    HookList lateTickers{&Component::lateTickPlace, true};
    HookList physicsTickers{&Component::physicsTickPlace, true};
    IterationGuard componentGuard{"component lists"};
    std::vector<Component*> pendingComponents, mergeScratch, withHookScratch;
    std::vector<Handle<Component>> beginQueue, beginScratch;
    bool listsDirty = false;

    // A waiting list and the scratch list trade places at each resume, so each keeps the room of the
    // largest; room for a busy scene is made with the world.
    static constexpr std::size_t WaiterRoom = 256;
    std::vector<std::shared_ptr<RoutineState>> frameWaiters, physicsWaiters, endOfFrameWaiters, waiterScratch;
    // Routines stopped while they wait stay in their list until it is next resumed (a frame's worth of
    // spawns and despawns); they are dropped earlier once they are as many as the live ones, so their
    // states go back to the block store instead of piling up.
    std::size_t endedWaiters = 0;
    static constexpr std::size_t InvokeRoom = 32;
    std::vector<InvokeEntry> invokes;
    // The name of the call being made, copied out (the call may add entries and move the list);
    // reused, so a repeating call takes nothing from the heap.
    std::string invokeName;
    std::vector<DestroyEntry> destroys, dueScratch;
    std::vector<GameObject*> subtreeScratch;
    std::vector<Camera*> cameras;
    // Bumped whenever the list above or a camera's active state changes; with the structure version
    // (tags, activation) it says when the main camera must be looked for again.
    std::uint64_t camerasVersion = 0;
    mutable Camera* mainCamera = nullptr;
    mutable std::uint64_t mainCameraStructure = ~std::uint64_t{0};
    mutable std::uint64_t mainCameraCameras = ~std::uint64_t{0};
    std::vector<GameObject*> objectScratch;

    double fixedAccumulator = 0.0;
    int hookSuspend = 0;
    std::uint64_t sequence = 0;
    std::uint64_t liveHooksVersion = 0;
    std::uint64_t structureVersion = 0;
};

}  // namespace Engine
