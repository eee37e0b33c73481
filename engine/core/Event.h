#pragma once
// Multicast events.
//
// A raise calls the handlers subscribed when it began, in subscription order: a handler added during
// a raise is first called by the next raise, and one removed during a raise that has not been reached
// yet is still called in it. A handler is identified by its object and operation, so unsubscribing
// with a freshly made delegate for the same pair removes the subscription; subscribing twice means
// being called twice, and unsubscribing removes the last match. Binding a virtual operation calls the
// most derived override. A handler bound to a component is skipped once the component is gone, and
// dropped from the list after the raise (or by a later subscription).
//
// The handler list is changed in place, except while a raise is walking it: the first change during
// a raise gives the event a fresh copy and leaves the raise its own. A raise allocates nothing, and
// survives the event itself being destroyed by one of its handlers.
//
// Handlers are links of one run: a copy of an event (its component instantiated) has none, and no
// HandlersChanged either.
#include <algorithm>
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/Subscription.h"

namespace Engine {

template <class... A>
class Event {
public:
    using DelegateType = Delegate<A...>;

    Event() = default;
    Event(const Event&) : Event() {}
    Event& operator=(const Event&) = delete;
    ~Event() {
        for (RaiseScope* r = raising; r; r = r->outer) r->eventGone = true;
        Drop(list);
    }

    void Add(const DelegateType& handler) {
        if (handler.IsEmpty()) return;
        const bool had = HasEntries();
        // Dead handlers of an event that is seldom raised are swept as the list doubles, which keeps
        // subscribing linear.
        if (list && list->items.size() >= sweepAt) {
            Erase(IsDead);
            sweepAt = std::max(MinimumSweep, 2 * list->items.size());
        }
        Writable().push_back(handler);
        Changed(had);
    }

    // Adds the handler and returns the subscription that ends it.
    [[nodiscard]] Subscription Subscribe(const DelegateType& handler) {
        if (handler.IsEmpty()) return {};
        Add(handler);
        return Subscription(subscriptions, this, &EndSubscription, handler.Target());
    }

    // Removes the last subscription of the same object and operation; nothing when there is none.
    void Remove(const DelegateType& handler) { RemoveLast(handler.Target()); }

    // Removes every subscription whose object is `owner` (used when an owner is torn down).
    void RemoveAllOf(const void* owner) {
        RemoveWhere([&](const DelegateType& d) { return !d.IsAlive() || d.Object() == owner; });
    }

    void Clear() {
        if (!HasEntries()) return;
        if (list->readers > 0) Drop(std::exchange(list, nullptr));
        else list->items.clear();
        Changed(true);
    }

    // Adds, after its own, every live handler of `other` that belongs to no object (a listener bound
    // in scene content), each with an owned callable of its own. What objects subscribed stays theirs.
    void CopyListenersFrom(const Event& other) {
        if (!other.list || &other == this) return;
        for (const DelegateType& d : other.list->items)
            if (d.IsAlive() && d.Object() == nullptr) Add(d.DeepCopy());
    }

    void Raise(A... args) const {
        if (!list) return;
        RaiseScope scope(const_cast<Event&>(*this));
        // Changes during the raise go to a copy, so this list and its size stay as they are.
        for (const DelegateType& handler : scope.walked->items) {
            if (!handler.IsAlive()) {
                scope.sawDead = true;
                continue;
            }
            handler(args...);
        }
    }

    Event& operator+=(const DelegateType& handler) {
        Add(handler);
        return *this;
    }
    Event& operator-=(const DelegateType& handler) {
        Remove(handler);
        return *this;
    }

    // Live handlers only.
    std::size_t Count() const {
        if (!list) return 0;
        return static_cast<std::size_t>(
            std::count_if(list->items.begin(), list->items.end(), [](const DelegateType& d) { return d.IsAlive(); }));
    }
    bool IsEmpty() const { return Count() == 0; }
    bool Contains(const DelegateType& handler) const {
        if (!list) return false;
        const DelegateTarget target = handler.Target();
        return std::any_of(list->items.begin(), list->items.end(),
                           [&](const DelegateType& d) { return d.IsAlive() && d.SameTarget(target); });
    }

    // Told when the event gains its first handler (true) or loses its last one (false); controls that
    // poll their input only while someone listens hang off this. A handler whose component is gone
    // counts until it is dropped.
    std::function<void(bool hasHandlers)> HandlersChanged;

private:
    static constexpr std::size_t MinimumSweep = 16;

    // A handler list with the number of raises walking it. The event owns its current list; a list
    // the event has left behind while raises walk it is freed by the last of them.
    struct List {
        std::vector<DelegateType> items;
        std::size_t readers = 0;
        bool orphaned = false;
    };

    // One raise in progress, linked so the event can tell the raises it has been destroyed, and so
    // dead handlers are dropped once, by the outermost raise.
    struct RaiseScope {
        explicit RaiseScope(Event& event) : event(event), walked(event.list), outer(event.raising) {
            ++walked->readers;
            event.raising = this;
        }
        RaiseScope(const RaiseScope&) = delete;
        RaiseScope& operator=(const RaiseScope&) = delete;
        ~RaiseScope() {
            if (--walked->readers == 0 && walked->orphaned) delete walked;
            if (eventGone) return;
            event.raising = outer;
            if (!sawDead) return;
            if (outer) outer->sawDead = true;
            else event.PruneDead();
        }

        Event& event;
        List* walked;
        RaiseScope* outer;
        bool sawDead = false;
        bool eventGone = false;
    };

    static void EndSubscription(void* source, const DelegateTarget& handler) {
        static_cast<Event*>(source)->RemoveLast(handler);
    }

    static void Drop(List* l) {
        if (!l) return;
        if (l->readers > 0) l->orphaned = true;
        else delete l;
    }

    bool HasEntries() const { return list && !list->items.empty(); }

    void Changed(bool had) {
        const bool has = HasEntries();
        if (had != has && HandlersChanged) HandlersChanged(has);
    }

    // The current list, ready to change: copied first when a raise is walking it.
    std::vector<DelegateType>& Writable() {
        if (!list) {
            list = new List;
        } else if (list->readers > 0) {
            List* copy = new List{list->items};
            Drop(std::exchange(list, copy));
        }
        return list->items;
    }

    void RemoveLast(const DelegateTarget& target) {
        if (!list) return;
        const auto& items = list->items;
        for (std::size_t i = items.size(); i-- > 0;) {
            if (items[i].IsAlive() && items[i].SameTarget(target)) {
                auto& writable = Writable();
                writable.erase(writable.begin() + static_cast<std::ptrdiff_t>(i));
                Changed(true);
                return;
            }
        }
    }

    static bool IsDead(const DelegateType& d) { return !d.IsAlive(); }

    // Removes the matches without telling HandlersChanged; true when there were any.
    template <class Predicate>
    bool Erase(Predicate predicate) {
        if (!list || std::none_of(list->items.begin(), list->items.end(), predicate)) return false;
        auto& items = Writable();
        items.erase(std::remove_if(items.begin(), items.end(), predicate), items.end());
        return true;
    }

    template <class Predicate>
    void RemoveWhere(Predicate predicate) {
        if (Erase(predicate)) Changed(true);
    }

    void PruneDead() { RemoveWhere(IsDead); }

    List* list = nullptr;
    RaiseScope* raising = nullptr;
    std::size_t sweepAt = MinimumSweep;
    Subscription::List subscriptions;
};

}  // namespace Engine
