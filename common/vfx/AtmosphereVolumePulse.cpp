/*
 * Drives a material's size from a timeline's clock, in a routine that OnBegin starts only with a
 * material and a positive duration.
 */
#include "common/vfx/AtmosphereVolumePulse.h"

#include "common/TakeTimeline.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"

namespace VFX {

void AtmosphereVolumePulse::OnBegin() {
    timeline.Reset(Common::TakeTimeline(*this, Common::MissingTimeline::Plain));
    Engine::Renderer* renderer = GetComponent<Engine::Renderer>();
    mat = renderer ? renderer->GetMaterial() : nullptr;
    if (!mat) return;
    // The swing is measured in fractions of the duration; without one there is nothing to swing.
    if (!(duration > 0.0f)) {
        Engine::Log::ErrorFormat("AtmosphereVolumePulse on {0} has duration {1}; its size stays as it is", Name(),
                                 duration);
        return;
    }
    StartRoutine(Pulse());
}

Engine::Routine AtmosphereVolumePulse::Pulse() {
    for (;;) {
        if (const Engine::Timeline* clock = timeline.Get()) {
            // The size follows from the clock's time alone, so nothing adds up from frame to
            // frame. With duration 2 and sizes 1 to 5, time 3 folds back to 1, a swing of 0.5 and
            // a size of 3.
            const float swing = Engine::Mathf::PingPong(static_cast<float>(clock->Time()), duration) / duration;
            mat->SetFloat("_Size", Engine::Mathf::Lerp(minSize, maxSize, swing));
        }
        co_await Engine::NextFrame{};
    }
}

}  // namespace VFX
