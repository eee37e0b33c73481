#pragma once
// The audio middleware of a world, as a recorder: named sound events start voices, and the global
// mute, pause, resume and stop calls change their state. Nothing is heard headless; every call is
// kept in order so tests and the transcript can read what was played and when.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Subsystem.h"

namespace Engine {

class GameObject;

enum class AudioCallKind { PostEvent, MuteAll, UnmuteAll, PauseAll, ResumeAll, StopAll, PauseMixer, ResumeMixer };

struct AudioCall {
    std::uint64_t frame = 0;
    AudioCallKind kind = AudioCallKind::PostEvent;
    std::string name;     // the sound event, for PostEvent
    std::string emitter;  // the emitting object's name, "" for none
};

struct AudioVoice {
    std::uint32_t id = 0;
    std::string event;
    Handle<GameObject> emitter;
    bool paused = false;
};

class AudioMiddleware : public Subsystem {
public:
    explicit AudioMiddleware(World& world) : world(&world) {}

    // The current world's middleware.
    static AudioMiddleware& Get();

    // Starts a voice of the named event on `emitter` (none: a 2D voice). Returns its id.
    std::uint32_t PostEvent(std::string_view eventName, GameObject* emitter = nullptr);
    void MuteAll();
    void UnmuteAll();
    void PauseAll();
    void ResumeAll();
    void StopAll();
    void PauseMixer();
    void ResumeMixer();

    bool IsMuted() const { return muted; }
    bool IsPaused() const { return paused; }
    bool IsMixerPaused() const { return mixerPaused; }
    const std::vector<AudioVoice>& Voices() const { return voices; }

    const std::vector<AudioCall>& Calls() const { return calls; }
    // How often a sound event was posted.
    int PlayedCount(std::string_view eventName) const;
    int CallCount(AudioCallKind kind) const;
    void ClearRecord() { calls.clear(); }

private:
    void Record(AudioCallKind kind, std::string name = {}, std::string emitter = {});

    World* world;
    bool muted = false;
    bool paused = false;
    bool mixerPaused = false;
    std::uint32_t nextVoice = 1;
    std::vector<AudioVoice> voices;
    std::vector<AudioCall> calls;
};

}  // namespace Engine
