/*
 * Turns posted events into voices and keeps the bus counts, the name store and the call log in
 * step with them. PostEvent keeps the name, logs the call, ends the oldest voice if the event is
 * full, then adds the new one with the bus and length the bank gives; FrameStart and the stop
 * calls take voices out again. Voices, calls and bank entries hold views into the name blocks, so
 * those blocks must stay in place as long as the middleware lives.
 */
#include "engine/audio/AudioMiddleware.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace Engine {

// Call only while a world is current.
AudioMiddleware& AudioMiddleware::Get() { return World::Current()->GetSubsystem<AudioMiddleware>(); }

AudioMiddleware::AudioMiddleware(World& world) : world(&world) {
    names.reserve(NameRoom);
    nameBlocks.reserve(8);
    nameBlocks.push_back(std::make_unique<char[]>(NameBlockBytes));
    nameBlockSize = NameBlockBytes;
}

// The binary search also gives the place to insert, which keeps the names sorted for the next
// search. The reference holds only until another new name is inserted, as that shifts or moves the
// entries.
AudioMiddleware::KeptName& AudioMiddleware::Keep(std::string_view name) {
    const auto at = std::lower_bound(names.begin(), names.end(), name,
                                     [](const KeptName& kept, std::string_view n) { return kept.name < n; });
    if (at != names.end() && at->name == name) return *at;
    // With 8000 of 8192 bytes used, a 300-byte name opens a new block and the last 192 bytes stay
    // empty; a 10000-byte name gets a block of exactly its size.
    if (nameBlockSize - nameBlockUsed < name.size()) {
        nameBlockSize = std::max(NameBlockBytes, name.size());
        nameBlocks.push_back(std::make_unique<char[]>(nameBlockSize));
        nameBlockUsed = 0;
    }
    char* kept = nameBlocks.back().get() + nameBlockUsed;
    std::copy(name.begin(), name.end(), kept);
    nameBlockUsed += name.size();
    return *names.insert(at, KeptName{std::string_view(kept, name.size())});
}

const AudioMiddleware::KeptName* AudioMiddleware::FindKept(std::string_view name) const {
    const auto at = std::lower_bound(names.begin(), names.end(), name,
                                     [](const KeptName& kept, std::string_view n) { return kept.name < n; });
    return at != names.end() && at->name == name ? &*at : nullptr;
}

void AudioMiddleware::Record(AudioCallKind kind, std::string_view name, std::string_view emitter) {
    ++callCounts[static_cast<int>(kind)];
    if (calls.capacity() < RecordLimit) calls.reserve(RecordLimit);
    // A long run keeps its latest half-limit of calls and goes on; the counts stay whole.
    if (calls.size() >= RecordLimit) calls.erase(calls.begin(), calls.begin() + RecordLimit / 2);
    calls.push_back(AudioCall{world->GetTime().frameCount, kind, name.empty() ? name : Intern(name),
                              emitter.empty() ? emitter : Intern(emitter)});
}

void AudioMiddleware::ClearRecord() {
    calls.clear();
    // The names themselves stay, since voices and bank entries still refer to them.
    for (KeptName& kept : names) kept.played = 0;
    for (int& count : callCounts) count = 0;
}

void AudioMiddleware::DefineEvent(std::string eventName, std::string bus, double length) {
    if (!bus.empty()) buses.try_emplace(bus, bus);
    // Its name kept now, so posting a defined event never takes memory in play.
    Intern(eventName);
    // Defining an event again replaces its entry, but voices already playing keep the bus and
    // length they copied. A negative or NaN length becomes 0, so the voice plays until stopped.
    bank[std::move(eventName)] = EventDefinition{bus.empty() ? std::string_view() : Intern(bus), length > 0.0 ? length : 0.0};
}

AudioBus* AudioMiddleware::GetBus(std::string_view name) {
    auto found = buses.find(name);
    return found == buses.end() ? nullptr : &found->second;
}

std::uint32_t AudioMiddleware::PostEvent(std::string_view eventName, GameObject* emitter) {
    KeptName& kept = Keep(eventName);
    ++kept.played;
    // Taken before Record, which may insert a new emitter name and leave `kept` referring to
    // another entry or to freed memory; the characters stay where they are.
    const std::string_view event = kept.name;
    Record(AudioCallKind::PostEvent, event, emitter ? std::string_view(emitter->Name()) : std::string_view());
    // The interned name is one string per event, so its voices are found by address.
    auto oldest = voices.end();
    int playing = 0;
    for (auto it = voices.begin(); it != voices.end(); ++it)
        if (it->event.data() == event.data() && playing++ == 0) oldest = it;
    // Voices are appended and erasing keeps their order, so the first match is the oldest. With 64
    // playing it ends, and the new voice makes 64 again.
    if (playing >= VoicesPerEvent) {
        VoiceEnded(*oldest);
        voices.erase(oldest);
    }
    const std::uint32_t id = nextVoice++;
    AudioVoice voice{id, event, Handle<GameObject>(emitter), paused};
    if (auto definition = bank.find(eventName); definition != bank.end()) {
        voice.bus = definition->second.bus;
        voice.length = definition->second.length;
        if (AudioBus* bus = GetBus(voice.bus)) ++bus->activeVoices;
    }
    // Room for a level's worth of voices at once from the first on.
    if (voices.capacity() < 256) voices.reserve(256);
    voices.push_back(voice);
    return id;
}

// Lowers the bus count only; the caller removes the voice. A voice taken out must pass here
// exactly once, or ActiveVoices drifts.
void AudioMiddleware::VoiceEnded(const AudioVoice& voice) {
    if (AudioBus* bus = GetBus(voice.bus)) --bus->activeVoices;
}

void AudioMiddleware::FrameStart(World& w) {
    const double delta = w.GetTime().unscaledDeltaTime;
    std::erase_if(voices, [&](AudioVoice& voice) {
        if (voice.paused || voice.length <= 0.0) return false;
        voice.elapsed += delta;
        // The tolerance absorbs rounding: ten steps of 0.1 add up to just under 1.0, and a
        // one-second voice still ends on the tenth.
        if (voice.elapsed < voice.length - 1e-9) return false;
        VoiceEnded(voice);
        return true;
    });
}

void AudioMiddleware::MuteAll() {
    muted = true;
    Record(AudioCallKind::MuteAll);
}
void AudioMiddleware::UnmuteAll() {
    muted = false;
    Record(AudioCallKind::UnmuteAll);
}
void AudioMiddleware::PauseAll() {
    // Kept besides the voices' own flags so that a voice posted during the pause starts paused.
    paused = true;
    for (auto& v : voices) v.paused = true;
    Record(AudioCallKind::PauseAll);
}
void AudioMiddleware::ResumeAll() {
    paused = false;
    for (auto& v : voices) v.paused = false;
    Record(AudioCallKind::ResumeAll);
}
void AudioMiddleware::StopAll() {
    for (const auto& voice : voices) VoiceEnded(voice);
    voices.clear();
    Record(AudioCallKind::StopAll);
}
void AudioMiddleware::StopAllOn(const GameObject& emitter) {
    std::erase_if(voices, [&](const AudioVoice& voice) {
        if (voice.emitter.Get() != &emitter) return false;
        VoiceEnded(voice);
        return true;
    });
    Record(AudioCallKind::StopEmitter, {}, emitter.Name());
}
void AudioMiddleware::StopBusOn(std::string_view bus, const GameObject& emitter) {
    std::erase_if(voices, [&](const AudioVoice& voice) {
        if (voice.emitter.Get() != &emitter || voice.bus != bus) return false;
        VoiceEnded(voice);
        return true;
    });
    Record(AudioCallKind::StopBusOnEmitter, bus, emitter.Name());
}
int AudioMiddleware::PlayingCount(std::string_view eventName, const GameObject& emitter) const {
    return static_cast<int>(std::count_if(voices.begin(), voices.end(), [&](const AudioVoice& v) {
        return v.event == eventName && v.emitter.Get() == &emitter;
    }));
}
// Voices are not touched, so FrameStart goes on ageing them.
void AudioMiddleware::PauseMixer() {
    mixerPaused = true;
    Record(AudioCallKind::PauseMixer);
}
void AudioMiddleware::ResumeMixer() {
    mixerPaused = false;
    Record(AudioCallKind::ResumeMixer);
}

void AudioMiddleware::SetBusMute(std::string_view bus, bool mute) {
    if (bus.empty()) return;
    auto found = buses.find(bus);
    if (found == buses.end()) found = buses.try_emplace(std::string(bus), std::string(bus)).first;
    found->second.muted = mute;
    Record(mute ? AudioCallKind::MuteBus : AudioCallKind::UnmuteBus, bus);
}

int AudioMiddleware::PlayedCount(std::string_view eventName) const {
    // Looks up without keeping, so asking about an unknown name adds nothing to the store.
    const KeptName* kept = FindKept(eventName);
    return kept ? kept->played : 0;
}

int AudioMiddleware::CallCount(AudioCallKind kind) const { return callCounts[static_cast<int>(kind)]; }

}  // namespace Engine
