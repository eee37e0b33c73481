#pragma once
// Multicast events.
//
// A raise calls the handlers subscribed when it began, in subscription order: a handler added during
// a raise is first called by the next raise, and one removed during a raise that has not been reached
// yet is still called in it. A handler is identified by its object and operation, so unsubscribing
// with a freshly made delegate for the same pair removes the subscription; subscribing twice means
// being called twice, and unsubscribing removes the last match. Binding a virtual operation calls the
// most derived override.
//
// The subscriber list is copy-on-write: a subscription change allocates, a raise takes a reference to
// the current list and allocates nothing, and a raise survives the event itself being destroyed by
// one of its handlers.
#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Engine {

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

    bool SameTarget(const Delegate& other) const {
        return object == other.object && thunk == other.thunk && (thunk != nullptr || key == other.key);
    }
    bool IsEmpty() const { return thunk == nullptr && !function; }
    const void* Object() const { return object; }

private:
    void* object = nullptr;
    Thunk thunk = nullptr;
    const void* key = nullptr;
    std::shared_ptr<std::function<void(A...)>> function;
};

template <class... A>
class Event {
public:
    using DelegateType = Delegate<A...>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    void Add(const DelegateType& handler) {
        if (handler.IsEmpty()) return;
        auto next = std::make_shared<std::vector<DelegateType>>(handlers ? *handlers : std::vector<DelegateType>{});
        next->push_back(handler);
        Publish(std::move(next));
    }

    // Removes the last subscription of the same object and operation; nothing when there is none.
    void Remove(const DelegateType& handler) {
        if (!handlers) return;
        const auto& list = *handlers;
        for (std::size_t i = list.size(); i-- > 0;) {
            if (list[i].SameTarget(handler)) {
                auto next = std::make_shared<std::vector<DelegateType>>(list);
                next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
                Publish(next->empty() ? nullptr : std::move(next));
                return;
            }
        }
    }

    // Removes every subscription whose object is `owner` (used when an owner is torn down).
    void RemoveAllOf(const void* owner) {
        if (!handlers) return;
        auto next = std::make_shared<std::vector<DelegateType>>(*handlers);
        next->erase(std::remove_if(next->begin(), next->end(),
                                   [&](const DelegateType& d) { return d.Object() == owner; }),
                    next->end());
        if (next->size() != handlers->size()) Publish(next->empty() ? nullptr : std::move(next));
    }

    void Clear() { Publish(nullptr); }

    void Raise(A... args) const {
        std::shared_ptr<const std::vector<DelegateType>> snapshot = handlers;
        if (!snapshot) return;
        for (const DelegateType& handler : *snapshot) handler(args...);
    }

    Event& operator+=(const DelegateType& handler) {
        Add(handler);
        return *this;
    }
    Event& operator-=(const DelegateType& handler) {
        Remove(handler);
        return *this;
    }

    std::size_t Count() const { return handlers ? handlers->size() : 0; }
    bool IsEmpty() const { return Count() == 0; }
    bool Contains(const DelegateType& handler) const {
        if (!handlers) return false;
        return std::any_of(handlers->begin(), handlers->end(),
                           [&](const DelegateType& d) { return d.SameTarget(handler); });
    }

    // Told when the event gains its first handler (true) or loses its last one (false); controls that
    // poll their input only while someone listens hang off this.
    std::function<void(bool hasHandlers)> HandlersChanged;

private:
    void Publish(std::shared_ptr<std::vector<DelegateType>> next) {
        const bool had = Count() > 0;
        handlers = std::move(next);
        const bool has = Count() > 0;
        if (had != has && HandlersChanged) HandlersChanged(has);
    }

    std::shared_ptr<const std::vector<DelegateType>> handlers;
};

// An event whose handlers are bound in scene content (any callable); the code only raises it.
template <class... A>
class BindableEvent {
public:
    void AddListener(std::function<void(A...)> listener) { listeners.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners.clear(); }
    std::size_t ListenerCount() const { return listeners.size(); }
    void Invoke(A... args) const {
        // Copied so a listener may rebind the event while it runs.
        const auto snapshot = listeners;
        for (const auto& l : snapshot)
            if (l) l(args...);
    }

private:
    std::vector<std::function<void(A...)>> listeners;
};

}  // namespace Engine
