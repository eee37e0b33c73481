#pragma once
// Switches one bool parameter of an animator from scene events: set true, set false, or flip the
// value it last set (the end-of-level menu flips the scene's ambience this way when the player
// leaves for home or replay).
#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class AnimatorBoolSwitch : public Engine::Component {
public:
    // Set in the scene, or the animator of this object.
    Engine::Handle<Engine::Animator> animatorController;
    std::string parameter;
    // Playback speed given to an animator set in the scene.
    float animationSpeed = 1.0f;
    // The value the last toggle set.
    bool value = false;

    void OnCreate() override;

    void AnimatorBoolTrue();
    void AnimatorBoolFalse();
    // Flips `value` (even without an animator) and sets the parameter to it.
    void ToggleAnimatorBool();

    bool CallNamed(std::string_view name) override;
};
