#pragma once
// Turns its object about the track's forward axis (local z) from the player's head, so the runner
// runs up a tube's walls: looking sideways, tilting the head and stepping sideways each add a fixed
// turn per physics step once past their dead zone. The clamp of the yaw and the roll is their dead
// zone itself, so past it the turn rate is steady however far the head goes; the two invert options
// reverse the yaw and the roll response. Eased on the root's timeline, so it stands while paused.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Math.h"

namespace Engine {
class Timeline;
}

namespace QuorvexVR::Application::Input::ControllerInputs {
class HeadTransform;
}

namespace Zephran {

class ZephranManager;

class WallRunning : public Engine::Component {
public:
    float rotationSpeed = 10.0f;
    bool invertYaw = false;
    float minYawAngle = 0.0f;
    float yawInfluence = 0.5f;
    bool invertRoll = false;
    float minRollAngle = 5.0f;
    float rollInfluence = 0.5f;
    float roomScaleMultiplier = 10.0f;
    float minRoomScaleXPosition = 10.0f;
    float roomScaleXInfluence = 0.5f;
    Engine::Ref<Engine::GameObject> cameraTransform;

    // The last step's values, for inspection.
    float yawAngle = 0.0f, rollAngle = 0.0f, accumulatedRotation = 0.0f, xRoomScale = 0.0f;
    Engine::Quaternion finalRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Engine::Vector3 forwardA{0.0f}, forwardB{0.0f};
    float angleA = 0.0f, angleB = 0.0f, cameraAngle = 0.0f;

    bool MovementActive() const { return movementActive; }
    void SetMovementActive(bool value) { movementActive = value; }
    float RotationSpeed() const { return rotationSpeed; }
    void SetRotationSpeed(float value) { rotationSpeed = value; }
    bool InvertYaw() const { return invertYaw; }
    void SetInvertYaw(bool value) { invertYaw = value; }
    bool InvertRoll() const { return invertRoll; }
    void SetInvertRoll(bool value) { invertRoll = value; }
    bool Running() const { return movementProcess.IsRunning(); }

    void Init(ZephranManager* manager);
    void StartSimulation();
    void StopSimulation();
    // One step of the turn.
    void RotationMovement();
    // The signed difference in degrees, in (-180, 180], between the headings (atan2(x, z)) of
    // `direction` turned by each rotation.
    float GetSignedAngle(const Engine::Quaternion& rotationA, const Engine::Quaternion& rotationB,
                         const Engine::Vector3& direction);
    float GetSignedRollAngle() const;

private:
    Engine::Routine Movement();

    bool movementActive = false;
    Engine::RoutineHandle movementProcess;
    Engine::Ref<ZephranManager> zephranManager;
    QuorvexVR::Application::Input::ControllerInputs::HeadTransform* headTracker = nullptr;
    Engine::Ref<Engine::Timeline> timelineComponent;
};

}  // namespace Zephran
