#pragma once
// One of the runner's two hands: measures how far it travels in each short window, the arm-pumping
// input of the boost. On a single-controller headset the spare hand follows the real one mirrored
// (across the body, and down when the real hand goes up), so it travels as far.
#include "common/input/HandController.h"
#include "engine/core/Routine.h"

namespace Zephran {

class ZephranHands : public Common::Input::HandController {
public:
    float refreshRate = 0.5f;
    float elbowY = -0.7f;

    float DeltaForce() const { return deltaForce; }
    bool MeasuringRunning() const { return velocityProcess.IsRunning(); }

    bool EnableUnSupportedHand() const override { return mirroring; }
    void SetEnableUnSupportedHand(bool value) override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnTeardown() override;
    void OnControllerTransformUpdate(QuorvexVR::Application::Input::Providers::TransformValues& values) override;

private:
    Engine::Routine CheckDeltaForce();

    float deltaForce = 0.0f;
    Engine::RoutineHandle velocityProcess;
    Engine::Vector3 lastPosition{0.0f};
    bool mirroring = false;
    QuorvexVR::Application::Input::Providers::InputTransform* activeInputTransform = nullptr;
    Engine::Subscription mirrorSubscription;
};

}  // namespace Zephran
