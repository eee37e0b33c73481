#pragma once
// Stands in for the boss getting away until the boss can chase and flee by itself: `escapeSeconds`
// of its timeline after play begins it announces the boss's escape on the bus, once, unless play has
// ended by then.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Subscription.h"
#include "engine/timecontrol/Timeline.h"

namespace Thalvor::EventsSystem {
class GameBeginEvent;
}

namespace Thalvor::Content {

class StandInEscape : public Engine::Component {
public:
    Engine::Ref<Engine::Timeline> timeline;
    float escapeSeconds = 60.0f;

    void OnActivate() override;
    void OnDeactivate() override;
    void HandleGameBegun(const EventsSystem::GameBeginEvent&);

private:
    Engine::Routine EscapeLater();

    Engine::Subscription gameBegun;
    Engine::RoutineHandle escape;
};

}  // namespace Thalvor::Content
