#pragma once
// The follow band of a head-following panel: it stays still while less than `MinDegreesOffCamera`
// off the view, is never more than `MaxDegreesOffCamera` off, and drifts after the view in between at
// a rate that runs from `SmoothInSpeed` (at the minimum) to `SmoothOutSpeed` (at the maximum). Shared
// by the placements of the pause menu and the panel that applies them, so both clamp alike.
#include <algorithm>

namespace QuorvexVR::Application::UI {

class FollowBand {
public:
    // The upper clamp of the angles and the speeds.
    static constexpr float MaxSmoothTime = 360.0f;

    FollowBand(float minDegrees, float maxDegrees, float smoothIn, float smoothOut)
        : minDegreesOffCamera(minDegrees), maxDegreesOffCamera(maxDegrees), smoothInSpeed(smoothIn), smoothOutSpeed(smoothOut) {}

    float MinDegreesOffCamera() const { return minDegreesOffCamera; }
    float MaxDegreesOffCamera() const { return maxDegreesOffCamera; }
    float SmoothInSpeed() const { return smoothInSpeed; }
    float SmoothOutSpeed() const { return smoothOutSpeed; }

    // Each bound is clamped against the other as it stands.
    void SetMinDegreesOffCamera(float value) { minDegreesOffCamera = std::clamp(value, 0.0f, maxDegreesOffCamera); }
    void SetMaxDegreesOffCamera(float value) { maxDegreesOffCamera = std::clamp(value, minDegreesOffCamera, MaxSmoothTime); }
    // Both bounds at once: setting them one by one would clamp a new minimum above the old maximum
    // down to that maximum. The maximum wins when the two cross.
    void SetDegreesOffCamera(float minimum, float maximum) {
        maxDegreesOffCamera = std::clamp(maximum, 0.0f, MaxSmoothTime);
        minDegreesOffCamera = std::clamp(minimum, 0.0f, maxDegreesOffCamera);
    }
    void SetSmoothInSpeed(float value) { smoothInSpeed = std::clamp(value, 0.0f, MaxSmoothTime); }
    void SetSmoothOutSpeed(float value) { smoothOutSpeed = std::clamp(value, 0.0f, MaxSmoothTime); }
    // Takes all four values of another band, bounds first.
    void SetBand(const FollowBand& other) {
        SetDegreesOffCamera(other.minDegreesOffCamera, other.maxDegreesOffCamera);
        SetSmoothInSpeed(other.smoothInSpeed);
        SetSmoothOutSpeed(other.smoothOutSpeed);
    }

protected:
    float minDegreesOffCamera;
    float maxDegreesOffCamera;
    float smoothInSpeed;
    float smoothOutSpeed;
};

}  // namespace QuorvexVR::Application::UI
