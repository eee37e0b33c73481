#include "engine/audio/AudioMiddleware.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace Engine {

AudioMiddleware& AudioMiddleware::Get() { return World::Current()->GetSubsystem<AudioMiddleware>(); }

void AudioMiddleware::Record(AudioCallKind kind, std::string name, std::string emitter) {
    calls.push_back(AudioCall{world->GetTime().frameCount, kind, std::move(name), std::move(emitter)});
}

std::uint32_t AudioMiddleware::PostEvent(std::string_view eventName, GameObject* emitter) {
    Record(AudioCallKind::PostEvent, std::string(eventName), emitter ? emitter->Name() : std::string());
    const std::uint32_t id = nextVoice++;
    voices.push_back(AudioVoice{id, std::string(eventName), Handle<GameObject>(emitter), paused});
    return id;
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
    voices.clear();
    Record(AudioCallKind::StopAll);
}
void AudioMiddleware::PauseMixer() {
    mixerPaused = true;
    Record(AudioCallKind::PauseMixer);
}
void AudioMiddleware::ResumeMixer() {
    mixerPaused = false;
    Record(AudioCallKind::ResumeMixer);
}

int AudioMiddleware::PlayedCount(std::string_view eventName) const {
    return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const AudioCall& c) {
        return c.kind == AudioCallKind::PostEvent && c.name == eventName;
    }));
}

int AudioMiddleware::CallCount(AudioCallKind kind) const {
    return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const AudioCall& c) { return c.kind == kind; }));
}

}  // namespace Engine
