/*
 * The begin event starts a routine that waits on the timeline and then raises BossEscapeEvent on
 * the same bus.
 */
#include "episodes/thalvor/content/StandInEscape.h"

#include "episodes/thalvor/ThalvorGameManager.h"
#include "episodes/thalvor/eventssystem/BossEscapeEvent.h"
#include "episodes/thalvor/eventssystem/EventsJunction.h"
#include "episodes/thalvor/eventssystem/GameBeginEvent.h"

namespace Thalvor::Content {

void StandInEscape::OnActivate() {
    gameBegun = EventsSystem::EventsJunction::instance().Listen<&StandInEscape::HandleGameBegun>(this);
}

void StandInEscape::OnDeactivate() { gameBegun.Reset(); }

void StandInEscape::HandleGameBegun(const EventsSystem::GameBeginEvent&) {
    // A further begin event during the wait leaves the running countdown alone.
    if (!escape.IsRunning()) escape = StartRoutine(EscapeLater());
}

Engine::Routine StandInEscape::EscapeLater() {
    co_await Engine::WaitForSeconds{escapeSeconds, timeline.Get()};
    // Checked after the wait, since play can end while it runs.
    if (!ThalvorGameManager::isDemoComplete) EventsSystem::EventsJunction::instance().Raise(EventsSystem::BossEscapeEvent{});
}

}  // namespace Thalvor::Content
