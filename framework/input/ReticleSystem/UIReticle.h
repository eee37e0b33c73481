#pragma once
// The gaze reticle: a fill image floating in front of the camera whose fill and opacity show the
// dwell. Idle it floats at defaultDistance; dwelling it sits on the hit surface, scaled with the
// distance so it keeps its apparent size.
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/ui/Image.h"
#include "framework/input/ReticleSystem/Reticle.h"

namespace QuorvexVR::Application::Input::ReticleSystem {

class UIReticle : public Reticle {
public:
    UIReticle() = default;

    Engine::Ref<Engine::Image> imageComponent;
    float defaultDistance = 2.0f;

    // Also writes the image: its fill is the amount, its alpha the amount plus 0.2, at most 1.
    void SetDwellAmount(float value) override;
    void OnCreate() override;
    void UpdateDwell() override;
    void UpdateIdle() override;

    static Engine::Vector3 GetReticlePosition(const Engine::Camera& reticleCamera, float distance);

private:
    Engine::RunState<Engine::Vector3> originalLocalScale{1.0f};
    Engine::RunState<Engine::Color> color;
};

}  // namespace QuorvexVR::Application::Input::ReticleSystem
