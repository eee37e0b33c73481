#pragma once
// The underwater episode's typed publish-and-subscribe bus: its parts announce play, phases, hits,
// boosts, world shifts and the like to whoever listens, without holding references to each other.
// Listeners are kept per event type, by the type named at the call (raising a derived record as its
// base reaches the base type's listeners only).
//
// One bus for the whole run (each world has its own), made on first use and never reset while its
// world lives: subscribers end their own subscriptions (they subscribe when activated and end the
// subscription when deactivated). A listener bound to a component is skipped once the component is
// gone, so a level that unloads leaves none behind that could be called; the bus goes with its world,
// and the subscriptions still held then read as ended.
//
// A raise is synchronous and calls the listeners of the type as they stood when it began, in the
// order of subscription; listeners may raise further events, which are delivered completely first.
// Subscribing twice means being called twice; removing takes out the last equal listener (same
// object, same operation). A listener that throws ends that raise, and the error reaches the raiser.
// A raise allocates nothing.
#include <cstddef>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/Event.h"
#include "engine/core/Subscription.h"
#include "episodes/thalvor/eventssystem/GameEvent.h"

namespace Engine {
class World;
}

namespace Thalvor::EventsSystem {

class EventsJunction {
public:
    template <class T>
    using EventDelegate = Engine::Delegate<T&>;

    // The bus of `world`; without one, the current world's.
    static EventsJunction& instance(Engine::World& world);
    static EventsJunction& instance();

    template <class T>
    void AddListener(const EventDelegate<T>& listener) {
        Listeners<T>().Add(listener);
    }
    // Nothing when no such listener was added.
    template <class T>
    void RemoveListener(const EventDelegate<T>& listener) {
        if (Engine::Event<T&>* listeners = Find<T>()) listeners->Remove(listener);
    }
    // Adds the listener and returns the subscription that removes it again.
    template <class T>
    [[nodiscard]] Engine::Subscription Subscribe(const EventDelegate<T>& listener) {
        return Listeners<T>().Subscribe(listener);
    }
    // The same for an operation of `owner` taking the event: Listen<&LevelBuilder::HandlePhaseChange>(this).
    template <auto Handler, class C>
    [[nodiscard]] Engine::Subscription Listen(C* owner) {
        using T = typename HandlerTraits<decltype(Handler)>::Event;
        return Subscribe<T>(EventDelegate<T>::template Bind<Handler>(owner));
    }

    // Calls every listener of the event's type; nothing when the type has none.
    template <class E>
    void Raise(E&& e) {
        using T = std::remove_cvref_t<E>;
        static_assert(std::is_base_of_v<GameEvent, T>, "the bus carries GameEvent records");
        if (Engine::Event<T&>* listeners = Find<T>()) listeners->Raise(e);
    }

    // Whether the type has listeners (its entry); the last one leaving ends the entry.
    template <class T>
    bool HasEntry() const {
        return ListenerCount<T>() > 0;
    }
    template <class T>
    std::size_t ListenerCount() const {
        const Engine::Event<T&>* listeners = Find<T>();
        return listeners ? listeners->Count() : 0;
    }
    // Live listeners of every type.
    std::size_t ListenerCount() const;

private:
    template <class H>
    struct HandlerTraits;
    template <class C, class T>
    struct HandlerTraits<void (C::*)(T&)> {
        using Event = std::remove_const_t<T>;
    };

    struct EntryBase {
        virtual ~EntryBase() = default;
        virtual std::size_t Count() const = 0;
    };
    template <class T>
    struct Entry final : EntryBase {
        Engine::Event<T&> listeners;
        std::size_t Count() const override { return listeners.Count(); }
    };

    static std::size_t NextSlot();
    template <class T>
    static std::size_t Slot() {
        static const std::size_t slot = NextSlot();
        return slot;
    }

    // An entry, once made, stays for the run, so listeners coming and going take nothing from the heap.
    template <class T>
    Engine::Event<T&>& Listeners() {
        const std::size_t slot = Slot<T>();
        if (entries.size() <= slot) entries.resize(slot + 1);
        if (!entries[slot]) entries[slot] = std::make_unique<Entry<T>>();
        return static_cast<Entry<T>&>(*entries[slot]).listeners;
    }
    template <class T>
    Engine::Event<T&>* Find() const {
        const std::size_t slot = Slot<T>();
        if (slot >= entries.size() || !entries[slot]) return nullptr;
        return &static_cast<Entry<T>&>(*entries[slot]).listeners;
    }

    std::vector<std::unique_ptr<EntryBase>> entries;
};

}  // namespace Thalvor::EventsSystem
