#pragma once
// Head tracking: the head's pose in tracking space as the headset reports it, and re-centring. A
// re-centre turns the tracking space about the vertical axis so that the current heading becomes
// forward (pitch and roll stay) and makes the current position the origin.
#include "engine/math/Math.h"

namespace Engine {

class HeadTracker {
public:
    // The tracked pose after re-centring.
    Vector3 LocalPosition() const;
    Quaternion LocalRotation() const;

    void Recenter();
    int RecenterCount() const { return recenterCount; }

    // The sensor's pose before re-centring; set by the input system each frame.
    void SetRawPose(const Vector3& position, const Quaternion& rotation);
    const Vector3& RawPosition() const { return rawPosition; }
    const Quaternion& RawRotation() const { return rawRotation; }

private:
    Vector3 rawPosition{0.0f};
    Quaternion rawRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Quaternion yawOffset{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 origin{0.0f};
    int recenterCount = 0;
};

}  // namespace Engine
