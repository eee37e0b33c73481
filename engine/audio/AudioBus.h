#pragma once
// A mixing bus of the sound bank: its name, how many voices play on it, and whether it is muted. The
// world's audio middleware keeps its buses as long as it lives, and counts their voices.
#include <string>
#include <utility>

namespace Engine {

class AudioBus {
public:
    explicit AudioBus(std::string name) : name(std::move(name)) {}
    const std::string& Name() const { return name; }
    // Voices playing on this bus now (paused ones included).
    int ActiveVoices() const { return activeVoices; }
    // A muted bus goes on playing its voices unheard.
    bool IsMuted() const { return muted; }

private:
    friend class AudioMiddleware;
    std::string name;
    int activeVoices = 0;
    bool muted = false;
};

}  // namespace Engine
