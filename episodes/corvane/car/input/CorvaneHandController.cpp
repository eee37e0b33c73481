/*
 * Moves the hand by pose updates from one of two sources: its own controller, handled by the base
 * class, or a subscription to the other hand's pose. The pointer activeInputTransform is both the
 * mirrored source and the mode flag, and OnControllerTransformUpdate chooses by it.
 */
#include "episodes/corvane/car/input/CorvaneHandController.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "episodes/corvane/CorvaneGameManager.h"
#include "framework/input/Providers/InputTransform.h"

namespace Corvane::Car::Input {

void CorvaneHandController::OnCreate() {
    corvaneGameManager = Engine::Handle<CorvaneGameManager>(GetWorld().FindObjectOfType<CorvaneGameManager>(true));
    Initialize(corvaneGameManager.Get());
}

void CorvaneHandController::SetEnableUnSupportedHand(bool value) {
    if (value == EnableUnSupportedHand()) return;
    if (!value) {
        // Were the subscription kept, the other hand's updates would be taken for this hand's own
        // pose once the pointer is null.
        mirrorSubscription.Reset();
        activeInputTransform = nullptr;
        return;
    }
    InputTransform* other = GetActiveTransformFromManager(ActiveHand() == Hand::Right ? Hand::Left : Hand::Right);
    // The mode then stays off, so a later call can try again.
    if (!other) return;
    activeInputTransform = other;
    auto handler = InputTransform::ChangedDelegate::Bind<&CorvaneHandController::OnControllerTransformUpdate>(this);
    mirrorSubscription = UsePhysicsTick() ? other->FixedUpdated.Subscribe(handler) : other->Updated.Subscribe(handler);
}

void CorvaneHandController::OnControllerTransformUpdate(TransformValues& values) {
    if (!EnableUnSupportedHand()) {
        HandController::OnControllerTransformUpdate(values);
        return;
    }
    const Engine::Vector3 p = values.Position.Current();
    // With elbowY at -0.7, a pose at (0.2, 0.1, 0.3) puts this hand at (-0.2, -0.8, 0.3).
    GetTransform().SetLocalPosition(Engine::Vector3(-p.x, elbowY - p.y, p.z));
    GetTransform().SetLocalRotation(values.Rotation.Current());
}

}  // namespace Corvane::Car::Input
