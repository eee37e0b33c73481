/*
 * Asks the event system for its current input module at each call; without a system the answer is
 * null.
 */
#include "engine/ui/BaseEventData.h"

#include "engine/ui/EventSystem.h"

namespace Engine {

BaseEventData::BaseEventData(EventSystem* system) : eventSystem(system) {}

BaseInputModule* BaseEventData::CurrentInputModule() const {
    EventSystem* system = eventSystem.Get();
    return system ? system->CurrentInputModule() : nullptr;
}

}  // namespace Engine
