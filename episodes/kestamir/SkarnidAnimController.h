/*
 * Offers typed setters and getters over integer parameter hashes, plus resets without arguments
 * that can also be called by name.
 */
#pragma once
// The named animator parameters of a Skarnid's model: flight blend, look direction, firing choice
// and death.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace Engine {
class Animator;
}

class SkarnidAnimController : public Engine::Component {
public:
    float BlendTreeTransitionVelocity = 0.02f;

    void OnBegin() override;
    void OnActivate() override;
    void SetVelX(float value);
    void SetVelY(float value);
    int IsLookingLeftRight() const;
    void SetIsLookingLeftRight(int value);
    void SetFireSelect(int value);
    int FireSelect() const;
    void SetDeathTrigger(bool value);
    // This and the next two take no arguments, so CallNamed can run them from a string alone. A
    // new one needs its own branch there.
    void ResetLookLeftRight() { SetIsLookingLeftRight(0); }
    void ResetFiring() { SetFireSelect(0); }
    void DeathAnim() { SetDeathTrigger(true); }
    bool CallNamed(std::string_view name) override;

private:
    Engine::RunState<Engine::Handle<Engine::Animator>> anim;
    // Hashes of the parameter names, not parameter values; they stay 0 until OnBegin fills them.
    int isLookingLeftRight = 0, fireSelect = 0, deathTrigger = 0, velXanimParameter = 0, velYanimParameter = 0;
};
