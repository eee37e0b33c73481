#pragma once
// One entry of a platform activator: the event list to fire on one headset family.
#include "engine/core/BindableEvent.h"
#include "framework/app/TargetHeadset.h"

namespace Common {

struct PlatformActivation {
    QuorvexVR::Application::TargetHeadset Platform = QuorvexVR::Application::TargetHeadset::GoogleCardboard;
    Engine::BindableEvent<> Event;
};

}  // namespace Common
