#pragma once
// A pose record: position and rotation with the velocities and accelerations derived from the
// previous fill. Owned by its pose control and reused for every event; handlers read it during the
// call and copy what they keep. Velocities are in units per second, angular values in radians per
// second (and per second squared).
#include "engine/math/Math.h"
#include "framework/input/Providers/TransformType.h"

namespace QuorvexVR::Application::Input::Providers {

class TransformValues {
public:
    static inline const Engine::Vector3 Zero{0.0f, 0.0f, 0.0f};
    static inline const Engine::Quaternion Identity{1.0f, 0.0f, 0.0f, 0.0f};
    static inline const Engine::Quaternion ZeroRotation{1.0f, 0.0f, 0.0f, 0.0f};

    TransformType<Engine::Vector3> Position{Zero, Zero, Zero};
    TransformType<Engine::Quaternion> Rotation{Identity, Identity, ZeroRotation};
    TransformType<Engine::Vector3> Velocity{Zero, Zero, Zero};
    TransformType<Engine::Vector3> Acceleration{Zero, Zero, Zero};
    TransformType<Engine::Vector3> AngularVelocity{Zero, Zero, Zero};
    TransformType<Engine::Vector3> AngularAcceleration{Zero, Zero, Zero};

    // The fill every pose source uses: derives both velocities and accelerations over `deltaTime`.
    // A zero step logs "Invalid delta time" and leaves the record as it was.
    bool SetNewValues(const Engine::Vector3& position, const Engine::Quaternion& rotation, float deltaTime);
    // Given velocities; the accelerations are derived.
    bool SetNewValues(const Engine::Vector3& position, const Engine::Quaternion& rotation, const Engine::Vector3& velocity,
                      const Engine::Vector3& angularVelocity, float deltaTime);
    // Everything given.
    bool SetNewValues(const Engine::Vector3& position, const Engine::Quaternion& rotation, const Engine::Vector3& velocity,
                      const Engine::Vector3& angularVelocity, const Engine::Vector3& acceleration,
                      const Engine::Vector3& angularAcceleration);

    void SavePrevious();
    void SetPositionRotation(const Engine::Vector3& position, const Engine::Quaternion& rotation);
    void SetVelocity(const Engine::Vector3& value);
    void SetAngularVelocity(const Engine::Vector3& value);
    void SetAcceleration(const Engine::Vector3& value);
    void SetAngularAcceleration(const Engine::Vector3& value);
};

}  // namespace QuorvexVR::Application::Input::Providers
