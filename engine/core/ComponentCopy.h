#pragma once
// How Instantiate copies components: each by its own implicit copy constructor, so a copy carries
// every setting its class has, with no list of them to keep. What must not travel is kept in types
// that know it: while a copy is made, run-time state (RunState, routine handles) starts fresh, events
// and subscriptions copy empty, the copy's Lifetime takes a slot of its own, and each Ref copied is
// noted. Once the whole hierarchy is copied, the noted Refs that point into it are pointed at the
// copies; the others keep their target.
//
// Like the rest of the engine this runs on the frame thread only.
#include <cstddef>
#include <utility>
#include <vector>

#include "engine/core/HandleId.h"
#include "engine/core/HandleTable.h"

namespace Engine {

class ComponentCopy {
public:
    // Open for the copy of one hierarchy: collects the Refs its component copies make.
    class Hierarchy {
    public:
        Hierarchy();
        Hierarchy(const Hierarchy&) = delete;
        Hierarchy& operator=(const Hierarchy&) = delete;
        ~Hierarchy();

        // `original` now has the copy `copy`.
        void Add(LifeToken original, LifeToken copy) { copies.emplace_back(original, copy); }
        // Points every noted Ref whose target was copied at that copy.
        void Retarget();

    private:
        friend class ComponentCopy;
        Hierarchy* outer;
        std::vector<HandleId*> noted;
        std::vector<std::pair<LifeToken, LifeToken>> copies;
    };

    // Open while one component is copied (inside a Hierarchy).
    class One {
    public:
        explicit One(Hierarchy& hierarchy);
        One(const One&) = delete;
        One& operator=(const One&) = delete;
        ~One();

    private:
        Hierarchy* before;
    };

    // True while a component is being copied: run-time state starts fresh.
    static bool InProgress() { return copying != nullptr; }

    // Ref side: a Ref made by copying while a component is copied, and a Ref going away meanwhile.
    static void Note(HandleId& ref) {
        if (copying) copying->noted.push_back(&ref);
    }
    static void Forget(HandleId& ref) {
        if (open) Drop(ref);
    }

private:
    static void Drop(HandleId& ref);
    inline static Hierarchy* open = nullptr;     // the hierarchy being copied
    inline static Hierarchy* copying = nullptr;  // set while one of its components is copied
};

}  // namespace Engine
