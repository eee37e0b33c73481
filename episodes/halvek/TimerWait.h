#pragma once
// The level script's timer: when its object is switched on, each of its entries waits its delay
// (its own duration plus the timer's offset) and then shows or hides its objects. The entry with the
// longest delay closes the timer, which then switches itself off, runs its schedule again, or rests.
// Delays run on the episode's timeline, or on the engine's clock when the timer ignores it.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace Engine {
class Timeline;
}

namespace Halvek {

class HalvekGameplayManager;

class TimerWait : public Engine::Component {
public:
    struct instanceList {
        std::string note;
        // Skipped: neither runs nor counts for the longest delay.
        bool mute = false;
        bool show = false;
        float duration = 0.0f;
        std::vector<Engine::Ref<Engine::GameObject>> usedObject;
        // duration + the timer's offset, as of the last start.
        float useDuration = 0.0f;
    };

    // Scene settings.
    bool disableOnFinish = false;
    bool restart = false;
    float offset = 0.0f;
    bool readyToClose = false;
    float highestTime = 0.0f;
    Engine::Ref<Engine::Timeline> timeline;
    Engine::Ref<HalvekGameplayManager> halvekGameplaymanagerRef;
    bool ignoreTimeline = false;
    std::vector<instanceList> InstanceList;
    std::vector<float> Timeslist;

    void OnBegin() override;
    void OnActivate() override;
    void Tick() override;

    // Starts one timed entry: after `duration` seconds the objects are shown or hidden.
    void PlayTimer(float duration, bool show, std::vector<Engine::Ref<Engine::GameObject>> usedObject);

private:
    Engine::Routine SetUp();
    Engine::Routine TimedEntry(float duration, bool show, std::size_t entry);
    Engine::Routine TimedObjects(float duration, bool show, std::vector<Engine::Ref<Engine::GameObject>> objects);
    void StartEntries();
    void TakeTimeline();
    const Engine::ClockSource* Clock() const;
    void Apply(const std::vector<Engine::Ref<Engine::GameObject>>& objects, bool show);
    void Closes(float duration);
};

}  // namespace Halvek
