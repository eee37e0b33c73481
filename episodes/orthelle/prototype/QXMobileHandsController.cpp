/*
 * Activation works out the layout and the preferred hand, then subscribes CheckSwipe to the event
 * SwipeRecorder raises. Strokes go one of two ways by the manager's current form: in human form
 * they play a shield animation and keep isBlocking in step, otherwise a downward stroke starts the
 * area attack through a delayed routine. Deactivation drops the subscription and stops an attack
 * still winding up.
 */
#include "episodes/orthelle/prototype/QXMobileHandsController.h"

#include "engine/core/Transform.h"
#include "episodes/orthelle/OrthelleManager.h"
#include "episodes/orthelle/prototype/FistSpeedTracker.h"
#include "episodes/orthelle/prototype/SwipeRecorder.h"
#include "episodes/orthelle/qx/Boosh.h"
#include "episodes/orthelle/qx/QXManager.h"
#include "episodes/orthelle/qx/WeaponMovement.h"
#include "framework/app/ApplicationManager.h"
#include "framework/input/InputManager.h"

namespace Orthelle::Prototype {

namespace {
// An unset handle is skipped, so a scene may leave any of these parts out.
template <class C>
void Enable(Engine::Handle<C>& component, bool on) {
    if (C* c = component.Get()) c->SetEnabled(on);
}
}  // namespace

void QXMobileHandsController::Play(Engine::Handle<Engine::Animator>& animator, const char* state) {
    if (Engine::Animator* a = animator.Get()) a->Play(state);
}

void QXMobileHandsController::SetSpeed(Engine::Handle<Engine::Animator>& animator, float speed) {
    if (Engine::Animator* a = animator.Get()) a->speed = speed;
}

void QXMobileHandsController::OnActivate() {
    OrthelleManager* manager = GameManagerRef.Get();
    auto* application = manager ? manager->ApplicationManager() : nullptr;
    auto* input = application ? application->InputManager() : nullptr;
    preferredHand = input ? input->PreferredHand() : Hand::Right;
    qxManagerRef.Reset(QX::QXManager::Instance());
    swipeMade = SwipeRecorder::SwipeMade.In(GetWorld()).Subscribe(Engine::Delegate<SwipeDirection>::Bind<&QXMobileHandsController::CheckSwipe>(this));
    isBlocking = false;
    Engine::Transform& self = GetTransform();
    // Zeroing first keeps the offset added below from piling up: an offset of 0.2 would otherwise
    // stand at 0.4 after a second activation.
    self.SetLocalPosition(Engine::Vector3(0.0f));
    // A missing manager, application or input manager also takes this branch, with the right hand
    // as the preferred one.
    if (!input || !input->ShouldUseMobileOffset()) {
        for (auto* mover : {&LeftHandWepMov, &RightHandWepMov, &FistsWepMov}) Enable(*mover, false);
        for (auto* animator : {&LeftHandAnim, &RightHandAnim, &FistsAnim}) Enable(*animator, false);
        Enable(FistSpeedTrackL, false);
        Enable(FistSpeedTrackR, false);
        return;
    }
    self.SetLocalPosition(self.LocalPosition() + MobileHandsPosition);
    // The hand opposite the preferred one gets the head-following, since no controller moves it,
    // while the sword on the preferred side is pitched by -90 degrees.
    if (preferredHand == Hand::Right) {
        Enable(LeftHandWepMov, true);
        Enable(RightHandWepMov, false);
        if (Engine::GameObject* sword = RightSword.Get()) sword->GetTransform().SetLocalRotation(Engine::Quat::Euler(-90.0f, 0.0f, 0.0f));
    } else if (preferredHand == Hand::Left) {
        Enable(LeftHandWepMov, false);
        Enable(RightHandWepMov, true);
        if (Engine::GameObject* sword = LeftSword.Get()) sword->GetTransform().SetLocalRotation(Engine::Quat::Euler(-90.0f, 0.0f, 0.0f));
    }
}

void QXMobileHandsController::OnDeactivate() {
    swipeMade.Reset();
    delayedBoosh.Stop();
}

void QXMobileHandsController::CheckSwipe(SwipeDirection direction) {
    const QX::QXManager* qx = qxManagerRef.Get();
    if (!qx) return;
    const bool rightHanded = preferredHand == Hand::Right;
    // In human form left and right strokes do nothing, and the return below keeps a downward
    // stroke from also firing the area attack.
    if (qx->CurrentForm() == PlayerForm::human) {
        if (direction == SwipeDirection::Up) {
            SetSpeed(LeftHandAnim, 2.0f);
            if (rightHanded) Play(LeftHandAnim, "LowerLeftShield");
            else Play(RightHandAnim, "LowerRightShield");
            isBlocking = false;
        } else if (direction == SwipeDirection::Down) {
            SetSpeed(RightHandAnim, 2.0f);
            if (rightHanded) Play(LeftHandAnim, "RaiseLeftShield");
            else Play(RightHandAnim, "RaiseRightShield");
            isBlocking = true;
        }
        return;
    }
    const QX::Boosh* boosh = BooshRef.Get();
    // Cooldown and a running attack are tested at the stroke, before the wind-up begins;
    // DelayedBoosh does not test them again.
    if (direction != SwipeDirection::Down || !boosh || boosh->BooshIsOnCd() || boosh->IsBooshing()) return;
    SetSpeed(FistsAnim, 1.5f);
    Play(FistsAnim, "FistsBoosh");
    delayedBoosh.Set(StartRoutine(DelayedBoosh()));
}

Engine::Routine QXMobileHandsController::DelayedBoosh() {
    co_await Engine::WaitForSeconds{BooshWindUp, Timeline.Get()};
    // The handle is resolved only after the wait, because the component may have gone during the
    // wind-up.
    if (QX::Boosh* boosh = BooshRef.Get()) boosh->DoBoosh(nullptr, nullptr);
}

// A leftward movement plays the right fist's punch and a rightward one the left fist's. Up and
// down play nothing and only set the animator's speed.
void QXMobileHandsController::CheckFistAttack(SwipeDirection punchDirection) {
    const QX::Boosh* boosh = BooshRef.Get();
    if (boosh && boosh->IsBooshing()) return;
    SetSpeed(FistsAnim, 1.75f);
    if (punchDirection == SwipeDirection::Left) Play(FistsAnim, "PunchRight");
    else if (punchDirection == SwipeDirection::Right) Play(FistsAnim, "PunchLeft");
}

}  // namespace Orthelle::Prototype
