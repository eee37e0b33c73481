/*
 * Polls the keyboard each tick and writes the pressed choice into the animator's integers. Nothing
 * here sets them back to 0.
 */
#include "episodes/orthelle/KeyPressTest.h"

#include "engine/core/GameObject.h"

#include "engine/input/Input.h"

namespace Orthelle {

void KeyPressTest::OnBegin() { animatorController.Reset(GetComponent<Engine::Animator>()); }

void KeyPressTest::Tick() {
    Engine::Animator* animator = animatorController.Get();
    if (!animator) return;
    constexpr Engine::KeyCode Attacks[] = {Engine::KeyCode::Alpha1, Engine::KeyCode::Alpha2, Engine::KeyCode::Alpha3,
                                           Engine::KeyCode::Alpha4};
    // Index 2 is the 3 key and writes 3; if several digits go down together, the highest wins.
    for (int i = 0; i < 4; ++i)
        if (Engine::Input::GetKeyDown(Attacks[i])) animator->SetInteger("attackState", i + 1);
    if (Engine::Input::GetKeyDown(Engine::KeyCode::T)) animator->SetInteger("tauntState", 1);
}

}  // namespace Orthelle
