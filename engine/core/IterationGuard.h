#pragma once
// Marks a list as being walked by a frame phase. The owner of the list queues structural changes
// (insertions, removals, re-sorts) while a walk is on and merges them once it is over; a change made
// anyway would invalidate the walk's iterators. That is a broken engine invariant: debug builds stop on
// it with a message naming the list, the phase and the entry whose call was running; release builds log
// the same message and the change waits for the next merge.
#include <cstddef>
#include <string>

namespace Engine {

class IterationGuard {
public:
    // Describes entry `index` of the walked list for the failure message (e.g. "Spawner on 'Enemy'").
    using Describe = std::string (*)(const void* list, std::size_t index);

    explicit IterationGuard(const char* listName) : listName(listName) {}
    struct Walk {
        const char* phase = nullptr;
        const std::size_t* cursor = nullptr;
        const void* list = nullptr;
        Describe describe = nullptr;
    };
    IterationGuard(const IterationGuard&) = delete;
    IterationGuard& operator=(const IterationGuard&) = delete;

    // One walk. `cursor` is the walk's index, read only when a failure is reported.
    class Scope {
    public:
        Scope(IterationGuard& guard, const char* phase, const std::size_t* cursor = nullptr,
              const void* list = nullptr, Describe describe = nullptr)
            : guard(guard), outer(guard.walk) {
            guard.walk = {phase, cursor, list, describe};
            ++guard.depth;
        }
        ~Scope() {
            --guard.depth;
            guard.walk = outer;
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        IterationGuard& guard;
        Walk outer;
    };

    bool Busy() const { return depth > 0; }
    // Call where the list's structure is about to change. False (after the loud failure) while a walk
    // is on: the caller keeps the change queued.
    bool AllowChange(const char* change) const {
        if (depth == 0) return true;
        Fail(change);
        return false;
    }
    // The message a failure reports; empty while no walk is on.
    std::string Offence(const char* change) const;

private:
    void Fail(const char* change) const;

    const char* listName;
    int depth = 0;
    Walk walk;
};

}  // namespace Engine
