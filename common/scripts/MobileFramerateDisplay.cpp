/*
 * Turns frame durations into frame rates on three text meshes. Activation resets the extremes and
 * attaches the object to the main camera. Tick waits out the warm-up, then hands each frame to
 * Measure, which adds to sum and counter, before TakeAverages reads them. The time field counts
 * the warm-up first and then, from zero, the measured seconds.
 */
#include "common/scripts/MobileFramerateDisplay.h"

#include <algorithm>

#include <fmt/format.h>

#include "common/MainCamera.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace Common::Scripts {

namespace {

void Show(const Engine::Handle<Engine::TextMesh>& text, std::string value) {
    if (Engine::TextMesh* mesh = text.Get()) mesh->text = std::move(value);
}

}  // namespace

void MobileFramerateDisplay::OnActivate() {
    // The high minimum and the zero maximum let the first measured frame set both: at 72 frames a
    // second, each becomes 72.
    minFramerate = 10000;
    maxFramerate = 0;
    if (Engine::Camera* camera = FindMainCamera(GetWorld())) {
        Engine::Transform& t = GetTransform();
        t.SetParent(&camera->GetTransform(), false);
        t.SetLocalPosition(Engine::Vector::Zero());
        t.SetLocalRotation(Engine::Quat::Identity());
        t.Translate(Offset);
    } else {
        Engine::Log::WarningFormat("MobileFramerateDisplay on {0} found no main camera to ride on", Name());
    }
    Show(AvgText, fmt::format("{} / {} / {}", AverageIntervals.x, AverageIntervals.y, AverageIntervals.z));
}

void MobileFramerateDisplay::Tick() {
    const float delta = Engine::Time::DeltaTime();
    time += delta;
    if (!beginRecording) {
        if (time >= InitWaitTime) {
            time = 0.0f;
            beginRecording = true;
        }
        return;
    }
    Measure(delta);
    TakeAverages();
}

void MobileFramerateDisplay::Measure(float delta) {
    // A frame of no time (the engine's clock stopped) has no rate; it is left out of the averages.
    if (!(delta > 0.0f)) {
        if (!reportedStill) Engine::Log::Warning("MobileFramerateDisplay: a frame of no time is not measured");
        reportedStill = true;
        return;
    }
    // A frame of 0.0139 s gives 1 / 0.0139 = 71.9, which is rounded to 72; the rounded rate is
    // what goes into the sum.
    currentFramerate = Engine::Mathf::RoundToInt(1.0f / delta);
    sum += currentFramerate;
    counter += 1;
    Show(TimeText, fmt::format("{}", Engine::Mathf::TruncateToInt(time)));
    minFramerate = std::min(minFramerate, currentFramerate);
    maxFramerate = std::max(maxFramerate, currentFramerate);
    updateTime += delta;
    // At 0.0139 s a frame, ten frames add up to 0.139 s and the eleventh refreshes the text.
    if (updateTime >= 0.15f) {
        updateTime = 0.0f;
        Show(FramerateText, fmt::format("{} / {} / {}", currentFramerate, minFramerate, maxFramerate));
    }
}

void MobileFramerateDisplay::TakeAverages() {
    // Until a frame has been measured, the division below would be by zero.
    if (counter == 0) return;
    // The mean of the per-frame rates since measuring began, with the fraction dropped: a sum of
    // 215 over 3 frames gives 71.
    const int mean = sum / counter;
    // The intervals are in minutes, so the default 10 takes this mean at 600 s; the flag then
    // keeps later frames from changing it.
    if (!avg1Set && time >= AverageIntervals.x * 60.0f) {
        avg1Set = true;
        avg1 = mean;
        Show(AvgText, fmt::format("{} / 0 / 0", avg1));
    }
    if (!avg2Set && time >= AverageIntervals.y * 60.0f) {
        avg2Set = true;
        avg2 = mean;
        Show(AvgText, fmt::format("{} / {} / 0", avg1, avg2));
    }
    if (!avg3Set && time >= AverageIntervals.z * 60.0f) {
        avg3Set = true;
        avg3 = mean;
        Show(AvgText, fmt::format("{} / {} / {}", avg1, avg2, avg3));
    }
}

}  // namespace Common::Scripts
