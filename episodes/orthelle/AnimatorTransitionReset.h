#pragma once
// Animation events on an enemy's animator object that put the attack and taunt integers back to 0;
// the events' integer argument is ignored.
#include <string_view>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class AnimatorTransitionReset : public Engine::Component {
public:
    Engine::Handle<Engine::Animator> animatorController;

    void OnBegin() override;
    bool CallNamed(std::string_view name) override;
    bool CallNamedInt(std::string_view name, int argument) override;

    void ResetAttackState(int parameter);
    void ResetTauntState(int parameter);

private:
    bool CallReset(std::string_view name, int argument);
};
