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
    MobileFramerateDisplay(const MobileFramerateDisplay& other)
        : Engine::Component(other),
          FramerateText(other.FramerateText),
          AvgText(other.AvgText),
          TimeText(other.TimeText),
          Offset(other.Offset),
          AverageIntervals(other.AverageIntervals),
          InitWaitTime(other.InitWaitTime) {}

    Engine::Handle<Engine::TextMesh> FramerateText;
    Engine::Handle<Engine::TextMesh> AvgText;
    Engine::Handle<Engine::TextMesh> TimeText;
    Engine::Vector3 Offset{0.0f, 0.5f, 3.5f};
    Engine::Vector3 AverageIntervals{10.0f, 20.0f, 30.0f};
    int currentFramerate = 0;
    int minFramerate = 0;
    int maxFramerate = 0;
    int avg1 = 0;
    int avg2 = 0;
    int avg3 = 0;
    int sum = 0;
    int counter = 0;
    float time = 0.0f;
    bool beginRecording = false;
    bool avg1Set = false;
    bool avg2Set = false;
    bool avg3Set = false;
    float updateTime = 0.0f;
    float InitWaitTime = 8.0f;

    void OnActivate() override;
    void Tick() override;

private:
    void Measure(float delta);
    void TakeAverages();
    bool reportedStill = false;
};

}  // namespace Common::Scripts
