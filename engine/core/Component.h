#pragma once
// Scene components: behaviour attached to a GameObject, called by the engine at fixed moments.
//
// Hook order: OnCreate, then OnActivate, on the object's first activation (for a freshly built scene
// or instantiated hierarchy: every OnCreate before any OnActivate); OnBegin once, before the first
// PhysicsTick or Tick; OnDeactivate whenever the component stops being active and enabled, and before
// OnTeardown. An object that is inactive gets no hook until it is first activated. Components are owned
// by their GameObject and freed by the engine; keep references to them in Handle<T>. They live in the
// object store, so those a scene makes together are walked together.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/FixedRunState.h"
#include "engine/core/Handle.h"
#include "engine/core/HookList.h"
#include "engine/core/Lifetime.h"
#include "engine/core/NamedCallArguments.h"
#include "engine/core/ObjectStore.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "engine/core/RoutineState.h"
#include "engine/core/RunState.h"
#include "engine/math/Math.h"

namespace Engine {

class GameObject;
class Transform;
class World;
class Collider;
class Collision;
class Camera;
class RenderTexture;

// Which frame hooks a component type overrides, so the engine calls only those, which contact and
// volume hooks, so physics builds reports only for pairs somebody listens to, and whether it takes root
// motion.
enum HookFlags : std::uint32_t {
    HookNone = 0,
    HookTick = 1u << 0,
    HookLateTick = 1u << 1,
    HookPhysicsTick = 1u << 2,
    HookVolumeEnter = 1u << 3,
    HookVolumeStay = 1u << 4,
    HookVolumeExit = 1u << 5,
    HookContactEnter = 1u << 6,
    HookContactStay = 1u << 7,
    HookContactExit = 1u << 8,
    HookRootMotion = 1u << 9,
    HookVolumes = HookVolumeEnter | HookVolumeStay | HookVolumeExit,
    HookContacts = HookContactEnter | HookContactStay | HookContactExit,
};

class Component : public ObjectStore::Stored {
public:
    Component() = default;
    // Instantiate copies a component with the implicit copy constructor of its class: every setting
    // travels, and what belongs to one run (RunState, events, subscriptions, routines, the engine's
    // own state below) starts fresh in the copy; see ComponentCopy. A member that must not travel
    // is kept in such a type, never left out of a hand-written list.
    Component(const Component&) = default;
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    GameObject& GetGameObject() const { return *gameObject; }
    Transform& GetTransform() const;
    World& GetWorld() const;
    const std::string& Name() const;
    // The most derived class name, for messages.
    std::string TypeName() const;

    bool Enabled() const { return enabled; }
    void SetEnabled(bool value);
    bool IsActiveAndEnabled() const { return live; }
    bool IsCreated() const { return created; }
    bool HasBegun() const { return begun; }
    // The HookFlags of the most derived class.
    std::uint32_t Hooks() const { return hooks; }
    Lifetime& GetLifetime() { return life; }
    const Lifetime& GetLifetime() const { return life; }

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInParent(bool includeInactive = false) const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> void GetComponents(std::vector<T*>& out) const;
    template <class T> void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    // This component as a T, or none: what dynamic_cast<T*> gives, read from the world's table of
    // conversions instead of cast (see ComponentTypes). In its teardown hook a component is still
    // whole and answers for its own class. Once it is being freed (its destructors run) it answers
    // as dynamic_cast does there, for the class whose destructor runs: it is cast, not looked up,
    // and nothing is learnt from it.
    template <class T> T* As() const;

    // Routines owned by this component.
    RoutineHandle StartRoutine(Routine routine);
    // Starts the routine this class names `name` (NamedRoutine); logs when there is none.
    RoutineHandle StartRoutine(std::string_view name);
    // Starts `routine` under `name`, so that StopRoutine(name) can end it with the others of that name
    // (the form for a routine by name that takes arguments).
    RoutineHandle StartRoutine(std::string_view name, Routine routine);
    void StopRoutine(RoutineHandle& handle);
    // Stops every running routine of this component started under `name`.
    void StopRoutine(std::string_view name);
    void StopAllRoutines();
    std::size_t RunningRoutineCount() const;

    // Named calls on engine scaled time. They go on while the object is inactive and end when the
    // component is destroyed.
    void Invoke(std::string_view name, float seconds);
    void InvokeRepeating(std::string_view name, float seconds, float repeatRate);
    void CancelInvoke(std::string_view name);
    void CancelInvoke();
    bool IsInvoking(std::string_view name) const;

    // The per-class table of operations callable by name (delayed calls, messages, animation events).
    // Override, handle your own names and defer to the base class for the rest; false means unknown.
    virtual bool CallNamed(std::string_view name);
    // The same with an integer argument (animation events carry one); an operation that takes none is
    // called without it, so content written for plain names keeps working.
    virtual bool CallNamedInt(std::string_view name, int argument);
    // The same with everything a message or an animation event carries; the base passes the integer
    // on to CallNamedInt, so operations that take an integer or nothing need no override here.
    virtual bool CallNamedWith(std::string_view name, const NamedCallArguments& arguments);
    virtual std::optional<Routine> NamedRoutine(std::string_view name);

    // Lower runs earlier in every phase; equal orders run in creation order.
    virtual int ExecutionOrder() const { return 0; }

    // Engine hooks.
    virtual void OnCreate() {}
    virtual void OnBegin() {}
    virtual void Tick() {}
    virtual void LateTick() {}
    virtual void PhysicsTick() {}
    virtual void OnActivate() {}
    virtual void OnDeactivate() {}
    virtual void OnTeardown() {}
    virtual void OnVolumeEnter(Collider&) {}
    virtual void OnVolumeStay(Collider&) {}
    virtual void OnVolumeExit(Collider&) {}
    virtual void OnContactEnter(const Collision&) {}
    virtual void OnContactStay(const Collision&) {}
    virtual void OnContactExit(const Collision&) {}
    virtual void OnAppPause(bool) {}
    virtual void OnAppFocus(bool) {}
    virtual void OnAppQuit() {}
    // With the animator's applyRootMotion, after each advance: the frame's root motion in world space
    // (a move, and a turn to apply as deltaRotation * rotation). A component that takes this hook moves
    // the object itself; without one the animator applies the motion to the transform.
    virtual void OnRootMotion(const Vector3& /*deltaPosition*/, const Quaternion& /*deltaRotation*/) {}
    virtual void OnRenderedImage(RenderTexture&, RenderTexture&) {}
    virtual void OnCameraRendered(Camera&) {}

private:
    friend class GameObject;
    friend class World;
    friend class HookList;
    friend class ObjectIndex;
    using Cloner = std::unique_ptr<Component> (*)(const Component&);
    RoutineHandle Launch(Routine routine, std::string_view name);

    // The engine's own state starts the same in every component, so it keeps no start beside the
    // value. What a destroy and the hook loops read comes first, so it shares as few cache lines as
    // it can.
    FixedRunState<GameObject*> gameObject;
    bool enabled = true;
    FixedRunState<bool> created;
    FixedRunState<bool> begun;
    FixedRunState<bool> live;
    FixedRunState<bool> destroyPending;
    FixedRunState<bool> beginQueued;
    FixedRunState<bool> tornDown;
    FixedRunState<bool> isCamera;
    FixedRunState<std::uint32_t, HookNone> hooks;
    // The world's number for the most derived class (ComponentTypes::Id); none once it is being freed.
    FixedRunState<std::uint32_t, 0xFFFFFFFFu> typeId;
    FixedRunState<std::uint32_t, 0xFFFFFFFFu> indexSlot;  // place in the world's list of its class
    // Places in the world's lists (HookList::NoPlace: not in it).
    HookList::Place allPlace;
    HookList::Place tickPlace;
    HookList::Place lateTickPlace;
    HookList::Place physicsTickPlace;
    HookList::Place pendingPlace;
    Lifetime life;
    // From the frame pool, like the routines' own frames: a pooled component starting its first
    // routine in the middle of play takes a kept block, not the heap.
    RunState<std::vector<std::shared_ptr<RoutineState>, FramePool::Allocator<std::shared_ptr<RoutineState>>>> routines;
    FixedRunState<int> executionOrder;  // ExecutionOrder() as of the merge that listed it
    FixedRunState<std::uint64_t> sequence;
    FixedRunState<Cloner> cloner;
};

// Compile-time record of the frame, volume and contact hooks T (or a base below Component) declares.
template <class T>
constexpr std::uint32_t HookFlagsOf() {
    std::uint32_t flags = HookNone;
    if constexpr (!std::is_same_v<decltype(&T::Tick), void (Component::*)()>) flags |= HookTick;
    if constexpr (!std::is_same_v<decltype(&T::LateTick), void (Component::*)()>) flags |= HookLateTick;
    if constexpr (!std::is_same_v<decltype(&T::PhysicsTick), void (Component::*)()>) flags |= HookPhysicsTick;
    using VolumeHook = void (Component::*)(Collider&);
    using ContactHook = void (Component::*)(const Collision&);
    if constexpr (!std::is_same_v<decltype(&T::OnVolumeEnter), VolumeHook>) flags |= HookVolumeEnter;
    if constexpr (!std::is_same_v<decltype(&T::OnVolumeStay), VolumeHook>) flags |= HookVolumeStay;
    if constexpr (!std::is_same_v<decltype(&T::OnVolumeExit), VolumeHook>) flags |= HookVolumeExit;
    if constexpr (!std::is_same_v<decltype(&T::OnContactEnter), ContactHook>) flags |= HookContactEnter;
    if constexpr (!std::is_same_v<decltype(&T::OnContactStay), ContactHook>) flags |= HookContactStay;
    if constexpr (!std::is_same_v<decltype(&T::OnContactExit), ContactHook>) flags |= HookContactExit;
    using RootMotionHook = void (Component::*)(const Vector3&, const Quaternion&);
    if constexpr (!std::is_same_v<decltype(&T::OnRootMotion), RootMotionHook>) flags |= HookRootMotion;
    return flags;
}

}  // namespace Engine
