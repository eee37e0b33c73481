#pragma once
// A particle emitter. Headless no particle exists; the system keeps the times that say what a real
// one would be doing. A cycle lasts `duration` seconds and starts again while `loop` is set; each
// particle lives `startLifetime` seconds. Time runs on the engine's scaled time times the simulation
// speed. Play starts emitting; Stop ends the emission, and the particles already out live on unless
// it clears them; a cycle that does not loop ends its emission by itself. The system plays (and is
// alive) while it emits or particles remain. Deactivating its object stops it and clears its
// particles; with `playOnAwake` every activation plays it. A copy starts stopped.
#include "engine/core/Component.h"

namespace Engine {

enum class ParticleSystemStopBehavior { StopEmittingAndClear, StopEmitting };

class ParticleSystem : public Component {
public:
    // Scene settings.
    float duration = 5.0f;
    bool loop = true;
    float startLifetime = 5.0f;
    // Off by default: content asks for it where a system should start with its object.
    bool playOnAwake = false;
    // Module switches and values the game sets; the headless emitter only keeps them.
    bool emissionEnabled = true;
    bool velocityOverLifetimeEnabled = false;
    float shapeRadius = 1.0f;

    // Starts a new cycle unless it is emitting already. Every call is counted.
    void Play();
    void Stop(ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    // Removes the particles that are out; an emission under way goes on.
    void Clear();
    bool IsEmitting() const;
    bool IsAlive() const;
    bool IsPlaying() const { return IsAlive(); }
    bool IsStopped() const { return !IsAlive(); }
    // Seconds of the system's own time since the last start.
    double Time() const;
    int PlayCount() const { return playback.playCount; }

    // Speeds its time up or down from now on (1: engine time); negative values are refused.
    float SimulationSpeed() const { return simulationSpeed; }
    void SetSimulationSpeed(float value);

    void OnActivate() override;
    void OnDeactivate() override;

private:
    // What a copy must not take over: it starts afresh whenever the component is copied.
    struct Playback {
        bool started = false;
        double segmentStart = 0.0;  // engine time at the last start or speed change
        double elapsedBefore = 0.0;  // system time up to segmentStart
        double emissionEnd = 0.0;    // system time at which the emission ends (huge while looping)
        double clearedAt = -1.0;     // system time of the last clear
        int playCount = 0;
    };
    double Now() const;

    float simulationSpeed = 1.0f;
    RunState<Playback> playback;
};

}  // namespace Engine
