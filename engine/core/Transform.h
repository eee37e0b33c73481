#pragma once
// The placement of a GameObject: local position, rotation and scale relative to its parent. World
// values are cached: a change marks the transform and everything below it stale, and the next read
// rebuilds the stale ones from the nearest fresh parent, so reading a pose costs nothing while nothing
// moves. A mirror of world poses (physics) can watch a transform through a TransformMoves list, which
// collects the watched transforms whose world pose, chain of parents or layer changed.
#include <cstdint>
#include <limits>
#include <string_view>

#include "engine/math/Math.h"

namespace Engine {

class GameObject;
class TransformMoves;

enum class Space { World, Self };

class Transform {
public:
    explicit Transform(GameObject& owner) : owner(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& GetGameObject() const { return *owner; }

    const Vector3& LocalPosition() const { return localPosition; }
    const Quaternion& LocalRotation() const { return localRotation; }
    const Vector3& LocalScale() const { return localScale; }
    Vector3 LocalEulerAngles() const;
    void SetLocalPosition(const Vector3& value);
    void SetLocalRotation(const Quaternion& value);
    void SetLocalScale(const Vector3& value);
    void SetLocalEulerAngles(const Vector3& degrees);

    Vector3 Position() const;
    Quaternion Rotation() const;
    Vector3 EulerAngles() const;
    Vector3 LossyScale() const;
    void SetPosition(const Vector3& value);
    void SetRotation(const Quaternion& value);
    void SetEulerAngles(const Vector3& degrees);
    void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);

    Vector3 Forward() const;
    Vector3 Right() const;
    Vector3 Up() const;
    void SetForward(const Vector3& forward);

    Vector3 TransformPoint(const Vector3& point) const;
    Vector3 InverseTransformPoint(const Vector3& point) const;
    Vector3 TransformDirection(const Vector3& direction) const;
    Vector3 InverseTransformDirection(const Vector3& direction) const;
    Vector3 TransformVector(const Vector3& vector) const;
    Vector3 InverseTransformVector(const Vector3& vector) const;

    void Translate(const Vector3& translation, Space relativeTo = Space::Self);
    void Rotate(const Vector3& eulerDegrees, Space relativeTo = Space::Self);
    void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vector3(0, 1, 0));
    void LookAt(const Transform& target, const Vector3& worldUp = Vector3(0, 1, 0));

    // Hierarchy (delegates to the GameObject).
    Transform* Parent() const;
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform& Root() const;
    int ChildCount() const;
    Transform* GetChild(int index) const;
    Transform* Find(std::string_view path) const;  // "a/b/c" below this one
    bool IsChildOf(const Transform& other) const;  // true for itself
    int GetSiblingIndex() const;

    // Bumped by every change of this transform's own local values; a body that mirrors the
    // transform compares world values, since a parent's move changes them too.
    std::uint64_t Version() const { return version; }

    ~Transform();

private:
    friend class GameObject;
    friend class TransformMoves;
    static constexpr std::uint32_t NotQueued = std::numeric_limits<std::uint32_t>::max();

    // Local values or the parent changed.
    void Touch() {
        ++version;
        Invalidate();
    }
    // Marks this world pose and every one below it stale. A stale transform's children are stale
    // already, and a stale watched one is listed already, so the walk stops there.
    void Invalidate();
    const Transform* ParentTransform() const;
    void UpdateWorld() const {
        if (worldStale) RebuildWorld();
    }
    // The world pose needs no matrix of its own (a root's is its local one, a child's is placed by
    // its parent's), so the matrix waits for whoever reads it (a point transformed, a child placed):
    // a body the physics step moves every step, or a leaf object read for its pose, has it built
    // only when something looks.
    void UpdateMatrix() const {
        UpdateWorld();
        if (matrixStale) RebuildMatrix();
    }
    void RebuildWorld() const;
    void RebuildMatrix() const;
    // For the watcher: the chain above this transform changed (every watched one below too), or its
    // object's layer did.
    void NoteReparented();
    void NoteRelayered();

    // What a move writes and reads comes first, the matrix last: a pose set and settled (the
    // physics write-back) touches as few cache lines as it can.
    GameObject* owner;
    Vector3 localPosition{0.0f};
    Quaternion localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 localScale{1.0f};
    std::uint64_t version = 0;

    mutable bool worldStale = true;
    mutable bool matrixStale = false;
    std::uint8_t changes = 0;  // TransformMoves::Change bits while listed
    TransformMoves* moves = nullptr;
    std::uint32_t watchers = 0;
    std::uint32_t movedSlot = NotQueued;
    std::uint32_t watchTag = 0xFFFFFFFFu;  // the watcher's own number for it

    mutable Vector3 worldPosition{0.0f};
    mutable Quaternion worldRotation{1.0f, 0.0f, 0.0f, 0.0f};
    mutable Vector3 worldScale{1.0f};
    mutable Matrix4x4 localToWorld{1.0f};
};

}  // namespace Engine
