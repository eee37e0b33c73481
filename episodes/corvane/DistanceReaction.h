#pragma once
// Tells when two objects come within (Below) or beyond (Above) a range of each other, once each way
// in turn: a hand reaching the steering wheel. With a single controller there is no hand to reach it:
// on its first frame it reports the reach and the leave once and lets the car steer.
#include "engine/core/BindableEvent.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Ref.h"

namespace Corvane {
class CorvaneGameManager;
}
namespace Corvane::Car {
class QD_corvaneSceneManager;
}

class DistanceReaction : public Engine::Component {
public:
    enum class CheckRange { Above = 0, Below = 1 };

    DistanceReaction() = default;

    Engine::Ref<Engine::GameObject> objectA, objectB;
    bool displayDistance = false;
    float distanceRange = 0.0f;
    CheckRange checkRange = CheckRange::Below;
    Engine::BindableEvent<> withinRange;
    Engine::BindableEvent<> LeaveRange;

    float CurrentRange() const { return currentRange; }
    bool DidInRangeOnce() const { return didInRangeOnce; }
    bool DidLeaveRangeOnce() const { return didLeaveRangeOnce; }

    void LeaveRangeExternally() { LeaveRange.Invoke(); }
    void ChangeDistanceCheck(float newRange) { distanceRange = newRange; }

    void OnCreate() override;
    void Tick() override;

private:
    void Enter();
    void Leave();

    Engine::RunState<float> currentRange{0.0f};
    Engine::RunState<bool> didInRangeOnce;
    Engine::RunState<bool> didLeaveRangeOnce;
    Engine::RunState<Engine::Handle<Corvane::CorvaneGameManager>> corvaneGameManager;
    Engine::RunState<Engine::Handle<Corvane::Car::QD_corvaneSceneManager>> qdSceneManagerRef;
};
