#pragma once
// A touchpad control: touch and click streams with start, update and end events, four-way swipes,
// taps and double taps. Active only as TouchpadA or TouchpadB, and reporting only while its status is
// connected. Within a frame the touch events come before the click events, and a stream's start or
// end events before its updated event.
#include <typeinfo>

#include "engine/core/Event.h"
#include "engine/math/Math.h"
#include "framework/input/GestureDelegates.h"
#include "framework/input/InputType.h"
#include "framework/input/SwipeDirection.h"

namespace QuorvexVR::Application::Input::Providers {

class Status;

class TouchpadInput : public InputType {
public:
    static constexpr float MinSwipeMagnitude = 0.574f;
    static constexpr float MinSwipeTime = 0.33f;
    static constexpr float MinTapTime = 0.25f;
    static constexpr float MinDoubleTapTime = 0.33f;
    static inline const Engine::Vector2 TouchOffset{-1.0f, -1.0f};

    void OnUpdate() override;

    // -1..1 on both axes, (0, 0) at the pad's centre, y up; keeps its last value while not touched.
    const Engine::Vector2& Position() const { return position; }
    bool InputPressed() const { return inputPressed; }
    bool InputTouched() const { return inputTouched; }
    bool IsTouched() const;
    bool IsPressed() const;

    const Engine::Vector2& LastPosition() const { return lastPosition; }
    // Takes the value only when it moved by 0.001 or more on an axis; tells the next checks whether
    // the finger moved.
    void SetLastPosition(const Engine::Vector2& value);

    Providers::Status* Status() const { return status; }
    void SetStatus(Providers::Status* value) { status = value; }

    // The vertical axis wins ties.
    static Input::SwipeDirection GetSwipeDirectionFromDirection(const Engine::Vector2& direction);

    Engine::Event<InputType&, TouchArgs&> TouchStarted, TouchedUpdated, TouchEnded;
    Engine::Event<InputType&, TouchSwipeArgs&> TouchSwipedLeft, TouchSwipedRight, TouchSwipedUp, TouchSwipedDown, TouchSwiped;
    Engine::Event<InputType&, TouchTapArgs&> TouchTap;
    Engine::Event<InputType&, TouchDoubleTapArgs&> TouchDoubleTap;
    Engine::Event<InputType&, PressArgs&> PressStarted, PressedUpdated, PressEnded;
    Engine::Event<InputType&, PressSwipeArgs&> PressSwipedLeft, PressSwipedRight, PressSwipedUp, PressSwipedDown, PressSwiped;
    Engine::Event<InputType&, PressTapArgs&> PressTap;
    Engine::Event<InputType&, PressDoubleTapArgs&> PressDoubleTap;

protected:
    TouchpadInput(Provider& provider, const std::type_info& controlType);

    virtual void CheckPressInput(float time);
    virtual void CheckTouchInput(float time);
    virtual void UpdateActivePosition();

    // A swipe when the contact took at most MinSwipeTime and moved at least MinSwipeMagnitude.
    template <class T>
    bool CheckForSwipe(SwipeArgs<T>& swipeArgs, float time) {
        swipeArgs.End = position;
        swipeArgs.EndTime = time;
        swipeArgs.Delta = swipeArgs.End - swipeArgs.Start;
        swipeArgs.DeltaTime = swipeArgs.EndTime - swipeArgs.StartTime;
        if (swipeArgs.DeltaTime > MinSwipeTime) return false;
        if (glm::length(swipeArgs.Delta) < MinSwipeMagnitude) return false;
        swipeArgs.Direction = glm::normalize(swipeArgs.Delta);
        swipeArgs.SwipeDirection = GetSwipeDirectionFromDirection(swipeArgs.Direction);
        return true;
    }

private:
    // Every argument record, made once; the derived records wrap the two base ones.
    struct Args {
        TouchArgs Touch;
        PressArgs Press;
        TouchSwipeArgs TouchSwipe{Touch};
        PressSwipeArgs PressSwipe{Press};
        TouchTapArgs TouchTap{Touch};
        PressTapArgs PressTap{Press};
        TouchDoubleTapArgs TouchDoubleTap{TouchTap};
        PressDoubleTapArgs PressDoubleTap{PressTap};
    };

    void TouchStartEnd(bool now, float time);
    void PressStartEnd(bool now, float time);

    Args args;
    Engine::Vector2 lastPosition{0.0f, 0.0f};
    bool positionChanged = false;
    Engine::Vector2 position{0.0f, 0.0f};
    bool inputPressed = false;
    bool inputTouched = false;
    Providers::Status* status = nullptr;
};

}  // namespace QuorvexVR::Application::Input::Providers
