#pragma once
// The press event of a button or key control. A control polls its input only while this event has a
// handler: the first handler hangs the poll on the control's per-frame action and the last one to
// leave takes it off. A handler is attached at most once (adding it again moves it to the end), and
// handlers are ignored while the control is inactive.
#include <cstddef>

#include "engine/events/Event.h"
#include "framework/input/InputType.h"

namespace QuorvexVR::Application::Input {

template <class... A>
class PolledEvent {
public:
    using DelegateType = Engine::Delegate<A...>;

    PolledEvent(InputType& owner, Engine::Delegate<> poll) : owner(&owner), poll(poll) {
        handlers.HandlersChanged = [this](bool hasHandlers) {
            if (hasHandlers) this->owner->OnUpdateAction += this->poll;
            else this->owner->OnUpdateAction -= this->poll;
        };
    }
    PolledEvent(const PolledEvent&) = delete;
    PolledEvent& operator=(const PolledEvent&) = delete;

    void Add(const DelegateType& handler) {
        if (handler.IsEmpty() || !owner->InputActive()) return;
        if (handlers.Contains(handler)) handlers.Remove(handler);
        handlers.Add(handler);
    }
    void Remove(const DelegateType& handler) {
        if (handlers.Contains(handler)) handlers.Remove(handler);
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
    InputType* owner;
    Engine::Delegate<> poll;
    Engine::Event<A...> handlers;
};

}  // namespace QuorvexVR::Application::Input
