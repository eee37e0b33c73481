#pragma once
// A flickering procedural line: every `animationSpeed` seconds (engine time) its points are laid out
// anew at random and it takes a random one of `lineMaterials`; every frame its width flickers and its
// texture scrolls on the timeline. The redraw and the flicker go on while the game is paused; only
// the scroll follows the timeline.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Gradient.h"
#include "engine/render/LineRenderer.h"
#include "engine/timecontrol/Timeline.h"

namespace Common {

class LineDraw : public Engine::Component {
public:
    LineDraw() = default;

    float animationSpeed = 0.15f;
    std::vector<Engine::MaterialPtr> lineMaterials;
    Engine::Gradient lineColorGradient;
    float tileAmount = 5.0f;
    float scrollSpeed = 1.0f;
    int lengthOfLineRenderer = 5;
    float minDistance = 7.0f;
    float maxDistance = 8.0f;
    float minRadius = 0.0f;
    float maxRadius = 1.0f;
    float minLineWidth = 0.01f;
    float maxLineWidth = 0.5f;
    Engine::AnimationCurve lineCurve;
    bool useCurve = true;
    Engine::RunState<Engine::Handle<Engine::LineRenderer>> lr;
    Engine::RunState<Engine::Handle<Engine::Timeline>> timeline;

    void OnBegin() override;
    void Tick() override;

private:
    Engine::Routine Redraw();
    Engine::RunState<bool> reportedNoMaterials;
};

}  // namespace Common
