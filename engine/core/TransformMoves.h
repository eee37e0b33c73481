#pragma once
// The watched transforms whose world pose changed since the list was last drained: a mirror of world
// poses (the physics world) looks at what moved instead of at everything. A transform is listed once
// however often it moves, and a destroyed one leaves the list.
#include <cstdint>
#include <vector>

namespace Engine {

class Transform;

class TransformMoves {
public:
    TransformMoves() = default;
    TransformMoves(const TransformMoves&) = delete;
    TransformMoves& operator=(const TransformMoves&) = delete;
    ~TransformMoves();

    // Watches are counted: a transform is watched until every Watch has its Unwatch. A transform
    // watched while its pose is stale is listed at once.
    void Watch(Transform& transform);
    void Unwatch(Transform& transform);

    // Calls f(Transform&) for each listed transform, its world pose current, and empties the list.
    // Transforms that move during the walk are visited in the same walk.
    template <class F> void Drain(F&& f) {
        for (std::size_t i = 0; i < moved.size(); ++i) {
            Transform* t = moved[i];
            if (!t) continue;
            Take(*t);
            f(*t);
        }
        moved.clear();
    }
    // Takes one transform off the list, its world pose current: the watcher set that pose itself.
    // What moved below it stays listed.
    void Settle(Transform& transform);
    // Empties the list without looking.
    void Clear() {
        Drain([](Transform&) {});
    }
    bool Empty() const { return moved.empty(); }

private:
    friend class Transform;
    void Push(Transform& transform);
    void Take(Transform& transform);
    void Forget(Transform& transform);
    std::vector<Transform*> moved;
};

}  // namespace Engine
