#pragma once
// The watched transforms whose world pose, chain of parents or layer changed since the list was last
// drained: a mirror of world poses (the physics world) looks at what changed instead of at everything.
// A transform is listed once however often it changes, with what changed, and a destroyed one leaves
// the list. The watcher may keep its own number (its record of the transform) with each transform.
#include <cstdint>
#include <type_traits>
#include <vector>

namespace Engine {

class Transform;

class TransformMoves {
public:
    // What changed about a listed transform, as bits.
    enum Change : std::uint8_t {
        Moved = 1,       // its world pose
        Reparented = 2,  // a parent of it or of a parent above it
        Relayered = 4,   // its object's layer
    };
    static constexpr std::uint32_t NoTag = 0xFFFFFFFFu;

    TransformMoves() = default;
    TransformMoves(const TransformMoves&) = delete;
    TransformMoves& operator=(const TransformMoves&) = delete;
    ~TransformMoves();

    // Watches are counted: a transform is watched until every Watch has its Unwatch. A transform
    // watched while its pose is stale is listed at once.
    void Watch(Transform& transform);
    void Unwatch(Transform& transform);

    // Calls f(Transform&, changes) (or f(Transform&)) for each listed transform, its world pose
    // current, and empties the list. Transforms that change during the walk are visited in the same
    // walk.
    template <class F> void Drain(F&& f) {
        for (std::size_t i = 0; i < moved.size(); ++i) {
            Transform* t = moved[i];
            if (!t) continue;
            const std::uint8_t changes = Take(*t);
            if constexpr (std::is_invocable_v<F&, Transform&, std::uint8_t>) f(*t, changes);
            else f(*t);
        }
        moved.clear();
    }
    // Takes one transform's move off the list, its world pose current: the watcher set that pose
    // itself. Other changes of it, and what moved below it, stay listed.
    void Settle(Transform& transform);
    // Empties the list without looking.
    void Clear() {
        Drain([](Transform&) {});
    }
    bool Empty() const { return moved.empty(); }

    // The watcher's number for a transform it watches (NoTag until it sets one, or for one it does not
    // watch); dropped when the last watch ends.
    std::uint32_t Tag(const Transform& transform) const;
    void SetTag(Transform& transform, std::uint32_t tag);

private:
    friend class Transform;
    void Push(Transform& transform, std::uint8_t change);
    std::uint8_t Take(Transform& transform);
    void Forget(Transform& transform);
    std::vector<Transform*> moved;
};

}  // namespace Engine
