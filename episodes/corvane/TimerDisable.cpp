/*
 * Runs one countdown per activation and deactivates its object when the time is up.
 */
#include "episodes/corvane/TimerDisable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

void TimerDisable::OnActivate() {
    // An earlier countdown left running would switch the object off too soon.
    StopRoutine(timer);
    timer = StartRoutine(Countdown());
}

void TimerDisable::OnDeactivate() { StopRoutine(timer); }

Engine::Routine TimerDisable::Countdown() {
    float counted = 0.0f;
    while (counted < lifeTime) {
        co_await Engine::NextFrame{};
        counted += Engine::Time::DeltaTime();
    }
    GetGameObject().SetActive(false);
}
