#pragma once
// Hands out and takes back pre-made copies of a template, so nothing is created or destroyed during
// play. The pool owns its members as children of its own object; a member is either queued in
// `inactive` (inactive, ready) or listed in `spawned` (active, handed out). The pool is set up once,
// by the scene's time-sliced set-up or by the first Spawn, whichever comes first.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Math.h"

namespace Engine {
class GameObject;
}

namespace QuorvexVR::Application::Pools {

class PoolMember;

class Pool : public Engine::Component {
public:
    enum class PoolType : std::int32_t { Fixed = 0, RecyclingQueue = 1, RecyclingStack = 2 };
    using SetUpStep = void (*)(Pool&);

    // The set-up step every pool holds once it has been set up.
    static void InitializedPoolAction(Pool&) {}

    Pool() = default;

    // Scene settings.
    PoolType Type = PoolType::Fixed;
    Engine::Ref<PoolMember> memberTemplate;
    std::int32_t maxCount = 3;
    bool shouldInstantiate = true;

    // Sets the pool up on the first call; later calls do nothing.
    void Initialize();
    // Activates a member at the given world placement and returns its object; none when a Fixed pool
    // has every member out, or when the pool's scene is unloading (callers check).
    Engine::GameObject* Spawn(const Engine::Vector3& position, const Engine::Quaternion& rotation);
    // Deactivates the member and queues it for the next spawn. A member that is not out (returned
    // twice, or never this pool's) is ignored with a warning, so one copy never serves two users.
    void DeSpawn(PoolMember& poolMember);

    std::size_t SpawnedCount() const { return spawned.size(); }
    std::size_t InactiveCount() const { return inactive.Size(); }
    bool IsInitialized() const { return initialize == &InitializedPoolAction; }

private:
    static void InitializePool(Pool& pool);
    void Adopt(PoolMember& member);
    PoolMember* ChooseMember();
    void DropDestroyed();

    // The members waiting for a spawn, oldest first: read from a moving head and compacted before
    // it would grow, so members going out and coming back take nothing from the heap.
    class Queue {
    public:
        bool Empty() const { return head == items.size(); }
        std::size_t Size() const { return items.size() - head; }
        Engine::Handle<PoolMember>& Front() { return items[head]; }
        void PopFront() {
            if (++head == items.size()) Clear();
        }
        void PushBack(PoolMember* member);
        void Clear() {
            items.clear();
            head = 0;
        }
        void DropDestroyed();

    private:
        void Compact();
        std::vector<Engine::Handle<PoolMember>> items;
        std::size_t head = 0;
    };

    Engine::RunState<SetUpStep> initialize{&InitializePool};
    Engine::RunState<std::vector<Engine::Handle<PoolMember>>> spawned;
    Engine::RunState<Queue> inactive;
};

}  // namespace QuorvexVR::Application::Pools
