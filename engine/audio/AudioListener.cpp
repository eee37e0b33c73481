/*
 * Finds listeners by searching the current world on each call, so no list is kept here that could
 * go stale. A listener being activated runs the same search over its own world and turns the
 * others off, which is what leaves Active with a single candidate.
 */
#include "engine/audio/AudioListener.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Engine {

AudioListener* AudioListener::Active() {
    World* world = World::Current();
    if (!world) return nullptr;
    std::vector<AudioListener*> listeners;
    world->FindObjectsOfType<AudioListener>(listeners);
    for (AudioListener* l : listeners)
        if (l->IsActiveAndEnabled()) return l;
    return nullptr;
}

int AudioListener::EnabledCount() {
    World* world = World::Current();
    if (!world) return 0;
    std::vector<AudioListener*> listeners;
    world->FindObjectsOfType<AudioListener>(listeners);
    int count = 0;
    for (AudioListener* l : listeners) count += l->IsActiveAndEnabled() ? 1 : 0;
    return count;
}

void AudioListener::OnActivate() {
    std::vector<AudioListener*> listeners;
    GetWorld().FindObjectsOfType<AudioListener>(listeners);
    for (AudioListener* other : listeners) {
        if (other == this || !other->IsActiveAndEnabled()) continue;
        Log::Warning(fmt::format("Audio listener on '{0}' enabled; the one on '{1}' is switched off.", Name(),
                                 other->Name()));
        // The search result is a separate vector, so switching a component off does not disturb
        // this loop.
        other->SetEnabled(false);
    }
}

}  // namespace Engine
