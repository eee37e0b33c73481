#pragma once
// The single-instance base of per-scene managers and player parts. Each deriving class has its own
// slot in each world (a run's): the slot holds a checked reference, so an instance that was destroyed
// reads as none and the next object of that class registers, and two worlds never see each other's.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/WorldLocal.h"

namespace Common {

template <class T>
class Singleton : public Engine::Component {
public:
    // The current world's instance; none when no world runs.
    static T* Instance() {
        const Engine::Handle<T>* slot = instance.FoundInCurrent();
        return slot ? slot->Get() : nullptr;
    }
    static bool IsInitialized() { return Instance() != nullptr; }

    void OnCreate() override {
        T* self = static_cast<T*>(this);
        Engine::Handle<T>& slot = instance.In(GetWorld());
        if (T* live = slot.Get(); live && live != self) {
            Engine::Log::ErrorFormat("Trying to instantiate a second instance of singleton class {0}", TypeName());
            return;
        }
        slot.Reset(self);
    }

    void OnTeardown() override {
        Engine::Handle<T>& slot = instance.In(GetWorld());
        if (slot.Get() == static_cast<T*>(this)) slot.Reset();
    }

private:
    static inline const Engine::WorldLocal<Engine::Handle<T>> instance;
};

}  // namespace Common
