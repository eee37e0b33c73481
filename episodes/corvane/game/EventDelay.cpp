/*
 * Routes names to the delay's methods; the timed call, its cancelling and this dispatch share
 * DelayedCallName, so they cannot drift apart.
 */
#include "episodes/corvane/game/EventDelay.h"

namespace Corvane::Game {

bool EventDelay::CallNamed(std::string_view name) {
    if (name == DelayedCallName) {
        DelayedEvent();
        return true;
    }
    if (name == "StartDelay") {
        StartDelay();
        return true;
    }
    if (name == "StopDelay") {
        StopDelay();
        return true;
    }
    return Component::CallNamed(name);
}

}  // namespace Corvane::Game
