/*
 * Keeps the clock's key and its entry in the Timekeeper in step on creation, key change and
 * teardown.
 */
#include "engine/timecontrol/GlobalClock.h"

#include "engine/core/World.h"
#include "engine/timecontrol/Timekeeper.h"

namespace Engine {

void GlobalClock::SetKey(std::string value) {
    if (value == key) return;
    Timekeeper* keeper = IsCreated() ? &GetWorld().GetSubsystem<Timekeeper>() : nullptr;
    if (keeper && registered) keeper->Unregister(*this);
    key = std::move(value);
    // An empty key or one held by another live clock is refused, which leaves registered false.
    if (keeper) registered = keeper->Register(*this);
}

void GlobalClock::OnCreate() { registered = GetWorld().GetSubsystem<Timekeeper>().Register(*this); }

void GlobalClock::OnTeardown() {
    if (registered) GetWorld().GetSubsystem<Timekeeper>().Unregister(*this);
    registered = false;
}

}  // namespace Engine
