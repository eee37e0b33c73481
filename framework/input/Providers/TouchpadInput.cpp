/*
 * Turns the provider's raw touch and click state into start, update, end, swipe and tap events.
 * Each active frame compares the stored position with the last accepted one, refreshes it while
 * there is contact, then runs the touch check and the click check. Both checks share the position
 * and its moved flag but keep separate contact flags and argument records. A start stores the
 * swipe's origin and time, and the matching end is measured against them.
 */
#include "framework/input/Providers/TouchpadInput.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/Time.h"
#include "framework/input/ControllerInputs/TouchpadA.h"
#include "framework/input/ControllerInputs/TouchpadB.h"
#include "framework/input/Providers/GestureChecks.h"
#include "framework/input/Providers/Provider.h"
#include "framework/input/Providers/Status.h"

namespace QuorvexVR::Application::Input::Providers {

TouchpadInput::TouchpadInput(Provider& provider, const std::type_info& controlType)
    : InputType(provider, controlType == typeid(ControllerInputs::TouchpadA) || controlType == typeid(ControllerInputs::TouchpadB)) {
    for (auto* e : {&TouchStarted, &TouchedUpdated, &TouchEnded}) StartWithEmptyHandler(*e);
    for (auto* e : {&TouchSwipedLeft, &TouchSwipedRight, &TouchSwipedUp, &TouchSwipedDown, &TouchSwiped}) StartWithEmptyHandler(*e);
    StartWithEmptyHandler(TouchTap);
    StartWithEmptyHandler(TouchDoubleTap);
    for (auto* e : {&PressStarted, &PressedUpdated, &PressEnded}) StartWithEmptyHandler(*e);
    for (auto* e : {&PressSwipedLeft, &PressSwipedRight, &PressSwipedUp, &PressSwipedDown, &PressSwiped}) StartWithEmptyHandler(*e);
    StartWithEmptyHandler(PressTap);
    StartWithEmptyHandler(PressDoubleTap);
}

// A disconnect reads as no contact, so a touch in progress ends through the normal release path on
// the next active update.
bool TouchpadInput::IsTouched() const {
    return status && status->Connected() && GetProvider().ControllerState.isTouching;
}

bool TouchpadInput::IsPressed() const {
    return status && status->Connected() && GetProvider().ControllerState.clickButtonState;
}

void TouchpadInput::SetLastPosition(const Engine::Vector2& value) {
    // The comparison is with the last accepted value, not last frame's, so slow drift adds up: at
    // 0.0004 a frame along one axis, the third frame reaches 0.0012 and counts as movement.
    if (std::fabs(value.x - lastPosition.x) < 0.001f && std::fabs(value.y - lastPosition.y) < 0.001f) {
        positionChanged = false;
        return;
    }
    positionChanged = true;
    lastPosition = value;
}

Input::SwipeDirection TouchpadInput::GetSwipeDirectionFromDirection(const Engine::Vector2& direction) {
    if (std::fabs(direction.x) > std::fabs(direction.y)) {
        return direction.x < 0.0f ? Input::SwipeDirection::Left : Input::SwipeDirection::Right;
    }
    return direction.y < 0.0f ? Input::SwipeDirection::Down : Input::SwipeDirection::Up;
}

void TouchpadInput::OnUpdate() {
    if (InputActive()) {
        // Runs before this frame's position is read: a movement is reported one frame late.
        SetLastPosition(position);
        // Skipped without contact, so a release frame still holds the last contact point, which
        // the swipe check takes as its end.
        if (IsPressed() || IsTouched()) UpdateActivePosition();
        const float time = Engine::Time::Now();
        CheckTouchInput(time);
        CheckPressInput(time);
    }
    InputType::OnUpdate();
}

void TouchpadInput::UpdateActivePosition() {
    if (!status || !status->Connected()) return;
    const Engine::Vector2& touch = GetProvider().ControllerState.touchPos;
    // Doubling and shifting maps 0..1 to -1..1, and the minus sign flips y: a raw (0.75, 0.25)
    // becomes (0.5, 0.5).
    position = Engine::Vector2(2.0f * touch.x + TouchOffset.x, -(2.0f * touch.y + TouchOffset.y));
}

void TouchpadInput::CheckTouchInput(float time) {
    const bool now = IsTouched();
    // Passes on a contact change or on movement during contact; a finger held still and an
    // untouched pad raise nothing.
    if (now == inputTouched && (!positionChanged || !inputTouched)) return;
    args.Touch.IsTouched = now;
    args.Touch.Position = position;
    TouchStartEnd(now, time);
    TouchedUpdated.Raise(*this, args.Touch);
}

void TouchpadInput::CheckPressInput(float time) {
    const bool now = IsPressed();
    if (now == inputPressed && (!positionChanged || !inputPressed)) return;
    args.Press.IsPressed = now;
    args.Press.Position = position;
    PressStartEnd(now, time);
    PressedUpdated.Raise(*this, args.Press);
}

namespace {
template <class E>
E& ByDirection(Input::SwipeDirection direction, E& left, E& right, E& up, E& down) {
    switch (direction) {
        case Input::SwipeDirection::Left: return left;
        case Input::SwipeDirection::Right: return right;
        case Input::SwipeDirection::Up: return up;
        case Input::SwipeDirection::Down: return down;
    }
    throw std::out_of_range("SwipeDirection");
}
}  // namespace

void TouchpadInput::TouchStartEnd(bool now, float time) {
    if (now == inputTouched) return;
    // Set before any event, so a handler reading InputTouched() sees the new state.
    inputTouched = now;
    if (!now) {
        // For example, going from (-0.4, 0) to (0.4, 0.1) in 0.2 s gives a length of about 0.81
        // and a mainly horizontal direction, so TouchSwipedRight is raised and then TouchSwiped.
        // The tap check below runs whether or not this was a swipe.
        if (CheckForSwipe(args.TouchSwipe, time)) {
            ByDirection(args.TouchSwipe.SwipeDirection, TouchSwipedLeft, TouchSwipedRight, TouchSwipedUp, TouchSwipedDown)
                .Raise(*this, args.TouchSwipe);
            TouchSwiped.Raise(*this, args.TouchSwipe);
        }
        if (CheckOnTapEnd(args.TouchTap, time, MinTapTime)) TouchTap.Raise(*this, args.TouchTap);
        TouchEnded.Raise(*this, args.Touch);
    } else {
        args.TouchSwipe.Start = position;
        args.TouchSwipe.StartTime = time;
        TouchStarted.Raise(*this, args.Touch);
        if (CheckOnTapStart(args.TouchDoubleTap, time, MinDoubleTapTime)) TouchDoubleTap.Raise(*this, args.TouchDoubleTap);
    }
}

// Follows the touch sequence with the click's own flag and records. A click swipe is measured from
// where the click began, not from where the finger first landed.
void TouchpadInput::PressStartEnd(bool now, float time) {
    if (now == inputPressed) return;
    inputPressed = now;
    if (!now) {
        if (CheckForSwipe(args.PressSwipe, time)) {
            ByDirection(args.PressSwipe.SwipeDirection, PressSwipedLeft, PressSwipedRight, PressSwipedUp, PressSwipedDown)
                .Raise(*this, args.PressSwipe);
            PressSwiped.Raise(*this, args.PressSwipe);
        }
        if (CheckOnTapEnd(args.PressTap, time, MinTapTime)) PressTap.Raise(*this, args.PressTap);
        PressEnded.Raise(*this, args.Press);
    } else {
        args.PressSwipe.Start = position;
        args.PressSwipe.StartTime = time;
        PressStarted.Raise(*this, args.Press);
        if (CheckOnTapStart(args.PressDoubleTap, time, MinDoubleTapTime)) PressDoubleTap.Raise(*this, args.PressDoubleTap);
    }
}

}  // namespace QuorvexVR::Application::Input::Providers
