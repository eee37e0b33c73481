#pragma once
// A drawn polyline: its points and how they are read, its colours along the line and its width
// (the width curve over 0..1 along the line, times the multiplier). Headless, it is plain state that
// tests and the transcript read; the component's enabled flag is whether it shows.
#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Gradient.h"
#include "engine/math/Math.h"
#include "engine/render/Renderer.h"

namespace Engine {

// View: the line faces the camera. Local: it lies in its transform's plane.
enum class LineAlignment { View, Local };

class LineRenderer : public Renderer {
public:
    LineRenderer() = default;

    bool useWorldSpace = true;
    LineAlignment alignment = LineAlignment::View;
    Gradient colorGradient;
    AnimationCurve widthCurve = AnimationCurve({CurveKey{0.0f, 1.0f}});
    float widthMultiplier = 1.0f;

    int PositionCount() const { return static_cast<int>(positions.size()); }
    void SetPositionCount(int count) { positions.resize(count > 0 ? static_cast<std::size_t>(count) : 0u, Vector3(0.0f)); }
    // An index past the end grows the line to hold it; a negative one is ignored.
    void SetPosition(int index, const Vector3& position) {
        if (index < 0) return;
        if (index >= PositionCount()) SetPositionCount(index + 1);
        positions[static_cast<std::size_t>(index)] = position;
    }
    Vector3 GetPosition(int index) const {
        return index >= 0 && index < PositionCount() ? positions[static_cast<std::size_t>(index)] : Vector3(0.0f);
    }

private:
    std::vector<Vector3> positions = std::vector<Vector3>(2, Vector3(0.0f));
};

}  // namespace Engine
