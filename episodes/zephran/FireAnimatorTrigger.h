#pragma once
// Sets a named trigger on an animator, for scene events to call.
#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Zephran {

class FireAnimatorTrigger : public Engine::Component {
public:
    Engine::Ref<Engine::Animator> animatorController;

    void SetAnimatorTrigger(const std::string& parameter) {
        if (Engine::Animator* animator = animatorController.Get()) animator->SetTrigger(parameter);
    }
};

}  // namespace Zephran
