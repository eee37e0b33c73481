#pragma once
// Lets pointer rays through a canvas group for a while (from creation for blockDurationOnAwake
// seconds, or on request), counted on a timeline, then blocks them again. Does nothing without both
// the timeline and the canvas group.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/timecontrol/Timeline.h"
#include "engine/ui/CanvasGroup.h"

namespace Varnhold::UI {

class UIDisableBlockRaycastsTemporarily : public Engine::Component {
public:
    UIDisableBlockRaycastsTemporarily() = default;
    UIDisableBlockRaycastsTemporarily(const UIDisableBlockRaycastsTemporarily&) = delete;

    Engine::RoutineHandle disableBlockRaycasts;
    Engine::Handle<Engine::Timeline> timeline;
    float blockDurationOnAwake = 0.0f;
    Engine::Handle<Engine::CanvasGroup> canvasGroup;

    void disableBlockRaycastsTemporarily(float duration);
    Engine::Routine processDisableBlockRaycasts(float duration);

    void OnCreate() override { disableBlockRaycastsTemporarily(blockDurationOnAwake); }
};

}  // namespace Varnhold::UI
