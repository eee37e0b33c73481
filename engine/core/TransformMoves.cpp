/*
 * Links the list and its transforms both ways: each transform stores its index in the list, so
 * queuing, merging repeat changes and removal need no search. Push adds change bits and appends a
 * transform not yet listed. Drain passes entries through Take, while Settle and Unwatch remove
 * them early through Forget.
 */
#include "engine/core/TransformMoves.h"

#include "engine/core/Transform.h"

namespace Engine {

TransformMoves::~TransformMoves() {
    for (Transform* t : moved)
        if (t) {
            t->movedSlot = Transform::NotQueued;
            t->changes = 0;
        }
}

void TransformMoves::Watch(Transform& transform) {
    transform.moves = this;
    ++transform.watchers;
    if (transform.worldStale) Push(transform, Moved);
}

void TransformMoves::Unwatch(Transform& transform) {
    if (transform.moves != this || transform.watchers == 0) return;
    if (--transform.watchers > 0) return;
    Forget(transform);
    transform.moves = nullptr;
    transform.watchTag = NoTag;
}

std::uint32_t TransformMoves::Tag(const Transform& transform) const {
    return transform.moves == this ? transform.watchTag : NoTag;
}

void TransformMoves::SetTag(Transform& transform, std::uint32_t tag) {
    if (transform.moves == this) transform.watchTag = tag;
}

void TransformMoves::Push(Transform& transform, std::uint8_t change) {
    transform.changes |= change;
    if (transform.movedSlot != Transform::NotQueued) return;
    transform.movedSlot = static_cast<std::uint32_t>(moved.size());
    moved.push_back(&transform);
}

std::uint8_t TransformMoves::Take(Transform& transform) {
    // Unlisted before Drain calls its callback, so a change made there appends a new entry that
    // the same walk reaches.
    transform.movedSlot = Transform::NotQueued;
    const std::uint8_t changes = transform.changes;
    transform.changes = 0;
    // A listed transform stays listed while stale; reading it here keeps that true once it leaves.
    transform.UpdateWorld();
    return changes;
}

void TransformMoves::Settle(Transform& transform) {
    if (transform.moves != this) return;
    // Moved with Relayered is 5 and becomes 4, so it stays listed; Moved alone becomes 0 and
    // leaves.
    transform.changes &= static_cast<std::uint8_t>(~Moved);
    if (transform.changes == 0) Forget(transform);
    transform.UpdateWorld();
}

void TransformMoves::Forget(Transform& transform) {
    transform.changes = 0;
    if (transform.movedSlot == Transform::NotQueued) return;
    // Nulled, not erased: erasing would shift later entries and break their stored indices.
    moved[transform.movedSlot] = nullptr;
    transform.movedSlot = Transform::NotQueued;
}

}  // namespace Engine
