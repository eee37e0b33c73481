/*
 * Reacts to a death by hiding the original and spawning a broken copy at its place, and undoes
 * both on reset. OnBegin hooks the health's death event; OnObjectDestroyed then records either the
 * copy's pool member or the fact that there was no copy, and ResetDestructible reads that record
 * to choose how to restore the original.
 */
#include "framework/blocks/DestructibleObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/blocks/ObjectHealth.h"
#include "framework/blocks/Pool.h"
#include "framework/blocks/PoolMember.h"

namespace QuorvexVR::Application::Game {

void DestructibleObject::OnBegin() {
    if (!originalObject || !brokenObjectPoolComponent || !activeHealthComponent) {
        Engine::Log::Error("Missing Component");
        return;
    }
    subscribed = true;
    // The listener captures a handle instead of this, so a death raised after the component is
    // gone finds null and does nothing.
    Engine::Handle<DestructibleObject> self(this);
    activeHealthComponent->onDeath.AddListener([self](Engine::GameObject& destroyed) {
        DestructibleObject* d = self.Get();
        if (d && d->subscribed) d->OnObjectDestroyed(destroyed);
    });
}

void DestructibleObject::OnTeardown() { subscribed = false; }

bool DestructibleObject::CallNamed(std::string_view name) {
    if (name == "ResetDestructible") {
        ResetDestructible();
        return true;
    }
    return Engine::Component::CallNamed(name);
}

void DestructibleObject::OnObjectDestroyed(Engine::GameObject&) {
    Engine::GameObject* original = originalObject.Get();
    Pools::Pool* pool = brokenObjectPoolComponent.Get();
    if (!original || !pool) return;
    original->SetActive(false);
    // The copy takes over position and rotation only; scale is not passed on.
    const Engine::Transform& placement = original->GetTransform();
    Engine::GameObject* broken = pool->Spawn(placement.Position(), placement.Rotation());
    if (!broken) {
        // An exhausted pool: the object is gone with nothing shown in its place; a reset still
        // brings the intact one back.
        Engine::Log::ErrorFormat("No broken copy for {0}: the pool on {1} has none to give", original->Name(),
                                 pool->Name());
        destroyedWithoutCopy = true;
        return;
    }
    destroyedPoolMember.Reset(broken->GetComponent<Pools::PoolMember>());
}

void DestructibleObject::ResetDestructible() {
    Engine::GameObject* original = originalObject.Get();
    Pools::PoolMember* member = destroyedPoolMember.Get();
    if (!member) {
        // With no copy to give back, only the original has to return. Clearing the flag first
        // makes a repeated reset end in the error below.
        if (destroyedWithoutCopy && original) {
            destroyedWithoutCopy = false;
            original->SetActive(true);
            return;
        }
        Engine::Log::Error("Can't Reset, Missing PoolMember");
        return;
    }
    if (Pools::Pool* pool = brokenObjectPoolComponent.Get()) pool->DeSpawn(*member);
    // Forgetting the member keeps a second reset from returning the same copy to the pool twice.
    destroyedPoolMember.Reset();
    if (original) original->SetActive(true);
}

}  // namespace QuorvexVR::Application::Game
