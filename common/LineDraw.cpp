/*
 * Set-up readies one line renderer and starts the Redraw routine, which runs beside Tick. Redraw
 * owns the points and the choice of material, on its own interval; Tick owns the width and the
 * texture offset, each frame. They meet only in the renderer and its current material.
 */
#include "common/LineDraw.h"

#include <cmath>

#include "common/TakeTimeline.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace Common {

void LineDraw::OnBegin() {
    // An object draws with one line renderer; one the scene already put there is used as it is.
    Engine::LineRenderer* line = GetComponent<Engine::LineRenderer>();
    if (!line) line = &GetGameObject().AddComponent<Engine::LineRenderer>();
    line->useWorldSpace = false;
    line->colorGradient = lineColorGradient;
    lr.Reset(line);
    timeline.Reset(TakeTimeline(*this, MissingTimeline::Plain));
    StartRoutine(Redraw());
}

Engine::Routine LineDraw::Redraw() {
    for (;;) {
        // Looked up on each pass; if the renderer is missing, the pass is skipped but the routine
        // keeps waiting for the next.
        if (Engine::LineRenderer* line = GetComponent<Engine::LineRenderer>()) {
            line->SetPositionCount(lengthOfLineRenderer);
            for (int i = 0; i < lengthOfLineRenderer; ++i) {
                const float along = Engine::Random::Range(minDistance, maxDistance);
                const float radius = Engine::Random::Range(minRadius, maxRadius);
                // `along` scales the index, so with 7 .. 8 point 2 lands between x = 14 and 16.
                // The height is the sine of the index in radians and the same in each layout; the
                // random radius becomes the depth.
                line->SetPosition(i, {static_cast<float>(i) * along, std::sin(static_cast<float>(i)), radius});
            }
            if (lineMaterials.empty()) {
                if (!reportedNoMaterials)
                    Engine::Log::ErrorFormat("LineDraw on {0} has no line materials to choose from", Name());
                reportedNoMaterials = true;
            } else {
                // The upper bound is exclusive, so the pick stays a valid index.
                const int pick = Engine::Random::Range(0, static_cast<int>(lineMaterials.size()));
                line->SetMaterial(lineMaterials[static_cast<std::size_t>(pick)]);
                // Tiling is set after the switch because it belongs to the material now in use.
                if (Engine::MaterialPtr own = line->GetMaterial()) own->SetTextureScale("_MainTex", {tileAmount, 1.0f});
            }
        }
        co_await Engine::WaitForSeconds{animationSpeed};
    }
}

void LineDraw::Tick() {
    Engine::LineRenderer* line = lr.Get();
    if (!line) return;
    // Either a taper that peaks a quarter of the way along or a constant width. It is rebuilt each
    // frame, so changing `useCurve` shows at the next tick.
    lineCurve = useCurve ? Engine::AnimationCurve({{0.0f, 0.0f}, {0.25f, 1.0f}, {1.0f, 0.0f}})
                         : Engine::AnimationCurve({{0.0f, 1.0f}, {1.0f, 1.0f}});
    line->widthCurve = lineCurve;
    if (const Engine::Timeline* clock = timeline.Get())
        if (Engine::MaterialPtr own = line->GetMaterial())
            own->SetTextureOffset("_MainTex", {static_cast<float>(clock->Time()) * scrollSpeed, 0.0f});
    // Scales the whole width curve, so the line flickers without changing its shape.
    line->widthMultiplier = Engine::Random::Range(minLineWidth, maxLineWidth);
}

}  // namespace Common
