#pragma once
// A renderer of the trail a moving object leaves behind. Headless: its materials, its enabled flag,
// how long a point of the trail lasts (`time`, seconds), whether it is laying new points
// (`emitting`), and how often its points were cleared.
#include "engine/core/RunState.h"
#include "engine/render/Renderer.h"

namespace Engine {

class TrailRenderer : public Renderer {
public:
    TrailRenderer() = default;

    float time = 5.0f;
    bool emitting = true;

    // Removes the points laid so far.
    void Clear() { clears = clears + 1; }
    int ClearCount() const { return clears; }

private:
    RunState<int> clears{0};
};

}  // namespace Engine
