#pragma once
// A frame-rate read-out that rides in front of the main camera: current, minimum and maximum frame
// rates (refreshed every 0.15 s), the seconds measured, and the mean frame rate over the first
// AverageIntervals.x, .y and .z minutes of measuring. The first InitWaitTime seconds after it is
// switched on are not measured.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Math.h"
#include "engine/render/TextMesh.h"

namespace Common::Scripts {

class MobileFramerateDisplay : public Engine::Component {
public:
    MobileFramerateDisplay() = default;

    Engine::Ref<Engine::TextMesh> FramerateText;
    Engine::Ref<Engine::TextMesh> AvgText;
    Engine::Ref<Engine::TextMesh> TimeText;
    Engine::Vector3 Offset{0.0f, 0.5f, 3.5f};
    Engine::Vector3 AverageIntervals{10.0f, 20.0f, 30.0f};
    Engine::RunState<int> currentFramerate;
    Engine::RunState<int> minFramerate;
    Engine::RunState<int> maxFramerate;
    Engine::RunState<int> avg1;
    Engine::RunState<int> avg2;
    Engine::RunState<int> avg3;
    Engine::RunState<int> sum;
    Engine::RunState<int> counter;
    Engine::RunState<float> time;
    Engine::RunState<bool> beginRecording;
    Engine::RunState<bool> avg1Set;
    Engine::RunState<bool> avg2Set;
    Engine::RunState<bool> avg3Set;
    Engine::RunState<float> updateTime;
    float InitWaitTime = 8.0f;

    void OnActivate() override;
    void Tick() override;

private:
    void Measure(float delta);
    void TakeAverages();
    Engine::RunState<bool> reportedStill;
};

}  // namespace Common::Scripts
