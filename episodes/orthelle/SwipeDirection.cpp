/*
 * Turns a direction into a string literal, which callers must not free.
 */
#include "episodes/orthelle/SwipeDirection.h"

namespace Orthelle {

const char* ToString(SwipeDirection direction) {
    switch (direction) {
        case SwipeDirection::Up: return "Up";
        case SwipeDirection::Down: return "Down";
        case SwipeDirection::Left: return "Left";
        case SwipeDirection::Right: return "Right";
        case SwipeDirection::None: return "None";
    }
    // Reached by values cast from outside 0 to 4, such as 7.
    return "None";
}

}  // namespace Orthelle
