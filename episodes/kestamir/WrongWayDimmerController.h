#pragma once
// The head-locked panel that darkens as the view turns away from the course, and the choice of the
// arrow that shows which way to turn back once the view is far off. It hangs two levels below the
// head, whose forward axis it reads.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Math.h"

namespace Engine {
class GameObject;
class Image;
}  // namespace Engine

namespace Kestamir {

class KestamirGameManager;
class WrongWayArrowBehavior;

class WrongWayDimmerController : public Engine::Component {
public:
    enum class ArrowState : int { Off = 0, Left = 1, Right = 2 };
    // Above this panel alpha an arrow shows.
    static constexpr float ArrowAlpha = 0.7f;

    // Scene settings.
    float offset = 0.85f;
    Engine::Color panelColor = Engine::Color::Black();
    Engine::Ref<Engine::GameObject> leftArrow, rightArrow;
    Engine::Ref<KestamirGameManager> kestamirGameManager;

    void OnCreate() override;
    void PhysicsTick() override;

    ArrowState State() const { return arrowState; }
    const Engine::Vector3& BackwardFacing() const { return backwardFacing; }

private:
    ArrowState arrowState = ArrowState::Off;
    Engine::RunState<Engine::Handle<WrongWayArrowBehavior>> leftArrowBehavior, rightArrowBehavior;
    Engine::RunState<Engine::Handle<Engine::Image>> panel;
    Engine::RunState<Engine::Handle<Engine::GameObject>> fwdTransform;
    std::function<void()> leftArrowOnEvent, leftArrowOffEvent, rightArrowOnEvent, rightArrowOffEvent;
    Engine::Vector3 backwardFacing{0.0f};
};

}  // namespace Kestamir
