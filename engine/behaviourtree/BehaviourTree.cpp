/*
 * Keeps the variables in a list that only grows, so a slot index handed out as a key stays good
 * for the tree's life. Names are compared one by one in IndexOf when a variable is declared or
 * bound; Get and Set then go by index.
 */
#include "engine/behaviourtree/BehaviourTree.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace Engine {

const char* TreeVariableTypeName(TreeVariableType type) {
    switch (type) {
        case TreeVariableType::Float: return "float";
        case TreeVariableType::Bool: return "bool";
    }
    return "?";
}

int BehaviourTree::IndexOf(std::string_view name) const {
    for (std::size_t i = 0; i < slots.size(); ++i)
        if (slots[i].name == name) return static_cast<int>(i);
    return -1;
}

int BehaviourTree::Add(std::string_view name, TreeVariableType type, Slot initial) {
    // The variable keeps its present value here; `initial` is dropped even when the type agrees.
    if (const int known = IndexOf(name); known >= 0) {
        Log::ErrorFormat("Behaviour tree on '{0}' already has a variable \"{1}\".", Name(), name);
        return slots[static_cast<std::size_t>(known)].type == type ? known : -1;
    }
    initial.name = std::string(name);
    initial.type = type;
    slots.push_back(std::move(initial));
    return static_cast<int>(slots.size() - 1);
}

// A missing name and a wrong type both give -1, which the key and binding types read as unbound.
int BehaviourTree::Lookup(std::string_view name, TreeVariableType type) const {
    const int index = IndexOf(name);
    if (index < 0) {
        Log::ErrorFormat("Behaviour tree on '{0}' has no variable \"{1}\".", Name(), name);
        return -1;
    }
    const TreeVariableType held = slots[static_cast<std::size_t>(index)].type;
    if (held != type) {
        Log::ErrorFormat("Behaviour tree variable \"{0}\" on '{1}' is a {2}, not a {3}.", name, Name(),
                         TreeVariableTypeName(held), TreeVariableTypeName(type));
        return -1;
    }
    return index;
}

void BehaviourTree::PhysicsTick() {
    // Counted before the call, so the first tick already reads TickCount as 1; steps without a
    // tick function count too.
    ++ticks;
    if (tick) tick(*this);
}

}  // namespace Engine
