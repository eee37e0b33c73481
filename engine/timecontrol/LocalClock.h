#pragma once
// A clock on one object, under a global clock (its parent key). A timeline in local mode on the same
// object runs on it, so one object (or one group of objects) can be slowed without touching the
// global clocks.
#include "engine/timecontrol/Clock.h"

namespace Engine {

class LocalClock : public Clock {
public:
    // The global clock this one multiplies (the parent key).
    const std::string& GlobalClockKey() const { return ParentKey(); }
    void SetGlobalClockKey(std::string value) { SetParentKey(std::move(value)); }

    void OnCreate() override;
};

}  // namespace Engine
