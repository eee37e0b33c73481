#pragma once
// A handler for an Event: an object plus an operation, comparable by that pair so that a freshly made
// delegate for the same pair names an earlier subscription. Binding a virtual operation calls the
// most derived override.
//
// A delegate bound to an operation of a component remembers the component's life token: once the
// component is gone the delegate is dead, its event skips it and drops it, and its object pointer is
// never followed again.
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/HandleTable.h"

namespace Engine {

class Component;

// What identifies a handler, without its argument types: what a Subscription keeps to end itself.
struct DelegateTarget {
    const void* object = nullptr;
    void (*thunk)() = nullptr;
    const void* key = nullptr;

    bool operator==(const DelegateTarget& other) const {
        return object == other.object && thunk == other.thunk && (thunk != nullptr || key == other.key);
    }
};

template <class... A>
class Delegate {
public:
    using Thunk = void (*)(void* object, A... args);

    Delegate() = default;

    // A member operation of an object: Delegate<int>::Bind<&Foo::OnValue>(this).
    template <auto Member, class T>
    static Delegate Bind(T* object) {
        Delegate d;
        d.object = object;
        d.thunk = [](void* o, A... args) { (static_cast<T*>(o)->*Member)(std::forward<A>(args)...); };
        if constexpr (std::is_base_of_v<Component, T>) d.life = object->GetLifetime().Token();
        return d;
    }

    // A free or static function.
    template <auto Function>
    static Delegate Bind() {
        Delegate d;
        d.thunk = [](void*, A... args) { Function(std::forward<A>(args)...); };
        return d;
    }

    // A callable owned by the event; identified by (owner, key) so its subscriber can remove it.
    static Delegate Make(const void* owner, const void* key, std::function<void(A...)> function) {
        Delegate d;
        d.object = const_cast<void*>(owner);
        d.key = key;
        d.function = std::make_shared<std::function<void(A...)>>(std::move(function));
        return d;
    }

    void operator()(A... args) const {
        if (thunk) {
            thunk(object, std::forward<A>(args)...);
        } else if (function && *function) {
            (*function)(std::forward<A>(args)...);
        }
    }

    bool SameTarget(const Delegate& other) const { return Target() == other.Target(); }
    bool SameTarget(const DelegateTarget& other) const { return Target() == other; }
    DelegateTarget Target() const { return {object, reinterpret_cast<void (*)()>(thunk), key}; }
    bool IsEmpty() const { return thunk == nullptr && !function; }
    // False once the component it is bound to has been destroyed.
    bool IsAlive() const { return !life.Expired(); }
    const void* Object() const { return object; }

    // The same handler with a callable of its own (an owned callable is otherwise shared by copies).
    Delegate DeepCopy() const {
        Delegate d = *this;
        if (function) d.function = std::make_shared<std::function<void(A...)>>(*function);
        return d;
    }

private:
    void* object = nullptr;
    Thunk thunk = nullptr;
    const void* key = nullptr;
    std::shared_ptr<std::function<void(A...)>> function;
    LifeToken life;
};

}  // namespace Engine
