#include "framework/blocks/Pool.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "framework/blocks/PoolMember.h"

namespace QuorvexVR::Application::Pools {

void Pool::Queue::PushBack(PoolMember* member) {
    if (head > 0 && items.size() == items.capacity()) Compact();
    items.emplace_back(member);
}

void Pool::Queue::DropDestroyed() {
    Compact();
    items.erase(std::remove_if(items.begin(), items.end(), [](const auto& h) { return !h; }), items.end());
}

void Pool::Queue::Compact() {
    items.erase(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(head));
    head = 0;
}

void Pool::Initialize() { initialize(*this); }

void Pool::InitializePool(Pool& pool) {
    pool.initialize = &InitializedPoolAction;
    pool.spawned.clear();
    pool.inactive.Clear();
    if (pool.shouldInstantiate) {
        PoolMember* prototype = pool.memberTemplate.Get();
        if (!prototype) {
            Engine::Log::ErrorFormat("Pool on {0} has no member template; it holds no members.", pool.Name());
            return;
        }
        pool.spawned.reserve(static_cast<std::size_t>(std::max(pool.maxCount, 0)));
        for (std::int32_t i = 0; i < pool.maxCount; ++i) {
            Engine::GameObject* copy = pool.GetWorld().Instantiate(prototype->GetGameObject());
            if (PoolMember* member = copy ? copy->GetComponent<PoolMember>() : nullptr) pool.Adopt(*member);
        }
        // The copies are new to the physics world: room for their colliders and bodies, so their
        // first turn in play takes nothing from the heap.
        if (auto* physics = pool.GetWorld().FindSubsystem<Engine::PhysicsWorld>()) physics->ReserveForLoadedScenes();
        return;
    }
    // Adopting re-parents each child (to the same parent), which may reorder the list: walk a copy.
    const std::vector<Engine::GameObject*> children = pool.GetGameObject().Children();
    for (Engine::GameObject* child : children)
        if (PoolMember* member = child->GetComponent<PoolMember>()) pool.Adopt(*member);
    // Room for every member out at once, so spawning takes nothing from the heap.
    pool.spawned.reserve(pool.inactive.Size());
}

void Pool::Adopt(PoolMember& member) {
    member.SetPool(this);
    Engine::GameObject& object = member.GetGameObject();
    object.SetActive(false);
    object.SetParent(&GetGameObject(), true);
    inactive.PushBack(&member);
}

void Pool::DropDestroyed() {
    spawned.erase(std::remove_if(spawned.begin(), spawned.end(), [](const auto& h) { return !h; }), spawned.end());
    inactive.DropDestroyed();
}

PoolMember* Pool::ChooseMember() {
    DropDestroyed();
    if (!inactive.Empty()) {
        PoolMember* member = inactive.Front().Get();
        inactive.PopFront();
        return member;
    }
    PoolMember* recycled = nullptr;
    switch (Type) {
        case PoolType::Fixed: return nullptr;
        case PoolType::RecyclingQueue:
            if (!spawned.empty()) {
                recycled = spawned.front().Get();
                spawned.erase(spawned.begin());
            }
            break;
        case PoolType::RecyclingStack:
            // The newest one out. With exactly maxCount out this is position maxCount - 1; with fewer
            // adopted members that position would not exist.
            if (!spawned.empty()) {
                recycled = spawned.back().Get();
                spawned.pop_back();
            }
            break;
        default: throw std::out_of_range("Pool::PoolType");
    }
    // Its components see a deactivation before the fresh activation.
    if (recycled) recycled->GetGameObject().SetActive(false);
    return recycled;
}

Engine::GameObject* Pool::Spawn(const Engine::Vector3& position, const Engine::Quaternion& rotation) {
    // A scene on its way out hands out nothing: its unload's deactivation hooks (an enemy leaving
    // its death effect, say) would otherwise bring members to life just before they are freed.
    if (!GetGameObject().GetScene().IsLoaded()) return nullptr;
    Initialize();
    PoolMember* member = ChooseMember();
    if (!member) return nullptr;
    Engine::GameObject& object = member->GetGameObject();
    object.GetTransform().SetPositionAndRotation(position, rotation);
    object.SetActive(true);
    spawned.emplace_back(member);
    return &object;
}

void Pool::DeSpawn(PoolMember& poolMember) {
    const auto out = std::find_if(spawned.begin(), spawned.end(), [&](const auto& h) { return h.Get() == &poolMember; });
    if (out == spawned.end()) {
        Engine::Log::WarningFormat("{0} is not out of the pool on {1}; the return is ignored.", poolMember.Name(),
                                   Name());
        return;
    }
    poolMember.GetGameObject().SetActive(false);
    // Deactivation hooks may have returned or recycled it meanwhile; find it again.
    const auto still = std::find_if(spawned.begin(), spawned.end(), [&](const auto& h) { return h.Get() == &poolMember; });
    if (still == spawned.end()) return;
    spawned.erase(still);
    inactive.PushBack(&poolMember);
}

}  // namespace QuorvexVR::Application::Pools
