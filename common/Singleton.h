#pragma once
// The single-instance base of per-scene managers and player parts. Each deriving class has its own
// slot; the slot holds a checked reference, so an instance that was destroyed reads as none and the
// next object of that class registers.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"

namespace Common {

template <class T>
class Singleton : public Engine::Component {
public:
    static T* Instance() { return instance.Get(); }
    static bool IsInitialized() { return instance.Get() != nullptr; }

    void OnCreate() override {
        T* self = static_cast<T*>(this);
        if (T* live = instance.Get(); live && live != self) {
            Engine::Log::ErrorFormat("Trying to instantiate a second instance of singleton class {0}", TypeName());
            return;
        }
        instance.Reset(self);
    }

    void OnTeardown() override {
        if (instance.Get() == static_cast<T*>(this)) instance.Reset();
    }

private:
    static inline Engine::Handle<T> instance;
};

}  // namespace Common
