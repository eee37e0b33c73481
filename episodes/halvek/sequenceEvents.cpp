/*
 * Shows one object of its list per activation, in turn, keeping the next index in between.
 */
#include "episodes/halvek/sequenceEvents.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace Halvek {

void sequenceEvents::OnActivate() {
    if (!events.empty()) {
        // With three objects the index runs 0, 1, 2, and 3 wraps to 0. An empty reference still
        // uses up its turn.
        if (sequenceEvent >= static_cast<int>(events.size()) || sequenceEvent < 0) sequenceEvent = 0;
        if (Engine::GameObject* next = events[static_cast<std::size_t>(sequenceEvent)].Get()) next->SetActive(true);
        sequenceEvent += 1;
    } else {
        Engine::Log::ErrorFormat("{0} on {1} has no objects to show in turn.", TypeName(), Name());
    }
    GetGameObject().SetActive(false);
}

}  // namespace Halvek
