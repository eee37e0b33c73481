/*
 * Places one object on another in a single call, and only logs when either of the two is gone.
 */
#include "common/MoveObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace Common {

void MoveObject::RepositionObject() {
    Engine::GameObject* moved = objectToMove.Get();
    const Engine::GameObject* target = targetTransform.Get();
    if (!moved || !target) {
        Engine::Log::ErrorFormat("MoveObject on {0} needs an object to move and a target", Name());
        return;
    }
    Engine::Transform& t = moved->GetTransform();
    const Engine::Vector3 at = target->GetTransform().Position();
    if (const Engine::GameObject* child = focusedChild.Get()) {
        // Measured before the move, in the moved object's local space: a child at local y 1.5 and
        // a target at y 2 put the object at y 3.5.
        const float y = t.InverseTransformPoint(child->GetTransform().Position()).y;
        t.SetPosition({at.x, at.y + y, at.z});
    } else {
        t.SetPosition(at);
    }
    t.SetRotation(target->GetTransform().Rotation());
    // Comes after the object's own rotation, which would turn these children again if they hang
    // below it.
    for (const auto& child : childObjects)
        if (Engine::GameObject* c = child.Get()) c->GetTransform().SetRotation(Engine::Quat::Identity());
}

}  // namespace Common
