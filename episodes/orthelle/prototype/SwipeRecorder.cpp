/*
 * Touch events open and close a stroke, while Tick follows the finger in between. On release
 * RecordSwipe measures the stroke and, if it passes both limits, DetermineDirection turns it into
 * a direction and raises SwipeMade for the listeners. The record flag marks a stroke in progress
 * and gates the sampling in Tick.
 */
#include "episodes/orthelle/prototype/SwipeRecorder.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "episodes/orthelle/OrthelleManager.h"
#include "framework/app/ApplicationManager.h"
#include "framework/input/ControllerInputs/TouchpadA.h"
#include "framework/input/ControllerInputs/TouchpadB.h"
#include "framework/input/InputManager.h"

namespace Orthelle::Prototype {

void SwipeRecorder::OnActivate() {
    using namespace QuorvexVR::Application::Input;
    OrthelleManager* manager = GameManagerRef.Get();
    auto* application = manager ? manager->ApplicationManager() : nullptr;
    InputManager* input = application ? application->InputManager() : nullptr;
    // Only the preferred hand's controls report: the right hand's pad is A, the left hand's B.
    if (input && input->PreferredHand() == ReticleSystem::Hand::Left) touchpadA = input->GetInput<ControllerInputs::TouchpadB>();
    else touchpadA = input ? input->GetInput<ControllerInputs::TouchpadA>() : nullptr;
    if (touchpadA)
        touched = touchpadA->TouchedUpdated.Subscribe(Engine::Delegate<InputType&, TouchArgs&>::Bind<&SwipeRecorder::RecordSwipe>(this));
}

void SwipeRecorder::OnDeactivate() {
    touched.Reset();
    // Dropping a half-finished stroke makes the next touch start afresh with its own start
    // position and time.
    record = false;
}

void SwipeRecorder::RecordSwipe(QuorvexVR::Application::Input::InputType&, QuorvexVR::Application::Input::TouchArgs& touchArgs) {
    if (touchArgs.IsTouched) {
        // Touch updates repeat while the finger is down, so only the first one sets the start;
        // later ones must not move it.
        if (!record) {
            t = 0.0f;
            record = true;
            startPos = touchArgs.Position;
            endPos = startPos;
        }
        return;
    }
    record = false;
    swipeVector = endPos - startPos;
    // This is the squared length, compared with the threshold as it stands. At a threshold of 1, a
    // stroke of (0.8, 0.7) gives 1.13 and passes, while (0.9, 0.3) gives 0.90 and is too short.
    swipeLength = swipeVector.x * swipeVector.x + swipeVector.y * swipeVector.y;
    if (auto* text = Durationtext.Get()) text->text = fmt::format("{}", t);
    if (auto* text = LengthText.Get()) text->text = fmt::format("{}", swipeLength);
    if (swipeLength >= SwipeLengthThreshold) {
        if (t <= TimeThreshold) {
            DetermineDirection();
        } else if (PrintSwipeInfo) {
            Engine::Log::Info("Swipe too slow");
            Engine::Log::Info(fmt::format("Swipe Duration: {}, Threshold: {}", t, TimeThreshold));
        }
    } else if (PrintSwipeInfo) {
        Engine::Log::Info("Swipe too short");
        Engine::Log::Info(fmt::format("Swipe Length: {}, Threshold: {}", swipeLength, SwipeLengthThreshold));
    }
}

void SwipeRecorder::DetermineDirection() {
    const float dx = endPos.x - startPos.x;
    const float dy = endPos.y - startPos.y;
    SwipeDirection direction;
    // The longer axis decides: dx 0.9 with dy -0.5 is Right. An exact tie falls to the vertical
    // branch, where a growing y counts as Down.
    if (std::abs(dx) > std::abs(dy)) direction = endPos.x > startPos.x ? SwipeDirection::Right : SwipeDirection::Left;
    else direction = endPos.y > startPos.y ? SwipeDirection::Down : SwipeDirection::Up;
    if (auto* text = DirectionText.Get()) text->text = ToString(direction);
    SwipeMade.In(GetWorld()).Raise(direction);
    if (PrintSwipeInfo) {
        Engine::Log::Info(fmt::format("Swipe Dir: {}", ToString(direction)));
        Engine::Log::Info(fmt::format("Swipe Duration: {}", t));
        Engine::Log::Info(fmt::format("Swipe Length: {}", swipeLength));
    }
}

void SwipeRecorder::Tick() {
    if (!record) return;
    if (const Engine::Timeline* clock = Timeline.Get()) t += static_cast<float>(clock->DeltaTime());
    // The end point comes from here and not from the release event, so a stroke that starts and
    // ends between two ticks has length 0.
    if (touchpadA) endPos = touchpadA->Position();
}

}  // namespace Orthelle::Prototype
