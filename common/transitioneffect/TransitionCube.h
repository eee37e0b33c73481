#pragma once
// The cube that closes around the view while a transition scene swaps levels behind it, and opens
// onto the new level. Its animation reports each end it reaches through TransitionPoint (1 closed,
// 0 open); a report of an end the cube is no longer heading for (its animation was reversed on the
// way) is dropped. The end-of-level menu hands its cube to the UI manager as the kept transition
// object, and the next briefing carries on with it.
#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"

namespace Common::TransitionEffect {

class TransitionCube : public Engine::Component {
public:
    static inline const int TransitionOnHash = Engine::Animator::StringToHash("TransitionOn");

    TransitionCube() = default;

    // True: the cube closes around the view; false: it opens.
    bool TransitionOn() const;
    void SetTransitionOn(bool value);
    // Closed: heading for closed and last reported closed.
    bool On() const { return point == 1 && TransitionOn(); }
    void SetOn(bool value) { SetTransitionOn(value); }
    int Point() const { return point; }

    // Told the end the cube has reached (1 closed, 0 open).
    Engine::Event<int>& FinishedTransition() { return finishedTransition; }

    // The target of the cube animation's events.
    void TransitionPoint(int eventPoint);

    void OnCreate() override;
    bool CallNamed(std::string_view name) override;

private:
    Engine::RunState<Engine::Handle<Engine::Animator>> animator;
    Engine::RunState<int> point;
    Engine::Event<int> finishedTransition;
};

}  // namespace Common::TransitionEffect
