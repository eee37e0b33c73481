#pragma once
// Plays one random voice line of several sources, never over a line still playing, and holds an
// animator's bool (a talking flag) up for the line's length.
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace Common::Scripts::Audio {

class PlayRandomAudioClip : public Engine::Component {
public:
    Engine::Handle<Engine::Animator> animatorController;
    std::string parameter;
    std::vector<Engine::Handle<Engine::AudioSource>> source;
    int arrayIndex = 0;
    Engine::Handle<Engine::AudioSource> activeSource;
    // A playing line is never interrupted.
    bool interruptable = false;
    float waitTime = 0.0f;

    // Without sources, logs once and plays nothing.
    void PlayRandomClip();
    bool FlagRaised() const { return activeProcess.IsRunning(); }

private:
    Engine::Routine HoldFlag();

    Engine::RoutineHandle activeProcess;
    bool reportedEmpty = false;
};

}  // namespace Common::Scripts::Audio
