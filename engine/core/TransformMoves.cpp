#include "engine/core/TransformMoves.h"

#include "engine/core/Transform.h"

namespace Engine {

TransformMoves::~TransformMoves() {
    for (Transform* t : moved)
        if (t) t->movedSlot = Transform::NotQueued;
}

void TransformMoves::Watch(Transform& transform) {
    transform.moves = this;
    ++transform.watchers;
    if (transform.worldStale) Push(transform);
}

void TransformMoves::Unwatch(Transform& transform) {
    if (transform.moves != this || transform.watchers == 0) return;
    if (--transform.watchers > 0) return;
    Forget(transform);
    transform.moves = nullptr;
}

void TransformMoves::Push(Transform& transform) {
    if (transform.movedSlot != Transform::NotQueued) return;
    transform.movedSlot = static_cast<std::uint32_t>(moved.size());
    moved.push_back(&transform);
}

void TransformMoves::Take(Transform& transform) {
    transform.movedSlot = Transform::NotQueued;
    // A listed transform stays listed while stale; reading it here keeps that true once it leaves.
    transform.UpdateWorld();
}

void TransformMoves::Settle(Transform& transform) {
    if (transform.moves != this) return;
    Forget(transform);
    transform.UpdateWorld();
}

void TransformMoves::Forget(Transform& transform) {
    if (transform.movedSlot == Transform::NotQueued) return;
    moved[transform.movedSlot] = nullptr;
    transform.movedSlot = Transform::NotQueued;
}

}  // namespace Engine
