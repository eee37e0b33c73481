#pragma once
// A list of events, each raised a set time after the component's object is activated (on its
// timeline, or on the engine clock without one); once the longest has fired the object can switch
// itself off, destroy itself or start over.
//
// A restart pass repeats the first pass exactly (offset durations, muted entries skipped), so its
// closing test holds again and a restarting timer keeps cycling.
#include <string>
#include <vector>

#include "engine/core/BindableEvent.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace Engine {
class Timeline;
}

class TimerEvents : public Engine::Component {
public:
    struct instanceList {
        std::string note;
        bool mute = false;
        float duration = 0.0f;
        Engine::BindableEvent<> thisEvent;
        float useDuration = 0.0f;
    };

    TimerEvents() = default;

    // Editor-set.
    bool disableOnFinish = false;
    bool destroyOnFinish = false;
    bool restart = false;
    float offset = 0.0f;
    Engine::Ref<Engine::Timeline> timeline;
    bool ignoreTimeline = false;
    std::vector<instanceList> InstanceList;

    bool ReadyToClose() const { return readyToClose; }
    float HighestTime() const { return highestTime; }

    void PlayTimer(float duration, const Engine::BindableEvent<>& event);

    void OnCreate() override;
    void OnActivate() override;
    void Tick() override;

private:
    void StartPass();
    Engine::Routine EntryRoutine(float duration, std::size_t entry);
    Engine::Routine EventRoutine(float duration, Engine::BindableEvent<> event);
    Engine::Routine Wait(float duration);

    Engine::RunState<bool> readyToClose;
    Engine::RunState<float> highestTime{0.0f};
    Engine::RunState<std::vector<float>> Timeslist;
};
