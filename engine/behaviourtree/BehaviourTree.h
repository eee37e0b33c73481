#pragma once
// Behaviour trees: a component per tree, on the object whose behaviour it decides, holding a group
// number and a table of typed variables by name (its blackboard), and running a tick that scene code
// supplies, once at the start of every physics step.
//
// Making a tree (scene code, when the object is built):
//
//     auto& tree = car.AddComponent<Engine::BehaviourTree>();
//     tree.SetGroup(0);
//     const auto speed = tree.AddVariable(Speed, 0.0f);       // Speed: VariableName<float>{"speed"}
//     const auto ahead = tree.AddVariable(DotToPlayer, 0.0f);
//     tree.SetTick([speed, ahead](Engine::BehaviourTree& t) {
//         t.Set(speed, t.Get(ahead) > 0.0f ? 40.0f : 60.0f);
//     });
//
// Ticking: the engine calls the tick in the tree's PhysicsTick, which runs before every other
// component's PhysicsTick of that step (ExecutionOrder TickOrder), while the tree is active and
// enabled. So within one step the tree decides on what its writers left in the step before, and
// whatever reads its outputs later in the same step sees this step's decision. A tree without a tick
// only carries its variables.
//
// Reading and writing from other components: bind once (at begin), then use the handle every step;
// a binding is a tree handle and a slot index, so it costs no name look-up and allocates nothing:
//
//     Engine::SharedFloat speed = tree->GetVariable(Speed);  // or GetVariable<float>("speed")
//     if (speed) desired = speed.Get();
//
// A variable is found by its name and its type together: asking for a float that the tree holds as a
// bool, or for a name it does not hold, logs an error naming the variable and the tree's object and
// gives an unbound handle, which reads the type's zero and ignores writes. A handle whose tree is
// destroyed reads as unbound. Trees on one object are told apart by their group.
//
// Copies (Instantiate): a copy carries the group, the variables with their current values and the
// tick. The tick's captured keys are slot indices and hold in the copy too; it must not capture
// handles to the original's tree or objects (it is given the tree it runs on).
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace Engine {

enum class TreeVariableType { Float, Bool };

template <class T>
constexpr TreeVariableType TreeVariableTypeOf() {
    static_assert(std::is_same_v<T, float> || std::is_same_v<T, bool>, "tree variables are float or bool");
    return std::is_same_v<T, float> ? TreeVariableType::Float : TreeVariableType::Bool;
}

// A variable's name with its type, so a writer and a reader that share the constant cannot disagree.
template <class T>
struct VariableName {
    std::string_view text;
};

// A tree's own key to one of its variables (a slot index); -1 when not found.
template <class T>
struct TreeVariable {
    int index = -1;
    explicit operator bool() const { return index >= 0; }
};

class BehaviourTree;

// Another component's binding to a tree variable.
template <class T>
class SharedVariable {
public:
    SharedVariable() = default;
    inline SharedVariable(BehaviourTree& tree, TreeVariable<T> key);
    inline T Get() const;
    inline void Set(T value) const;
    bool IsBound() const { return key && tree.Get() != nullptr; }
    explicit operator bool() const { return IsBound(); }
    BehaviourTree* Tree() const { return tree.Get(); }

private:
    Handle<BehaviourTree> tree;
    TreeVariable<T> key;
};

using SharedFloat = SharedVariable<float>;
using SharedBool = SharedVariable<bool>;

class BehaviourTree : public Component {
public:
    // Before every ordinary component in each phase, so the tick starts the physics step.
    static constexpr int TickOrder = -100000;
    using TickFunction = std::function<void(BehaviourTree&)>;

    BehaviourTree() = default;

    int Group() const { return group; }
    void SetGroup(int value) { group = value; }

    // Declares a variable; declaring a name again (of either type) logs and returns the existing key
    // when the type agrees, none when it does not.
    template <class T>
    TreeVariable<T> AddVariable(std::string_view name, T initial) {
        return TreeVariable<T>{Add(name, TreeVariableTypeOf<T>(), Slot::Of(initial))};
    }
    template <class T>
    TreeVariable<T> AddVariable(VariableName<T> name, T initial) {
        return AddVariable<T>(name.text, initial);
    }

    // The tree's key to a variable of this name and type; logs and gives none otherwise.
    template <class T>
    TreeVariable<T> Find(std::string_view name) const {
        return TreeVariable<T>{Lookup(name, TreeVariableTypeOf<T>())};
    }
    template <class T>
    TreeVariable<T> Find(VariableName<T> name) const {
        return Find<T>(name.text);
    }
    // A binding for another component (see the header comment).
    template <class T>
    SharedVariable<T> GetVariable(std::string_view name) {
        const TreeVariable<T> key = Find<T>(name);
        return key ? SharedVariable<T>(*this, key) : SharedVariable<T>();
    }
    template <class T>
    SharedVariable<T> GetVariable(VariableName<T> name) {
        return GetVariable<T>(name.text);
    }
    // Whether a variable of this name exists, of any type (no log).
    bool HasVariable(std::string_view name) const { return IndexOf(name) >= 0; }
    std::size_t VariableCount() const { return slots.size(); }

    template <class T>
    T Get(TreeVariable<T> key) const {
        if (!Valid(key.index, TreeVariableTypeOf<T>())) return T{};
        if constexpr (std::is_same_v<T, float>) return slots[static_cast<std::size_t>(key.index)].number;
        else return slots[static_cast<std::size_t>(key.index)].flag;
    }
    template <class T>
    void Set(TreeVariable<T> key, T value) {
        if (!Valid(key.index, TreeVariableTypeOf<T>())) return;
        if constexpr (std::is_same_v<T, float>) slots[static_cast<std::size_t>(key.index)].number = value;
        else slots[static_cast<std::size_t>(key.index)].flag = value;
    }

    void SetTick(TickFunction function) { tick = std::move(function); }
    bool HasTick() const { return static_cast<bool>(tick); }
    // Physics steps ticked so far.
    std::uint64_t TickCount() const { return ticks; }

    int ExecutionOrder() const override { return TickOrder; }
    void PhysicsTick() override;

private:
    struct Slot {
        std::string name;
        TreeVariableType type = TreeVariableType::Float;
        float number = 0.0f;
        bool flag = false;
        static Slot Of(float v) { return Slot{{}, TreeVariableType::Float, v, false}; }
        static Slot Of(bool v) { return Slot{{}, TreeVariableType::Bool, 0.0f, v}; }
    };
    int Add(std::string_view name, TreeVariableType type, Slot initial);
    int Lookup(std::string_view name, TreeVariableType type) const;
    int IndexOf(std::string_view name) const;
    bool Valid(int index, TreeVariableType type) const {
        return index >= 0 && static_cast<std::size_t>(index) < slots.size() &&
               slots[static_cast<std::size_t>(index)].type == type;
    }

    int group = 0;
    std::vector<Slot> slots;
    TickFunction tick;
    RunState<std::uint64_t> ticks;
};

template <class T>
SharedVariable<T>::SharedVariable(BehaviourTree& owner, TreeVariable<T> slot) : tree(&owner), key(slot) {}

template <class T>
T SharedVariable<T>::Get() const {
    const BehaviourTree* t = tree.Get();
    return t ? t->Get(key) : T{};
}

template <class T>
void SharedVariable<T>::Set(T value) const {
    if (BehaviourTree* t = tree.Get()) t->Set(key, value);
}

const char* TreeVariableTypeName(TreeVariableType type);

}  // namespace Engine
