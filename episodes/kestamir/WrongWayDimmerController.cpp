/*
 * Each physics step compares the head's forward axis with the course's and turns the difference
 * into the panel's alpha. Past the arrow threshold, the side of the turn picks an arrow, and
 * arrowState makes the arrow callbacks run only on a change. OnCreate prepares those callbacks and
 * finds the head, without which the step does nothing.
 */
#include "episodes/kestamir/WrongWayDimmerController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "episodes/kestamir/KestamirGameManager.h"
#include "episodes/kestamir/WrongWayArrowBehavior.h"

namespace Kestamir {

void WrongWayDimmerController::OnCreate() {
    panel = GetComponent<Engine::Image>();
    if (!kestamirGameManager.Get()) kestamirGameManager.Reset(GetWorld().FindObjectOfType<KestamirGameManager>());
    Engine::Transform* parent = GetTransform().Parent();
    Engine::Transform* grandparent = parent ? parent->Parent() : nullptr;
    fwdTransform = grandparent ? &grandparent->GetGameObject() : nullptr;
    if (Engine::GameObject* arrow = leftArrow.Get()) leftArrowBehavior = arrow->GetComponent<WrongWayArrowBehavior>();
    if (Engine::GameObject* arrow = rightArrow.Get()) rightArrowBehavior = arrow->GetComponent<WrongWayArrowBehavior>();
    arrowState = ArrowState::Off;
    // The callbacks copy these handles rather than reading the members, so an arrow assigned after
    // OnCreate does not reach them.
    const Engine::Handle<Engine::GameObject> left = leftArrow, right = rightArrow;
    const Engine::Handle<WrongWayArrowBehavior> leftFade = leftArrowBehavior, rightFade = rightArrowBehavior;
    leftArrowOnEvent = [left, right] {
        if (Engine::GameObject* a = left.Get()) a->SetActive(true);
        if (Engine::GameObject* a = right.Get()) a->SetActive(false);
    };
    rightArrowOnEvent = [left, right] {
        if (Engine::GameObject* a = left.Get()) a->SetActive(false);
        if (Engine::GameObject* a = right.Get()) a->SetActive(true);
    };
    leftArrowOffEvent = [leftFade] {
        if (WrongWayArrowBehavior* b = leftFade.Get()) b->SetStartFade(true);
    };
    rightArrowOffEvent = [rightFade] {
        if (WrongWayArrowBehavior* b = rightFade.Get()) b->SetStartFade(true);
    };
}

void WrongWayDimmerController::PhysicsTick() {
    const KestamirGameManager* manager = kestamirGameManager.Get();
    const Engine::GameObject* head = fwdTransform.Get();
    if (!manager || !head) return;
    const Engine::Vector3 level = Engine::Quat::Rotate(manager->CurrentForwardLevelRotation(), Engine::Vector::Forward());
    const Engine::Vector3 view = head->GetTransform().Forward();
    const float d = Engine::Vector::Dot(view, level);
    // With an offset of 0.85 the panel stays clear until d falls below 0.15, about 81 degrees off
    // course. The arrow threshold of 0.7 is passed below d = -0.55, about 123 degrees, and the
    // panel is full from d = -0.85.
    const float alpha = Engine::Mathf::Clamp01(1.0f - d - offset);
    if (Engine::Image* image = panel.Get()) {
        Engine::Color color = panelColor;
        color.a = alpha;
        image->color = color;
    }
    if (alpha > ArrowAlpha) {
        // The two minus signs cancel out. For a level of (0, 0, 1) and a view of (0.6, 0, -0.8), y
        // is -0.6 and the left arrow is chosen. At exactly 0 the state stays as it is.
        backwardFacing = Engine::Vector::Cross(-view, -level);
        if (backwardFacing.y > 0.0f && arrowState != ArrowState::Right) {
            rightArrowOnEvent();
            // The left arrow is already hidden here, so the flag has no visible effect; the arrow
            // clears it when next activated.
            leftArrowOffEvent();
            arrowState = ArrowState::Right;
        }
        if (backwardFacing.y < 0.0f && arrowState != ArrowState::Left) {
            leftArrowOnEvent();
            rightArrowOffEvent();
            arrowState = ArrowState::Left;
        }
    } else if (arrowState != ArrowState::Off) {
        // Both are told to fade, whichever is showing; the visible one hides itself when its fade
        // is over.
        leftArrowOffEvent();
        rightArrowOffEvent();
        arrowState = ArrowState::Off;
    }
}

}  // namespace Kestamir
