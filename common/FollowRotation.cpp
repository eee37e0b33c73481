/*
 * One routine does the turning, and it ends by itself once the followed object is gone.
 */
#include "common/FollowRotation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace Common {

void FollowRotation::StartFollowing() {
    // Must be set before the routine starts, because Follow dereferences it.
    thisTransform = &GetTransform();
    if (!objectToFollow) {
        follow.Stop();
        return;
    }
    follow.Set(StartRoutine(Follow()));
}

Engine::Routine FollowRotation::Follow() {
    while (const Engine::GameObject* target = objectToFollow.Get()) {
        // At speed 5, a 0.02 s frame covers a tenth of the remaining angle.
        thisTransform->SetRotation(Engine::Quat::Slerp(thisTransform->Rotation(), target->GetTransform().Rotation(),
                                                       Engine::Time::DeltaTime() * followRotationSpeed));
        co_await Engine::NextFrame{};
    }
}

}  // namespace Common
