/*
 * Gives ShotSettingSwitch the director found at start and copies `active` into that director's
 * shouldWatchForLessThan.
 */
#include "episodes/halvek/WatchSpawnLimit.h"

#include "episodes/halvek/ShotController.h"

namespace Halvek {

void WatchSpawnLimit::OnBegin() { shotControllerRef.Reset(ShotController::Instance()); }
ShotController* WatchSpawnLimit::Director() const { return shotControllerRef.Get(); }
void WatchSpawnLimit::Apply(ShotController& director) { director.shouldWatchForLessThan = active; }

}  // namespace Halvek
