/*
 * Raises the component's events from a method's name, by looking it up in a fixed table of member
 * functions and calling the match on this object.
 */
#include "episodes/corvane/game/AnimatorEventFire.h"

#include <array>
#include <string_view>
#include <utility>

namespace Corvane::Game {

bool AnimatorEventFire::CallNamed(std::string_view name) {
    using Operation = void (AnimatorEventFire::*)();
    static constexpr std::array<std::pair<std::string_view, Operation>, 6> operations{{
        {"PlayerWin", &AnimatorEventFire::PlayerWin},
        {"PlayerLose", &AnimatorEventFire::PlayerLose},
        {"CarrierLiftoff", &AnimatorEventFire::CarrierLiftoff},
        {"CarrierDamaged", &AnimatorEventFire::CarrierDamaged},
        {"CarrierCrashed", &AnimatorEventFire::CarrierCrashed},
        {"CarrierEscaped", &AnimatorEventFire::CarrierEscaped},
    }};
    // Names must match exactly, case included; a name outside the table falls through to the base
    // class, whose answer is returned.
    for (const auto& [named, operation] : operations)
        if (named == name) {
            (this->*operation)();
            return true;
        }
    return Component::CallNamed(name);
}

}  // namespace Corvane::Game
