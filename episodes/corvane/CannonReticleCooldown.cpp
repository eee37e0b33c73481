/*
 * Counts a reload down in a routine on the root object's timeline and sets the ring from the time
 * left.
 */
#include "episodes/corvane/CannonReticleCooldown.h"

#include "engine/core/GameObject.h"
#include "engine/timecontrol/Timeline.h"
#include "engine/ui/Image.h"

void CannonReticleCooldown::OnCreate() {
    timeline = Engine::Handle<Engine::Timeline>(GetGameObject().Root().GetComponent<Engine::Timeline>());
}

void CannonReticleCooldown::StartReload(float time) {
    if (timeline.Get()) StartRoutine("ProcessReload", ProcessReload(time));
}

Engine::Routine CannonReticleCooldown::ProcessReload(float time) {
    float left = time;
    // A time of zero or less skips the loop, so the division below never sees zero.
    while (left > 0.0f) {
        const Engine::Timeline* clock = timeline.Get();
        if (!clock) co_return;
        left -= static_cast<float>(clock->DeltaTime());
        // With 0.5 left of 2 the ring stands at 0.75.
        if (Engine::Image* ring = Cooldown.Get()) ring->SetFillAmount(1.0f - left / time);
        co_await Engine::NextFrame{};
    }
}
