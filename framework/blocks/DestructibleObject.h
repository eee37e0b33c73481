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
    DestructibleObject(const DestructibleObject& other)
        : Engine::Component(other),
          originalObject(other.originalObject),
          activeHealthComponent(other.activeHealthComponent),
          brokenObjectPoolComponent(other.brokenObjectPoolComponent) {}

    // Scene settings.
    Engine::Handle<Engine::GameObject> originalObject;
    Engine::Handle<ObjectHealth> activeHealthComponent;
    Engine::Handle<Pools::Pool> brokenObjectPoolComponent;

    void OnBegin() override;
    void OnTeardown() override;
    void OnCloned(const Engine::CloneMap& map) override;
    bool CallNamed(std::string_view name) override;

    void OnObjectDestroyed(Engine::GameObject& destroyedObject);
    void ResetDestructible();

    Pools::PoolMember* DestroyedPoolMember() const { return destroyedPoolMember.Get(); }

private:
    Engine::Handle<Pools::PoolMember> destroyedPoolMember;
    // The health's events hold listeners by value; this flag (read through a handle) retires ours.
    bool subscribed = false;
    // Destroyed while the broken-object pool had nothing to give.
    bool destroyedWithoutCopy = false;
};

}  // namespace QuorvexVR::Application::Game
