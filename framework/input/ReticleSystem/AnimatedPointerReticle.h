#pragma once
// The hub's pointer: drives its animator's "Fade" (pointing at something) and "Length" (the hit
// distance as a share of the raycast limit), and blocks its teleport arc while it points at
// something. Dwelling and idle look the same.
#include "engine/animation/Animator.h"
#include "engine/core/Handle.h"
#include "framework/input/ReticleSystem/PointerReticle.h"
#include "framework/input/Teleport/Teleport.h"

namespace QuorvexVR::Application::Input::ReticleSystem {

class AnimatedPointerReticle : public PointerReticle {
public:
    struct AnimatorHash {
        static inline const int Fade = Engine::Animator::StringToHash("Fade");
        static inline const int Length = Engine::Animator::StringToHash("Length");
    };

    AnimatedPointerReticle() = default;

    // The teleport arc this pointer blocks; set by the hub.
    Engine::Ref<Teleport::Teleport> TeleportObject;

    void SetInitialized(bool value) override;
    void OnCreate() override;
    void UpdateDwell() override { UpdateIdle(); }
    void UpdateIdle() override;

    // Ignored while the reticle is not initialised.
    void SetFade(bool value);
    void SetLength(float value);
    float LengthBias() const { return lengthBias; }

private:
    Engine::RunState<Engine::Handle<Engine::Animator>> animator;
    Engine::RunState<float> lengthBias{1.0f};
};

}  // namespace QuorvexVR::Application::Input::ReticleSystem
