/*
 * Works out what the emitter is doing from a few recorded times, with no per-frame update. Time
 * converts engine time to system time; Play restarts that clock, Stop and Clear mark points on it,
 * and the queries compare the present against those marks.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/World.h"

namespace Engine {

double ParticleSystem::Now() const { return GetWorld().GetTime().time; }

double ParticleSystem::Time() const {
    if (!playback.started) return 0.0;
    // With 3 s banked and 4 s of engine time since at speed 2, this gives 3 + 4 * 2 = 11.
    return playback.elapsedBefore + (Now() - playback.segmentStart) * static_cast<double>(simulationSpeed);
}

bool ParticleSystem::IsEmitting() const { return playback.started && Time() < playback.emissionEnd; }

bool ParticleSystem::IsAlive() const {
    if (!playback.started) return false;
    const double t = Time();
    if (t < playback.emissionEnd) return true;
    // Particles made after the last clear live on for their lifetime.
    return playback.emissionEnd > playback.clearedAt && t < playback.emissionEnd + static_cast<double>(startLifetime);
}

void ParticleSystem::Play() {
    ++playback.playCount;
    if (IsEmitting()) return;
    playback.started = true;
    playback.segmentStart = Now();
    playback.elapsedBefore = 0.0;
    playback.emissionEnd = loop ? std::numeric_limits<double>::max() : static_cast<double>(std::max(duration, 0.0f));
    playback.clearedAt = -1.0;
}

void ParticleSystem::Stop(ParticleSystemStopBehavior behavior) {
    if (!playback.started) return;
    const double t = Time();
    // An end already passed stays: a 5 s cycle stopped at 8 keeps 5, so its particles gain no
    // extra life.
    playback.emissionEnd = std::min(playback.emissionEnd, t);
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) playback.clearedAt = t;
}

void ParticleSystem::Clear() {
    if (playback.started) playback.clearedAt = Time();
}

void ParticleSystem::SetSimulationSpeed(float value) {
    if (!std::isfinite(value) || value < 0.0f) return;
    // Elapsed time is banked at the old speed before the segment restarts; changing the speed
    // first would rescale time already past.
    playback.elapsedBefore = Time();
    playback.segmentStart = Now();
    simulationSpeed = value;
}

void ParticleSystem::OnActivate() {
    if (playOnAwake) Play();
}

void ParticleSystem::OnDeactivate() { Stop(ParticleSystemStopBehavior::StopEmittingAndClear); }

}  // namespace Engine
