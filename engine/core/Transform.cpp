/*
 * Places objects in a hierarchy from local position, rotation and scale, and derives world values
 * only when they are read. Setters change the local values and mark this transform and its
 * descendants stale; a later read rebuilds the pose, and the matrix separately if that is needed.
 * World-space setters first convert their argument into the parent's space and then use the local
 * setters. Hierarchy queries go through the owning GameObject.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"
#include "engine/core/TransformMoves.h"

namespace Engine {

namespace {
Vector3 SafeDivide(const Vector3& v, const Vector3& by) {
    Vector3 out;
    // An axis scaled to zero cannot be undone, so it gives 0 instead of infinity or NaN.
    for (int i = 0; i < 3; ++i) out[i] = by[i] == 0.0f ? 0.0f : v[i] / by[i];
    return out;
}
}  // namespace

Transform::~Transform() {
    if (moves) moves->Forget(*this);
}

const Transform* Transform::ParentTransform() const {
    return owner->Parent() ? &owner->Parent()->GetTransform() : nullptr;
}

void Transform::Invalidate() {
    if (worldStale) return;
    worldStale = true;
    if (moves) moves->Push(*this, TransformMoves::Moved);
    for (GameObject* child : owner->Children()) child->GetTransform().Invalidate();
}

// Unlike Invalidate, this walks the whole subtree: a stale pose says nothing about whether a
// change of parent was already reported.
void Transform::NoteReparented() {
    if (moves) moves->Push(*this, TransformMoves::Reparented);
    for (GameObject* child : owner->Children()) child->GetTransform().NoteReparented();
}

void Transform::NoteRelayered() {
    if (moves) moves->Push(*this, TransformMoves::Relayered);
}

namespace {
Matrix4x4 LocalMatrix(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    Matrix4x4 local(glm::mat3_cast(rotation));
    // Scaling the columns of the rotation applies scale first, then rotation; the fourth column
    // adds the position last.
    for (int i = 0; i < 3; ++i) local[i] *= scale[i];
    local[3] = Vector4(position, 1.0f);
    return local;
}
}  // namespace

void Transform::RebuildWorld() const {
    if (const Transform* p = ParentTransform()) {
        // Refreshing the parent first means a fresh transform never sits below a stale one, which
        // is what lets Invalidate stop at the first stale transform it meets.
        p->UpdateMatrix();
        worldRotation = p->worldRotation * localRotation;
        worldScale = p->worldScale * localScale;
        worldPosition = Vector3(p->localToWorld * Vector4(localPosition, 1.0f));
    } else {
        worldRotation = localRotation;
        worldScale = localScale;
        worldPosition = localPosition;
    }
    // UpdateMatrix runs UpdateWorld before it tests this flag, so a rebuilt pose is always
    // followed by a new matrix when one is read.
    matrixStale = true;
    worldStale = false;
}

void Transform::RebuildMatrix() const {
    // Read while the world pose holds: the parent's matrix is the one that pose was placed by, made
    // again from the same values when it was waiting too.
    if (const Transform* p = ParentTransform()) {
        p->UpdateMatrix();
        localToWorld = p->localToWorld * LocalMatrix(localPosition, localRotation, localScale);
    } else {
        localToWorld = LocalMatrix(localPosition, localRotation, localScale);
    }
    matrixStale = false;
}

Vector3 Transform::LocalEulerAngles() const { return Quat::EulerAngles(localRotation); }
void Transform::SetLocalPosition(const Vector3& value) {
    localPosition = value;
    Touch();
}
void Transform::SetLocalRotation(const Quaternion& value) {
    // Conversion to a matrix assumes a unit quaternion, and repeated Rotate calls would let the
    // length drift.
    localRotation = Quat::Normalize(value);
    Touch();
}
void Transform::SetLocalScale(const Vector3& value) {
    localScale = value;
    Touch();
}
void Transform::SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(Quat::Euler(degrees)); }

Vector3 Transform::Position() const {
    UpdateWorld();
    return worldPosition;
}
Quaternion Transform::Rotation() const {
    UpdateWorld();
    return worldRotation;
}
Vector3 Transform::EulerAngles() const { return Quat::EulerAngles(Rotation()); }
Vector3 Transform::LossyScale() const {
    UpdateWorld();
    return worldScale;
}
void Transform::SetPosition(const Vector3& value) {
    const Transform* p = Parent();
    // For an unrotated root parent at (10, 0, 0) with scale 2, world (14, 0, 0) becomes local (2,
    // 0, 0).
    SetLocalPosition(p ? p->InverseTransformPoint(value) : value);
}
void Transform::SetRotation(const Quaternion& value) {
    const Transform* p = Parent();
    // World rotation is parent times local, so the parent's inverse goes on the left.
    SetLocalRotation(p ? Quat::Inverse(p->Rotation()) * value : value);
}
void Transform::SetEulerAngles(const Vector3& degrees) { SetRotation(Quat::Euler(degrees)); }
// The order does not matter, since neither conversion depends on this transform's own values.
// Version rises by two.
void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

Vector3 Transform::Forward() const { return Rotation() * Vector3(0, 0, 1); }
Vector3 Transform::Right() const { return Rotation() * Vector3(1, 0, 0); }
Vector3 Transform::Up() const { return Rotation() * Vector3(0, 1, 0); }
void Transform::SetForward(const Vector3& forward) { SetRotation(Quat::LookRotation(forward)); }

Vector3 Transform::TransformPoint(const Vector3& point) const {
    UpdateMatrix();
    return Vector3(localToWorld * Vector4(point, 1.0f));
}
// Recurses to the root first, then undoes position, rotation and scale one level at a time on the
// way back. It works from local values, so no matrix has to be inverted.
Vector3 Transform::InverseTransformPoint(const Vector3& point) const {
    const Transform* p = Parent();
    const Vector3 inParent = p ? p->InverseTransformPoint(point) : point;
    return SafeDivide(Quat::Inverse(localRotation) * (inParent - localPosition), localScale);
}
Vector3 Transform::TransformDirection(const Vector3& direction) const { return Rotation() * direction; }
Vector3 Transform::InverseTransformDirection(const Vector3& direction) const {
    return Quat::Inverse(Rotation()) * direction;
}
Vector3 Transform::TransformVector(const Vector3& vector) const {
    UpdateMatrix();
    // The zero fourth component drops the translation; scale still applies, unlike in
    // TransformDirection.
    return Vector3(localToWorld * Vector4(vector, 0.0f));
}
Vector3 Transform::InverseTransformVector(const Vector3& vector) const {
    const Transform* p = Parent();
    const Vector3 inParent = p ? p->InverseTransformVector(vector) : vector;
    return SafeDivide(Quat::Inverse(localRotation) * inParent, localScale);
}

void Transform::Translate(const Vector3& translation, Space relativeTo) {
    // Self turns the offset but does not scale it, so one unit forward is one world unit at any
    // scale.
    SetPosition(Position() + (relativeTo == Space::Self ? TransformDirection(translation) : translation));
}
void Transform::Rotate(const Vector3& eulerDegrees, Space relativeTo) {
    const Quaternion q = Quat::Euler(eulerDegrees);
    if (relativeTo == Space::Self) {
        // Multiplying on the right turns about the object's own axes, on the left about the
        // world's.
        SetLocalRotation(localRotation * q);
    } else {
        SetRotation(q * Rotation());
    }
}
void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
    const Vector3 forward = worldPosition - Position();
    // A target at this very position gives no direction, so the rotation is kept.
    if (Vector::SqrMagnitude(forward) == 0.0f) return;
    SetRotation(Quat::LookRotation(forward, worldUp));
}
void Transform::LookAt(const Transform& target, const Vector3& worldUp) { LookAt(target.Position(), worldUp); }

Transform* Transform::Parent() const { return owner->Parent() ? &owner->Parent()->GetTransform() : nullptr; }
void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    owner->SetParent(parent ? &parent->GetGameObject() : nullptr, worldPositionStays);
}
Transform& Transform::Root() const { return owner->Root().GetTransform(); }
int Transform::ChildCount() const { return static_cast<int>(owner->Children().size()); }
Transform* Transform::GetChild(int index) const {
    const auto& c = owner->Children();
    if (index < 0 || index >= static_cast<int>(c.size())) return nullptr;
    return &c[static_cast<std::size_t>(index)]->GetTransform();
}
// Takes one name per level: "a/b" finds the first child named a, then b below it. A later sibling
// also named a is not tried if b is missing. An empty path returns this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (GameObject* child : at->owner->Children())
            if (child->Name() == part) {
                next = &child->GetTransform();
                break;
            }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(at);
}
bool Transform::IsChildOf(const Transform& other) const { return owner->IsDescendantOf(*other.owner); }
// Roots report 0, whatever their place in the scene.
int Transform::GetSiblingIndex() const {
    const GameObject* p = owner->Parent();
    if (!p) return 0;
    const auto& c = p->Children();
    for (std::size_t i = 0; i < c.size(); ++i)
        if (c[i] == owner) return static_cast<int>(i);
    return 0;
}

}  // namespace Engine
