/*
 * The stage of a slow-down is not stored but read from the timer and the scales: easing down while
 * time is left, counting at the target, easing up once the timer is spent. Interrupting works by
 * zeroing the timer, which also ends an endless run.
 */
#include "episodes/thalvor/fx/SlowDown.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Math.h"

namespace Thalvor::FX {

float SlowDown::Divisor() const { return std::max(slowDownScale, MinScale); }

void SlowDown::init() {
    timeScaleTarget = std::max(slowDownScale, MinScale);
    slowDownTimer = slowDownDuration;
}

void SlowDown::startSlowDown() {
    if (active) return;
    active = true;
    timeScaleTarget = std::max(slowDownScale, MinScale);
    slowDownTimer = slowDownDuration;
}

void SlowDown::startCustomSlowDown(float scale, float duration, bool endless) {
    if (active) return;
    Engine::Log::Info("custom slowdown");
    active = true;
    timeScaleTarget = std::max(scale, MinScale);
    slowDownTimer = duration;
    endlessSlowDown = endless;
}

void SlowDown::Tick() {
    if (!active) return;
    // With the defaults the step is 0.005 / 0.5 = 0.01, so easing from 1 to 0.5 takes about 50
    // ticks.
    const float step = slowDownMaxDelta / Divisor();
    if (Engine::Time::TimeScale() > timeScaleTarget && slowDownTimer > 0.0f)
        timeScale = Engine::Mathf::MoveTowards(timeScale, timeScaleTarget, step);
    // Exact equality works because MoveTowards lands on the target itself instead of stopping near
    // it.
    if (Engine::Time::TimeScale() == timeScaleTarget && !endlessSlowDown)
        slowDownTimer -= (timeline ? static_cast<float>(timeline->DeltaTime()) : 0.0f) / Divisor();
    if (slowDownTimer <= 0.0f) timeScale = Engine::Mathf::MoveTowards(timeScale, 1.0f, step);
    // Requests are accepted again only at full speed, not when the timer runs out.
    if (slowDownTimer <= 0.0f && timeScale >= 1.0f) {
        active = false;
        endlessSlowDown = false;
    }
    Engine::Time::SetTimeScale(Engine::Mathf::Clamp(timeScale, 0.0f, 1.0f));
}

}  // namespace Thalvor::FX
