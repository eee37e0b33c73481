/*
 * Sums the distance a hand travels per time window and, when asked, drives this hand from the
 * opposite controller. The measuring routine works on the local position, so it treats a tracked
 * and a mirrored hand alike. It runs only while the component is active and initialised.
 */
#include "episodes/zephran/ZephranHands.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace Zephran {

using QuorvexVR::Application::Input::Providers::InputTransform;
using QuorvexVR::Application::Input::Providers::TransformValues;

void ZephranHands::OnActivate() {
    HandController::OnActivate();
    // The routine takes a fresh start position, so movement made while the hand was inactive is
    // not counted.
    if (Initialized() && !velocityProcess.IsRunning()) velocityProcess = StartRoutine(CheckDeltaForce());
}

void ZephranHands::OnDeactivate() {
    HandController::OnDeactivate();
    StopRoutine(velocityProcess);
}

void ZephranHands::OnTeardown() {
    // Ending the mirroring drops the subscription bound to this object.
    HandController::OnTeardown();
    SetEnableUnSupportedHand(false);
}

void ZephranHands::SetEnableUnSupportedHand(bool value) {
    if (value == mirroring) return;
    if (value) {
        activeInputTransform = GetActiveTransformFromManager(ActiveHand() == Hand::Right ? Hand::Left : Hand::Right);
        // Mirroring stays off when the other hand has no transform, so a later call can try again.
        if (!activeInputTransform) return;
        auto handler = InputTransform::ChangedDelegate::Bind<&ZephranHands::OnControllerTransformUpdate>(this);
        mirrorSubscription = UsePhysicsTick() ? activeInputTransform->FixedUpdated.Subscribe(handler)
                                              : activeInputTransform->Updated.Subscribe(handler);
        mirroring = true;
        return;
    }
    mirrorSubscription.Reset();
    activeInputTransform = nullptr;
    mirroring = false;
}

void ZephranHands::OnControllerTransformUpdate(TransformValues& values) {
    if (!mirroring) {
        HandController::OnControllerTransformUpdate(values);
        return;
    }
    const Engine::Vector3 p = values.Position.Current();
    // With elbowY at -0.7, a real hand at (0.2, -0.3, 0.4) puts this one at (-0.2, -0.4, 0.4);
    // raising the real hand to -0.2 lowers this one to -0.5. The rotation is copied unchanged.
    GetTransform().SetLocalPosition(Engine::Vector3(-p.x, elbowY - p.y, p.z));
    GetTransform().SetLocalRotation(values.Rotation.Current());
}

Engine::Routine ZephranHands::CheckDeltaForce() {
    float windowTime = 0.0f;
    deltaForce = 0.0f;
    lastPosition = GetTransform().LocalPosition();
    while (true) {
        if (!Enabled()) {
            velocityProcess = {};
            co_return;
        }
        // The sum is cleared a frame after the window fills, so the full window's total can be
        // read in between.
        if (windowTime >= refreshRate) {
            windowTime = 0.0f;
            deltaForce = 0.0f;
        }
        const Engine::Vector3 current = GetTransform().LocalPosition();
        // Path length is summed, not net displacement: 0.3 up and 0.3 back down count as 0.6.
        deltaForce += Engine::Vector::Distance(lastPosition, current);
        lastPosition = current;
        windowTime += static_cast<float>(GetWorld().GetTime().deltaTime);
        co_await Engine::EndOfFrame{};
    }
}

}  // namespace Zephran
