#pragma once
#include <cstddef>
#include <vector>

#include "engine/core/World.h"

namespace Engine {

// The objects a (de)activation or a look-up walks sit on one shared stack, so a walk nested in a
// hook or a visit takes the places above and gives them back, and steady play allocates nothing;
// entries are read by index, since a nested walk may move the storage.
class World::ObjectWalk {
public:
    ObjectWalk(std::vector<GameObject*>& stack) : stack(stack), start(stack.size()) {}
    ~ObjectWalk() { stack.resize(start); }
    ObjectWalk(const ObjectWalk&) = delete;
    ObjectWalk& operator=(const ObjectWalk&) = delete;
    void Close() { end = stack.size(); }
    std::size_t Begin() const { return start; }
    std::size_t End() const { return end; }

private:
    std::vector<GameObject*>& stack;
    std::size_t start, end = 0;
};

}  // namespace Engine
