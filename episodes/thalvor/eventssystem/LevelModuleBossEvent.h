#pragma once
// Test aid in a track module: writes its message to the log `delay` seconds of its timeline after
// it begins. It raises nothing on the bus.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/timecontrol/Timeline.h"

namespace Thalvor::EventsSystem {

class LevelModuleBossEvent : public Engine::Component {
public:
    Engine::Ref<Engine::Timeline> timeline;
    float delay = 0.0f;
    std::string message = "Text";

    void OnBegin() override;

private:
    Engine::Routine WriteMessage();
};

}  // namespace Thalvor::EventsSystem
