#pragma once
// The audio middleware of a world, as a recorder: named sound events start voices, and the global
// mute, pause, resume and stop calls change their state. Nothing is heard headless; every call is
// kept in order so tests and the transcript can read what was played and when.
//
// The sound bank (DefineEvent) says which bus an event plays on and how long its voice lasts; a voice
// of an event with a length ends by itself after that many seconds of unscaled time (paused voices
// stand still, muted ones go on). Events the bank does not know play on no bus until stopped. As
// middleware does, an event plays at most VoicesPerEvent voices at once: one more ends its oldest,
// so one-shots the bank gives no length cannot pile up over a long run.
//
// Names (events, buses, emitters) are kept once each, the first time they are seen, and calls and
// voices refer to them, so playing a sound in steady play takes nothing from the heap. The store of
// names has room made with the middleware, so the first sound of a new emitter (a pooled enemy's
// first cry) takes nothing from it either until that room is used up. The log of
// calls keeps the latest RecordLimit calls; the counts of plays and calls cover every call since the
// last ClearRecord.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioBus.h"
#include "engine/core/Handle.h"
#include "engine/core/Subsystem.h"

namespace Engine {

class GameObject;

enum class AudioCallKind {
    PostEvent,
    MuteAll,
    UnmuteAll,
    PauseAll,
    ResumeAll,
    StopAll,
    PauseMixer,
    ResumeMixer,
    StopEmitter,
    StopBusOnEmitter,
    MuteBus,
    UnmuteBus,
};

struct AudioCall {
    std::uint64_t frame = 0;
    AudioCallKind kind = AudioCallKind::PostEvent;
    std::string_view name;     // the sound event, for PostEvent; the bus, for the bus calls
    std::string_view emitter;  // the emitting object's name, "" for none
};

struct AudioVoice {
    std::uint32_t id = 0;
    std::string_view event;
    Handle<GameObject> emitter;
    bool paused = false;
    std::string_view bus;
    double length = 0.0;  // seconds; 0: until stopped
    double elapsed = 0.0;
};

class AudioMiddleware : public Subsystem {
public:
    static constexpr std::size_t RecordLimit = 4096;
    static constexpr int VoicesPerEvent = 64;

    explicit AudioMiddleware(World& world);

    // The current world's middleware.
    static AudioMiddleware& Get();

    void FrameStart(World& world) override;

    // The sound bank: `eventName` plays on `bus` (created when new; "" for none) for `length` seconds
    // (0: until stopped).
    void DefineEvent(std::string eventName, std::string bus, double length);
    // The bus of that name, none when the bank has no such bus.
    AudioBus* GetBus(std::string_view name);

    // Starts a voice of the named event on `emitter` (none: a 2D voice). Returns its id.
    std::uint32_t PostEvent(std::string_view eventName, GameObject* emitter = nullptr);
    void MuteAll();
    void UnmuteAll();
    void PauseAll();
    void ResumeAll();
    void StopAll();
    // Ends every voice playing on `emitter`.
    void StopAllOn(const GameObject& emitter);
    // Ends the voices of `emitter` that play on the bus `bus` (the sound group of a looping sound).
    void StopBusOn(std::string_view bus, const GameObject& emitter);
    // Voices of `eventName` playing on `emitter` now.
    int PlayingCount(std::string_view eventName, const GameObject& emitter) const;
    void PauseMixer();
    void ResumeMixer();
    // Mutes or unmutes one bus (made when the bank has no bus of that name), whatever the global mute.
    void SetBusMute(std::string_view bus, bool mute);

    bool IsMuted() const { return muted; }
    bool IsPaused() const { return paused; }
    bool IsMixerPaused() const { return mixerPaused; }
    const std::vector<AudioVoice>& Voices() const { return voices; }

    // The latest calls, oldest first (at most RecordLimit).
    const std::vector<AudioCall>& Calls() const { return calls; }
    // How often a sound event was posted.
    int PlayedCount(std::string_view eventName) const;
    int CallCount(AudioCallKind kind) const;
    void ClearRecord();

private:
    struct EventDefinition {
        std::string_view bus;
        double length = 0.0;
    };

    struct KeptName {
        std::string_view name;  // into a block of nameBlocks
        int played = 0;         // posted as an event since the last ClearRecord
    };
    static constexpr std::size_t NameRoom = 512;
    static constexpr std::size_t NameBlockBytes = 8192;

    // The kept copy of a name, made the first time it is seen.
    std::string_view Intern(std::string_view name) { return Keep(name).name; }
    KeptName& Keep(std::string_view name);
    const KeptName* FindKept(std::string_view name) const;
    void Record(AudioCallKind kind, std::string_view name = {}, std::string_view emitter = {});
    void VoiceEnded(const AudioVoice& voice);

    World* world;
    bool muted = false;
    bool paused = false;
    bool mixerPaused = false;
    std::uint32_t nextVoice = 1;
    std::vector<AudioVoice> voices;
    std::vector<AudioCall> calls;
    // Every name seen, in name order; their characters in blocks that never move, the last one
    // filled up to nameBlockUsed.
    std::vector<KeptName> names;
    std::vector<std::unique_ptr<char[]>> nameBlocks;
    std::size_t nameBlockUsed = 0, nameBlockSize = 0;
    int callCounts[static_cast<int>(AudioCallKind::UnmuteBus) + 1] = {};
    std::map<std::string, EventDefinition, std::less<>> bank;
    std::map<std::string, AudioBus, std::less<>> buses;
};

}  // namespace Engine
