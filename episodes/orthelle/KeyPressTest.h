#pragma once
// Development aid: the digit keys 1 to 4 set the enemy animator's "attackState" to that number, and
// T sets "tauntState" to 1, so attacks and taunts can be tried by hand.
#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace Orthelle {

class KeyPressTest : public Engine::Component {
public:
    void OnBegin() override;
    void Tick() override;

private:
    Engine::Handle<Engine::Animator> animatorController;
};

}  // namespace Orthelle
