/*
 * Switches its listed objects and components when its object goes off; one listed on both sides
 * ends up on.
 */
#include "episodes/halvek/enableOnDisable.h"

namespace Halvek {

void enableOnDisable::OnDeactivate() {
    SetAllActive(objectsHide, false);
    SetAllActive(objectsShow, true);
    SetAllEnabled(behavioursHide, false);
    SetAllEnabled(behavioursShow, true);
}

}  // namespace Halvek
