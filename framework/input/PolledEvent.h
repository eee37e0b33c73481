#pragma once
// The press event of a button or key control. A control polls its input only while this event has a
// handler: the first handler hangs the poll on the control's per-frame action and the last one to
// leave takes it off. A handler is attached at most once (adding it again moves it to the end), and
// handlers are ignored while the control is inactive.
#include <cstddef>

#include "engine/core/Event.h"
#include "framework/input/InputType.h"

namespace QuorvexVR::Application::Input {

template <class... A>
class PolledEvent {
public:
    using DelegateType = Engine::Delegate<A...>;

    PolledEvent(InputType& owner, Engine::Delegate<> poll) : owner(&owner), poll(poll) {
        handlers.HandlersChanged = [this](bool hasHandlers) {
            if (hasHandlers) polling = this->owner->OnUpdateAction.Subscribe(this->poll);
            else polling.Reset();
        };
    }
    PolledEvent(const PolledEvent&) = delete;
    PolledEvent& operator=(const PolledEvent&) = delete;

    void Add(const DelegateType& handler) {
        if (MakeRoomFor(handler)) handlers.Add(handler);
    }
    void Remove(const DelegateType& handler) {
        if (handlers.Contains(handler)) handlers.Remove(handler);
    }
    // Adds the handler as Add does and returns the subscription that ends it; none while the control
    // is inactive.
    [[nodiscard]] Engine::Subscription Subscribe(const DelegateType& handler) {
        if (!MakeRoomFor(handler)) return {};
        return handlers.Subscribe(handler);
    }
    PolledEvent& operator+=(const DelegateType& handler) {
        Add(handler);
        return *this;
    }
    PolledEvent& operator-=(const DelegateType& handler) {
        Remove(handler);
        return *this;
    }

    void Raise(A... args) const { handlers.Raise(args...); }
    std::size_t Count() const { return handlers.Count(); }

private:
    // False when the handler is not to be attached; otherwise takes off its earlier attachment.
    bool MakeRoomFor(const DelegateType& handler) {
        if (handler.IsEmpty() || !owner->InputActive()) return false;
        if (handlers.Contains(handler)) handlers.Remove(handler);
        return true;
    }

    InputType* owner;
    Engine::Delegate<> poll;
    Engine::Subscription polling;
    Engine::Event<A...> handlers;
};

}  // namespace QuorvexVR::Application::Input
