#pragma once
// A reticle target's own dwell time: a reticle resting on this object dwells customDwellTime seconds
// instead of its default. (The component answers the dwell-time interface, whose operation already
// takes the name CustomDwellTime, so the class cannot.)
#include "engine/core/Component.h"
#include "framework/input/ReticleSystem/ICustomDwellTime.h"

namespace Common::UI::Loading {

class DwellTimeSetting : public Engine::Component, public QuorvexVR::Application::Input::ReticleSystem::ICustomDwellTime {
public:
    float customDwellTime = 0.0f;

    float CustomDwellTime() const override { return customDwellTime; }
};

}  // namespace Common::UI::Loading
