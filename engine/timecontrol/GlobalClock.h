#pragma once
// A named clock that any timeline, local clock or other global clock can sit under. It registers its
// key with the world's Timekeeper when it is created and leaves when it is torn down; the first clock
// of a key holds it while it lives.
#include <string>

#include "engine/timecontrol/Clock.h"

namespace Engine {

class GlobalClock : public Clock {
public:
    const std::string& Key() const { return key; }
    // Re-registers under the new key when the clock is already set up.
    void SetKey(std::string value);

    void OnCreate() override;
    void OnTeardown() override;

private:
    std::string key;
    RunState<bool> registered;
};

}  // namespace Engine
