/*
 * Turns a fist's speed into left or right swipes while the player is in goddess form. Each
 * measured tick either arms the tracker at high speed or, on the first slow tick after that,
 * closes the swipe and reports it to the hands controller.
 */
#include "episodes/orthelle/prototype/FistSpeedTracker.h"

#include "engine/core/Transform.h"
#include "episodes/orthelle/prototype/QXMobileHandsController.h"
#include "episodes/orthelle/prototype/StepVelocity.h"
#include "episodes/orthelle/qx/QXManager.h"

namespace Orthelle::Prototype {

void FistSpeedTracker::OnBegin() {
    qxManagerRef.Reset(QX::QXManager::Instance());
    lastPos = GetTransform().Position();
}

void FistSpeedTracker::Tick() {
    const QX::QXManager* qx = qxManagerRef.Get();
    const Engine::Timeline* clock = Timeline.Get();
    if (!qx || !clock || qx->CurrentForm() != PlayerForm::goddess) return;
    const Engine::Vector3 position = GetTransform().Position();
    const bool measured = StepVelocity(position, lastPos, clock->DeltaTime(), vel);
    lastPos = position;
    if (!measured) return;
    fvel = glm::length(vel);
    if (fvel >= qx->meleeSpeedThreshold) {
        passedThreshold = true;
        // Overwritten on every fast tick, so the swipe's direction runs from the last fast
        // position to the first slow one.
        t01 = position;
        return;
    }
    if (!passedThreshold) return;
    t02 = position;
    passedThreshold = false;
    const Engine::GameObject* head = Head.Get();
    const Engine::Vector3 right = head ? head->GetTransform().Right() : Engine::Vector::Right();
    // Only the sign matters: moving by (0.2, 0, 0.1) with the head's right at (1, 0, 0) is a Right
    // swipe, and zero counts as Left.
    const SwipeDirection direction = Engine::Vector::Dot(Engine::Vector::Normalize(t02 - t01), right) > 0.0f ? SwipeDirection::Right
                                                                                                           : SwipeDirection::Left;
    if (QXMobileHandsController* hands = QXMobileHandscontroller.Get()) hands->CheckFistAttack(direction);
}

}  // namespace Orthelle::Prototype
