#pragma once
// An event whose handlers are bound in scene content (any callable); the code only raises it. It
// raises like Event (listeners added or cleared while it runs take effect at the next raise). A copy,
// made when its component is instantiated, carries copies of the bound listeners, as settings; what
// objects subscribed with Subscribe are links of one run and stay with the original.
#include <cstddef>
#include <functional>
#include <utility>

#include "engine/core/Event.h"

namespace Engine {

template <class... A>
class BindableEvent {
public:
    BindableEvent() = default;
    BindableEvent(const BindableEvent& other) { listeners.CopyListenersFrom(other.listeners); }
    BindableEvent& operator=(const BindableEvent& other) {
        if (this != &other) {
            listeners.Clear();
            listeners.CopyListenersFrom(other.listeners);
        }
        return *this;
    }

    void AddListener(std::function<void(A...)> listener) {
        listeners.Add(Delegate<A...>::Make(nullptr, nullptr, std::move(listener)));
    }
    // A listener added by code, ended with its subscription.
    [[nodiscard]] Subscription Subscribe(const Delegate<A...>& handler) { return listeners.Subscribe(handler); }
    void RemoveAllListeners() { listeners.Clear(); }
    std::size_t ListenerCount() const { return listeners.Count(); }
    void Invoke(A... args) const { listeners.Raise(args...); }

private:
    Event<A...> listeners;
};

}  // namespace Engine
