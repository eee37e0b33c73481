/*
 * Draws a bolt that follows its target until a timer runs out. Either StrikeTarget call restarts
 * the one routine, so a new strike takes over the line and timer from the one before.
 */
#include "episodes/zephran/vfx/LightningStrike.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "engine/timecontrol/Timeline.h"

namespace Zephran::VFX {

void LightningStrike::OnBegin() {
    // References set beforehand are kept; only empty ones are looked up on this object.
    if (!timelineComponent) timelineComponent = GetComponent<Engine::Timeline>();
    if (!lineRenderer) lineRenderer = GetComponent<Engine::LineRenderer>();
}

void LightningStrike::StrikeTarget() {
    StopRoutine(currentLightningProcess);
    currentLightningProcess = StartRoutine(Strike());
}

void LightningStrike::StrikeTarget(Engine::GameObject& inboundTarget) {
    target = &inboundTarget;
    StrikeTarget();
}

Engine::Routine LightningStrike::Strike() {
    currentLightningTimer = lightningTime;
    while (true) {
        Engine::LineRenderer* line = lineRenderer.Get();
        // Tested before drawing, so the last bolt stays up until the next pass clears it.
        if (currentLightningTimer <= 0.0f) {
            currentLightningTimer = 0.0f;
            if (line) line->SetPositionCount(0);
            co_return;
        }
        const Engine::GameObject* struck = target.Get();
        // Checked every frame, because the target or the line may go away in mid-strike.
        if (!struck || !line) co_return;
        const Engine::Vector3 from = GetTransform().Position();
        const Engine::Vector3 to = struck->GetTransform().Position();
        const float distance = Engine::Vector::Distance(from, to);
        // Without a positive spacing there is no count of points to draw: the strike ends as a
        // target too close does.
        if (!(pointDistance > 0.0f)) co_return;
        // A distance of 7.4 at spacing 1 gives 7 points, while 0.3 rounds to 0 and ends the
        // strike.
        const int count = Engine::Mathf::RoundToInt(distance / pointDistance);
        if (count == 0 || distance > maxDistanceActivation) co_return;
        line->SetPositionCount(count);
        line->SetPosition(0, from);
        // Only the inner points are jittered, so the ends stay fixed. With 7 points, indices 1 to
        // 5 lie at 1/7 to 5/7 of the way.
        for (int i = 1; i < count - 1; ++i)
            line->SetPosition(i, Engine::Vector::LerpUnclamped(from, to, static_cast<float>(i) / static_cast<float>(count)) +
                                     Engine::Random::OnUnitSphere() * arcVariation);
        line->SetPosition(count - 1, to);
        const Engine::Timeline* clock = timelineComponent.Get();
        currentLightningTimer -= clock ? static_cast<float>(clock->DeltaTime()) : 0.0f;
        co_await Engine::EndOfFrame{};
    }
}

}  // namespace Zephran::VFX
