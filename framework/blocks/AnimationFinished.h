#pragma once
// Raises `animationComplete` when its object's clip reaches its end: the clip gets an animation event
// at its full length that calls "OnAnimationComplete". Clips are shared, so the event is added to a
// clip once, however many objects play it.
#include <memory>
#include <string_view>

#include "engine/core/BindableEvent.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace Engine {
class Animation;
class AnimationClip;
}  // namespace Engine

namespace QuorvexVR::Application::Game {

class AnimationFinished : public Engine::Component {
public:
    static constexpr std::string_view AnimationFinishedFunctionName = "OnAnimationComplete";

    AnimationFinished() = default;

    // Scene settings and bindings.
    Engine::Ref<Engine::Animation> animationComponent;
    Engine::BindableEvent<> animationComplete;

    void OnCreate() override;
    bool CallNamed(std::string_view name) override;
    void OnAnimationComplete();

private:
    Engine::RunState<std::shared_ptr<Engine::AnimationClip>> animationClip;
};

}  // namespace QuorvexVR::Application::Game
