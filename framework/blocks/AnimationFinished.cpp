/*
 * Makes sure the clip carries an event at its end and turns that event into animationComplete.
 * OnCreate adds it by function name, and a call by that name comes back through CallNamed to
 * OnAnimationComplete, which raises the bound event.
 */
#include "framework/blocks/AnimationFinished.h"

#include <algorithm>
#include <string>

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace QuorvexVR::Application::Game {

void AnimationFinished::OnCreate() {
    Engine::Animation* animation = animationComponent.Get();
    if (!animation) {
        Engine::Log::Error("Missing Component :: Animation");
        return;
    }
    animationClip = animation->clip;
    if (!animationClip) return;
    const float end = animationClip->Length();
    const auto& events = animationClip->Events();
    // Time and name must both match, so an end event that calls some other function does not stop
    // this one from being added.
    const bool present = std::any_of(events.begin(), events.end(), [&](const Engine::AnimationEvent& e) {
        return e.time == end && e.functionName == AnimationFinishedFunctionName;
    });
    if (!present) animationClip->AddEvent(end, std::string(AnimationFinishedFunctionName));
}

bool AnimationFinished::CallNamed(std::string_view name) {
    if (name == AnimationFinishedFunctionName) {
        OnAnimationComplete();
        return true;
    }
    return Engine::Component::CallNamed(name);
}

void AnimationFinished::OnAnimationComplete() { animationComplete.Invoke(); }

}  // namespace QuorvexVR::Application::Game
