#pragma once
// The exposure variant of the wrong-way feedback: the whole image darkens through the screen
// effect's post-exposure as the view turns away from the course, and gets its exposure back when the
// component is switched off.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/ColorGradingModel.h"
#include "engine/render/PostProcessingProfile.h"

namespace Kestamir {

class KestamirGameManager;

class PostProcessWrongWayDimmerController : public Engine::Component {
public:
    float newExposure = -30.0f;
    float offset = 0.7f;
    Engine::Ref<KestamirGameManager> kestamirGameManager;

    void OnCreate() override;
    void OnActivate() override;
    void Tick() override;
    void OnDeactivate() override;

    float OriginalExposure() const { return originalExposure; }

private:
    Engine::PostProcessingProfilePtr PBehavior;
    float originalExposure = 0.0f;
    Engine::ColorGradingSettings colorGrade;
};

}  // namespace Kestamir
