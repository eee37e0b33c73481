/*
 * Lists the clock with the Timekeeper on creation, which then advances it every frame.
 */
#include "engine/timecontrol/LocalClock.h"

#include "engine/core/World.h"
#include "engine/timecontrol/Timekeeper.h"

namespace Engine {

void LocalClock::OnCreate() { GetWorld().GetSubsystem<Timekeeper>().Register(static_cast<Clock&>(*this)); }

}  // namespace Engine
