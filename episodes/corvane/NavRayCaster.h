#pragma once
// Tells an enemy car's steering tree whether the road ahead is blocked: ten times a second (by default)
// it casts a ray forward from 4 units to each side of the car and one from 10 units ahead of it, on the
// layers "Gaze", "Environment" and "SVEnvironment", and writes "isLeftHitting", "isRightHitting" and
// "isCenterHitting" into the tree on its own object. It counts the physics-step time of the timeline
// two levels up (its object sits below the car's root); the rays stop for good when it is deactivated.
//
// Without that timeline it cannot count; it says so once and casts nothing.
#include <cstdint>

#include "engine/behaviourtree/BehaviourTree.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/math/Math.h"
#include "engine/physics/RaycastHit.h"

namespace Engine {
class Timeline;
}

namespace Corvane {

class NavRayCaster : public Engine::Component {
public:
    enum class RayLocation { Left = 0, Right = 1, Center = 2 };

    NavRayCaster() = default;

    float rayCastDistance = 100.0f;
    float centerRayCastMultiplier = 0.25f;
    float rayCastXOffset = 4.0f;
    int rayFiresPerSecond = 10;

    // Hit distances of the last ray of each kind, 0 after a miss, and the last ray's length.
    float LeftDistance() const { return leftDistance; }
    float RightDistance() const { return rightDistance; }
    float CenterDistance() const { return centerDistance; }
    float RayDistance() const { return rayDistance; }
    std::uint32_t LayerMask() const { return layerMask; }
    const Engine::Vector3& OffsetRay() const { return offsetRay; }
    bool IsCasting() const { return castRays.IsRunning(); }

    void OnActivate() override;
    void OnBegin() override;
    void OnDeactivate() override;
    bool DoRay(RayLocation location);

private:
    Engine::Routine CastRays();

    Engine::RunState<std::uint32_t> layerMask{0u};
    Engine::RunState<float> leftDistance{0.0f};
    Engine::RunState<float> rightDistance{0.0f};
    Engine::RunState<float> centerDistance{0.0f};
    Engine::RunState<float> rayDistance{0.0f};
    Engine::RunState<Engine::Vector3> offsetRay{Engine::Vector3(0.0f)};
    Engine::RoutineHandle castRays;
    Engine::RunState<Engine::RaycastHit> hit;
    Engine::RunState<Engine::Handle<Engine::Timeline>> timeline;
    Engine::RunState<Engine::Handle<Engine::BehaviourTree>> bt;
    Engine::RunState<Engine::SharedBool> btIsLeftHitting;
    Engine::RunState<Engine::SharedBool> btIsRightHitting;
    Engine::RunState<Engine::SharedBool> btIsCenterHitting;
};

}  // namespace Corvane
