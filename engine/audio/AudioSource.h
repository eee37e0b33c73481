#pragma once
// A sound source on an object playing one clip. Nothing is heard headless: a source plays from its
// play position to its clip's end on unscaled time (the game's clocks do not slow it) and then reads
// as stopped. The play position set while stopped is where the next Play starts.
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

    // Starts the clip from the play position set since it last stopped (its beginning otherwise);
    // without a clip, nothing plays.
    void Play();
    // Stops and puts the play position back to the beginning.
    void Stop();
    bool IsPlaying() const;
    // How often Play started the clip.
    int PlayCount() const { return playCount; }

    // 0 to 1; values outside are clamped.
    float Volume() const { return volume; }
    void SetVolume(float value);
    // The play position in seconds: where the clip plays now, or where the next Play starts. Set
    // values are clamped into the clip.
    double Time() const;
    void SetTime(double seconds);

private:
    double startedAt = 0.0;
    double startPosition = 0.0;
    float volume = 1.0f;
    bool playing = false;
    int playCount = 0;
};

}  // namespace Engine
