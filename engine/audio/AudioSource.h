#pragma once
// A sound source on an object playing one clip. Nothing is heard headless: a source plays for its
// clip's length of unscaled time (the game's clocks do not slow it) and then reads as stopped.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.h"

namespace Engine {

struct AudioClip {
    std::string name;
    float length = 0.0f;  // seconds
};

class AudioSource : public Component {
public:
    std::shared_ptr<const AudioClip> clip;

    // Starts the clip from its beginning; without a clip, nothing plays.
    void Play();
    void Stop();
    bool IsPlaying() const;
    // How often Play started the clip.
    int PlayCount() const { return playCount; }

private:
    double startedAt = 0.0;
    bool playing = false;
    int playCount = 0;
};

}  // namespace Engine
