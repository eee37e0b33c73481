#pragma once
// Swaps an intact scene object for a pooled broken copy when its health dies, and back again on
// ResetDestructible (bound in the scene).
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace Engine {
class GameObject;
}

namespace QuorvexVR::Application::Pools {
class Pool;
class PoolMember;
}  // namespace QuorvexVR::Application::Pools

namespace QuorvexVR::Application::Game {

class ObjectHealth;

class DestructibleObject : public Engine::Component {
public:
    DestructibleObject() = default;

    // Scene settings.
    Engine::Ref<Engine::GameObject> originalObject;
    Engine::Ref<ObjectHealth> activeHealthComponent;
    Engine::Ref<Pools::Pool> brokenObjectPoolComponent;

    void OnBegin() override;
    void OnTeardown() override;
    bool CallNamed(std::string_view name) override;

    void OnObjectDestroyed(Engine::GameObject& destroyedObject);
    void ResetDestructible();

    Pools::PoolMember* DestroyedPoolMember() const { return destroyedPoolMember.Get(); }

private:
    Engine::RunState<Engine::Handle<Pools::PoolMember>> destroyedPoolMember;
    // The health's events hold listeners by value; this flag (read through a handle) retires ours.
    Engine::RunState<bool> subscribed;
    // Destroyed while the broken-object pool had nothing to give.
    Engine::RunState<bool> destroyedWithoutCopy;
};

}  // namespace QuorvexVR::Application::Game
