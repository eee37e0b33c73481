#pragma once
// One placement of the pause menu: how the head-following panel that carries it follows the view,
// whether it keeps its roll, where the pause button sits in it, and an optional level object the
// panel attaches to instead of following the head.
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/math/Math.h"
#include "framework/ui/FollowBand.h"

namespace QuorvexVR::Application::UI::Pausing {

class ModeSettings : public FollowBand {
public:
    ModeSettings(float minDegrees = 0.0f, float maxDegrees = 100.0f, float smoothIn = 0.0f, float smoothOut = 9.0f)
        : FollowBand(minDegrees, maxDegrees, smoothIn, smoothOut) {}

    // False removes the roll the panel picks up while following.
    bool MatchCameraZAxisOrientation = false;
    Engine::Vector3 ButtonLocalPosition{0.0f, -0.75f, 0.0f};
    Engine::Vector3 ButtonLocalEulerAngles{25.0f, 0.0f, 0.0f};
    // The object whose transform the panel is parented to; none follows the head.
    Engine::Handle<Engine::GameObject> targetParentTransform;

    Engine::Transform* TargetParentTransform() const {
        auto* object = targetParentTransform.Get();
        return object ? &object->GetTransform() : nullptr;
    }
};

}  // namespace QuorvexVR::Application::UI::Pausing
