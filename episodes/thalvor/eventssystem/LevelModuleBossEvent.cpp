/*
 * The wait counts on the component's own timeline, and the message is read after it, so later
 * edits still show.
 */
#include "episodes/thalvor/eventssystem/LevelModuleBossEvent.h"

#include "engine/core/Log.h"

namespace Thalvor::EventsSystem {

void LevelModuleBossEvent::OnBegin() { StartRoutine(WriteMessage()); }

Engine::Routine LevelModuleBossEvent::WriteMessage() {
    co_await Engine::WaitForSeconds{delay, timeline.Get()};
    Engine::Log::Info(message);
}

}  // namespace Thalvor::EventsSystem
