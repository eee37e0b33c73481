#pragma once
// Keeps the camera rig riding on the track's surface: each physics step it casts a ray down from its
// parent, turns toward the floor's normal and eases to a set height above the hit. It follows the
// engine's own physics step, so it keeps aligning while the game is paused.
#include <cstdint>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/physics/RaycastHit.h"

namespace Engine {
class Timeline;
}

namespace Zephran {

class FloorAlignment : public Engine::Component {
public:
    float rotationAlignmentSpeed = 10.0f;
    float positionAlignmentSpeed = 2.0f;
    std::uint32_t raycastLayer = 0;
    Engine::RaycastHit raycastHit;
    std::optional<float> Offset;

    bool MovementActive() const { return movementActive; }
    void SetMovementActive(bool value) { movementActive = value; }
    bool Running() const { return movementProcess.IsRunning(); }

    void OnCreate() override;
    void StartAlignment();
    void StopAlignment();
    void Align();
    bool GetRaycastDownAtNewPosition(Engine::RaycastHit& hit) const;

private:
    Engine::Routine Alignment();

    bool movementActive = false;
    Engine::Ref<Engine::Timeline> timelineComponent;
    Engine::RoutineHandle movementProcess;
};

}  // namespace Zephran
