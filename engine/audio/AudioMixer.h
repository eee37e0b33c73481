#pragma once
// The engine's audio mixer of a world and its snapshots (named mixer states). Headless, a transition
// only records which snapshot the mixer moves to and over how long.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Subsystem.h"

namespace Engine {

class World;

struct AudioMixerSnapshot {
    std::string name;

    // Moves the current world's mixer to this snapshot over `seconds`.
    void TransitionTo(float seconds) const;
};

struct AudioMixerTransition {
    std::uint64_t frame = 0;
    std::string snapshot;
    float seconds = 0.0f;
};

class AudioMixer : public Subsystem {
public:
    explicit AudioMixer(World& world) : world(&world) {}

    static AudioMixer& Get();

    void TransitionTo(const AudioMixerSnapshot& snapshot, float seconds);
    // The snapshot of the last transition, "" before any.
    const std::string& CurrentSnapshot() const { return current; }
    const std::vector<AudioMixerTransition>& Transitions() const { return transitions; }

private:
    World* world;
    std::string current;
    std::vector<AudioMixerTransition> transitions;
};

}  // namespace Engine
